/*
 * Runs one statement, prepared afresh on each execQuery(): the lines are joined, the values kept
 * by name are bound, and the first row of a cursor is fetched. The transaction is started when
 * needed and left open for the caller to end. The statement stays until the next execQuery()
 * replaces it, which invalidates a pointer taken earlier from statement().
 */
#include "platform/sqldata/ibsql.h"

#include "platform/firebird/error.h"
#include "platform/firebird/statement.h"
#include "platform/sqldata/executehook.h"
#include "platform/sqldata/ibdatabase.h"
#include "platform/sqldata/ibtransaction.h"

namespace data {

IBSQL::IBSQL(QObject *parent) : QObject(parent) {}

IBSQL::~IBSQL() = default;

void IBSQL::setDatabase(IBDatabase *database)
{
    m_database = database;
}

void IBSQL::setTransaction(IBTransaction *transaction)
{
    m_transaction = transaction;
}

IBTransaction *IBSQL::transaction() const
{
    if (m_transaction)
        return m_transaction;
    return m_database ? m_database->defaultTransaction() : nullptr;
}

void IBSQL::setParam(const QString &name, const QVariant &value)
{
    for (auto &p : m_params) {
        if (p.first.compare(name, Qt::CaseInsensitive) == 0) {
            p.second = value;
            return;
        }
    }
    m_params.append({name, value});
}

void IBSQL::execQuery()
{
    if (!m_database || !transaction())
        throw fb::Error(QStringLiteral("%1: no tiene base de datos o transacción").arg(objectName()));
    IBTransaction *tr = transaction();
    if (!tr->inTransaction())
        tr->startTransaction();
    notifyExecute(*this);
    m_statement = std::make_unique<fb::Statement>(m_database->attachment());
    m_statement->setParameterParsing(paramCheck);
    m_statement->prepare(tr->transaction(), sql.join(QLatin1Char('\n')));
    for (const auto &p : std::as_const(m_params)) {
        // Values outlive a change of text, so one whose name the present statement lacks is passed
        // over.
        if (m_statement->parameterNames().contains(p.first, Qt::CaseInsensitive))
            m_statement->setParameter(p.first, p.second);
    }
    m_statement->execute(tr->transaction());
    // The first row is ready on return; a caller looping with fetch() must read it before asking
    // for the next.
    if (m_statement->isCursorOpen())
        m_statement->fetch();
}

} // namespace data
