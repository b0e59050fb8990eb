#include "tests/support/testdatabase.h"

#include "platform/sqldata/ibdatabase.h"
#include "platform/sqldata/ibtransaction.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QUuid>

#include <stdexcept>

namespace testdb {

QString serverPassword()
{
    const QByteArray fromEnv = qgetenv("MIRANDEL_FB_PASSWORD");
    return fromEnv.isEmpty() ? QStringLiteral("masterkey") : QString::fromLocal8Bit(fromEnv);
}

QString scratchFolder()
{
    const QString path = QDir::temp().filePath(
        QStringLiteral("mirandel-tests/%1-%2")
            .arg(QCoreApplication::applicationPid())
            .arg(QUuid::createUuid().toString(QUuid::Id128).left(12)));
    QDir().mkpath(path);
    const auto all = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                     | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                     | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    QFile::setPermissions(QDir::temp().filePath(QStringLiteral("mirandel-tests")), all);
    QFile::setPermissions(path, all);
    return path;
}

fb::ConnectionSettings settingsFor(const QString &file, Road road)
{
    fb::ConnectionSettings s;
    s.user = QStringLiteral("SYSDBA");
    if (road == Road::Server) {
        s.database = QStringLiteral("localhost:") + file;
        s.password = serverPassword();
    } else {
        s.database = file;
    }
    return s;
}

QString copyOfTemplate()
{
    const QString source = QString::fromLocal8Bit(qgetenv("MIRANDEL_TEMPLATE_DB"));
    if (source.isEmpty() || !QFile::exists(source))
        throw std::runtime_error("template database missing: " + source.toStdString());
    const QString target = scratchFolder() + QStringLiteral("/test.fdb");
    if (!QFile::copy(source, target))
        throw std::runtime_error("cannot copy the template database");
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                      | QFileDevice::WriteGroup | QFileDevice::ReadOther
                                      | QFileDevice::WriteOther);
    return target;
}

QString createEmpty(Road road)
{
    const QString file = scratchFolder() + QStringLiteral("/empty.fdb");
    fb::Attachment::createDatabase(settingsFor(file, road));
    return file;
}

const char *roadName(Road road)
{
    return road == Road::Server ? "server" : "embedded";
}

std::unique_ptr<data::IBDatabase> openDatabase(const QString &file)
{
    auto db = std::make_unique<data::IBDatabase>();
    db->databaseName = file;
    db->params = {"USER_NAME=SYSDBA", "PASSWORD=x", "lc_ctype=ISO8859_1"};
    auto *tr = new data::IBTransaction(db.get());
    tr->params = {"read_committed", "rec_version", "nowait"};
    tr->defaultAction = data::IBTransaction::Action::CommitRetaining;
    tr->setDefaultDatabase(db.get());
    db->setDefaultTransaction(tr);
    db->open();
    tr->startTransaction();
    return db;
}

} // namespace testdb
