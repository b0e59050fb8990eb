/*
 * Gives each test its own Firebird database file and the ways into it. Files sit in numbered
 * folders under one run folder, both kept by function-local statics that the whole process shares.
 * copyOfTemplate and createEmpty put a file there, and settingsFor turns its path into connection
 * settings for either road. A Login on the server road needs its file until it is destroyed,
 * because the destructor attaches through that file again to drop the user.
 */
#include "tests/support/testdatabase.h"

#include "platform/sqldata/ibdatabase.h"
#include "platform/sqldata/ibtransaction.h"
#include "platform/firebird/error.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

namespace testdb {

QString serverPassword()
{
    const QByteArray fromEnv = qgetenv("MIRANDEL_FB_PASSWORD");
    return fromEnv.isEmpty() ? QStringLiteral("masterkey") : QString::fromLocal8Bit(fromEnv);
}

namespace {

// As root (CI), the folders and files go to the server's own account, so that the server road
// reaches them while nobody else can: mode 0700 stays. Root itself reaches them anyway.
void giveToServer(const QString &path)
{
    if (::geteuid() != 0)
        return;
    // Without such an account the lookup gives null and the path keeps its owner; only a failed
    // chown throws.
    const passwd *server = ::getpwnam("firebird");
    if (server && ::chown(QFile::encodeName(path).constData(), server->pw_uid, server->pw_gid) != 0)
        throw std::runtime_error("cannot give a test folder to the server's account: " + std::string(std::strerror(errno)));
}

//! The run's own folder: private (0700), made at the first use and removed with all it holds
//! when the test program ends.
class RunFolder
{
public:
    RunFolder()
    {
        QByteArray name = QFile::encodeName(QDir::temp().filePath(QStringLiteral("mirandel-tests-XXXXXX")));
        // mkdtemp writes the real name over the X's in place, so it needs this writable buffer,
        // and the path is read back from it afterwards.
        if (!::mkdtemp(name.data()))
            throw std::runtime_error("cannot make the test scratch folder: " + std::string(std::strerror(errno)));
        m_path = QFile::decodeName(name);
        giveToServer(m_path);
    }
    ~RunFolder() { QDir(m_path).removeRecursively(); }
    // A copy's destructor would remove the folder while the original still hands out its path.
    RunFolder(const RunFolder &) = delete;
    RunFolder &operator=(const RunFolder &) = delete;
    const QString &path() const { return m_path; }

private:
    QString m_path;
};

} // namespace

QString scratchFolder()
{
    static RunFolder run;
    // The atomic step gives concurrent callers different numbers; the first call takes 0 and makes
    // folder "1".
    static QAtomicInt next;
    const QString path = QDir(run.path()).filePath(QString::number(next.fetchAndAddOrdered(1) + 1));
    // mkdir fails on a folder that already exists, so none is handed out twice. The mode is set
    // explicitly because the one mkdir leaves depends on the umask.
    if (!QDir().mkdir(path) || !QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                 | QFileDevice::ExeOwner))
        throw std::runtime_error("cannot make a test scratch folder");
    giveToServer(path);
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
    // QFile::copy carries the template's permissions over, so a read-only template would otherwise
    // give a file that tests cannot write.
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    giveToServer(target);
    return target;
}

QString createEmpty(Road road)
{
    const QString file = scratchFolder() + QStringLiteral("/empty.fdb");
    // On the server road the server process itself writes the new file, which is why the folder
    // must already belong to its account.
    fb::Attachment::createDatabase(settingsFor(file, road));
    return file;
}

Login::Login(const QString &file, Road road, const QString &name) : m_file(file), m_road(road), m_name(name)
{
    // Server users are shared by all of the server's databases, so the name joins the process id
    // and a random number below a million: process 4242 drawing 17 gives PRUEBA_4242_17.
    if (m_name.isEmpty())
        m_name = QStringLiteral("PRUEBA_%1_%2").arg(::getpid()).arg(QRandomGenerator::global()->bounded(1000000));
    fb::Attachment administrator;
    administrator.open(settingsFor(file, road));
    fb::Transaction t(administrator);
    t.start();
    if (road == Road::Server) {
        // Base 36 yields only digits and lowercase letters, so the password cannot break the
        // quoted literal below.
        m_password = QString::number(QRandomGenerator::global()->generate64(), 36);
        administrator.executeImmediate(t, QStringLiteral("CREATE USER %1 PASSWORD '%2' USING PLUGIN Srp").arg(m_name, m_password));
        m_serverUser = true;
    }
    // The user comes into being with this commit; the lookup that follows runs in a transaction of
    // its own.
    t.commit();
    // A name the file already lists keeps its row, so a Login can be made for an existing user.
    if (rows(administrator, QStringLiteral("SELECT 1 FROM USUARIOS WHERE USUARIO = :U"), {{QStringLiteral("U"), m_name}})
            .isEmpty()) {
        fb::Transaction insert(administrator);
        insert.start();
        // MAX over an empty table is null, which COALESCE turns into 0: the first row gets 1, and
        // after a highest id of 7 the next gets 8.
        administrator.executeImmediate(insert, QStringLiteral("INSERT INTO USUARIOS (IDUSUARIOS, USUARIO) SELECT "
                                                              "COALESCE(MAX(IDUSUARIOS), 0) + 1, '%1' FROM USUARIOS")
                                                   .arg(m_name));
        insert.commit();
    }
}

Login::~Login()
{
    // On the embedded road only the row was made, and it stays in the file.
    if (!m_serverUser)
        return;
    // An exception leaving a destructor would end the test program, so a database error here is
    // dropped and the user stays on the server.
    try {
        fb::Attachment administrator;
        administrator.open(settingsFor(m_file, m_road));
        fb::Transaction t(administrator);
        t.start();
        administrator.executeImmediate(t, QStringLiteral("DROP USER %1 USING PLUGIN Srp").arg(m_name));
        t.commit();
    } catch (const fb::Error &) {
    }
}

fb::ConnectionSettings Login::settings() const
{
    fb::ConnectionSettings s = settingsFor(m_file, m_road);
    s.user = m_name;
    s.password = m_password;
    s.role = QStringLiteral("USUARIOS_TESSARA");
    return s;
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
    // The database passed in owns the transaction, so nothing here deletes it.
    auto *tr = new data::IBTransaction(db.get());
    tr->params = {"read_committed", "rec_version", "nowait"};
    tr->defaultAction = data::IBTransaction::Action::CommitRetaining;
    tr->setDefaultDatabase(db.get());
    db->setDefaultTransaction(tr);
    db->open();
    // Starting needs the attachment that open() has just made.
    tr->startTransaction();
    return db;
}

QList<QVariantList> rows(fb::Attachment &db, const QString &sql, const QVariantMap &params)
{
    fb::Transaction tr(db);
    tr.start();
    QList<QVariantList> result;
    {
        fb::Statement st(db);
        st.prepare(tr, sql);
        for (auto it = params.begin(); it != params.end(); ++it)
            st.setParameter(it.key(), it.value());
        st.execute(tr);
        // A select that matches nothing leaves the result empty, which is what Login tests for.
        while (st.fetch()) {
            QVariantList row;
            for (int i = 0; i < st.columnCount(); ++i)
                row << st.value(i);
            result << row;
        }
    }
    tr.commit();
    return result;
}

} // namespace testdb
