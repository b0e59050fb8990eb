/*
 * Opens and closes one server connection and ends what hangs on it in a set order: datasets first,
 * then transactions, then the attachment. open() builds its settings from the NAME=value lines and
 * replaces the attachment object, so a reference taken from attachment() does not outlast a
 * reconnect. The process-wide hook behind notifyExecute() lives here too; while it is empty, the
 * call does nothing.
 */
#include "platform/sqldata/ibdatabase.h"
#include "platform/sqldata/executehook.h"

#include "platform/firebird/error.h"
#include "platform/sqldata/ibcustomdataset.h"
#include "platform/sqldata/ibtransaction.h"

namespace data {

namespace {

std::function<void(QObject &)> &executeHook()
{
    static std::function<void(QObject &)> hook;
    return hook;
}

} // namespace

void setExecuteHook(std::function<void(QObject &origin)> hook)
{
    executeHook() = std::move(hook);
}

void notifyExecute(QObject &origin)
{
    if (executeHook())
        executeHook()(origin);
}

IBDatabase::IBDatabase(QObject *parent) : QObject(parent), m_attachment(std::make_unique<fb::Attachment>()) {}

IBDatabase::~IBDatabase()
{
    // An fb::Error must not leave a destructor: it is dropped here, and the unlinking below still
    // runs.
    try {
        close();
    } catch (const fb::Error &) {
    }
    for (IBCustomDataSet *d : std::as_const(m_dataSets))
        d->m_database = nullptr;
    for (IBTransaction *t : std::as_const(m_transactions))
        t->forgetDatabase();
}

// Splits at the first "=" and returns the first line that matches. "sql_role_name=A=B" gives
// "A=B": the name is trimmed, the value is kept as written. A line starting with "=" has no name
// and is skipped.
QString IBDatabase::paramValue(const QString &name) const
{
    for (const QString &line : params) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0 && line.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return {};
}

void IBDatabase::open()
{
    if (connected())
        return;
    fb::ConnectionSettings s;
    s.database = databaseName;
    s.user = paramValue(QStringLiteral("USER_NAME"));
    s.password = paramValue(QStringLiteral("PASSWORD"));
    const QString charset = paramValue(QStringLiteral("lc_ctype"));
    if (!charset.isEmpty())
        s.charset = charset;
    s.role = paramValue(QStringLiteral("sql_role_name"));
    s.dialect = sqlDialect;
    // A fresh attachment each time: statements of the old one must not see the new handle.
    for (IBTransaction *t : std::as_const(m_transactions))
        t->forgetDatabase();
    m_attachment = std::make_unique<fb::Attachment>();
    m_attachment->open(s);
}

// Walks a copy, so that a close() which changes the registrations cannot upset the loop.
void IBDatabase::closeDataSets()
{
    for (IBCustomDataSet *d : QList<IBCustomDataSet *>(m_dataSets))
        d->close();
}

void IBDatabase::close()
{
    if (!connected())
        return;
    closeDataSets();
    for (IBTransaction *t : QList<IBTransaction *>(m_transactions)) {
        if (t->inTransaction())
            t->setActive(false);
    }
    for (IBTransaction *t : std::as_const(m_transactions))
        t->forgetDatabase();
    m_attachment->close();
}

fb::Attachment &IBDatabase::attachment()
{
    return *m_attachment;
}

} // namespace data
