/*
 * Calls a server procedure after learning its parameters from the server's own catalogue.
 * prepare() fills the name lists and builds the EXECUTE PROCEDURE text; execProc() prepares on
 * demand, binds the inputs by position and copies the result row into the outputs. The name and
 * value lists run in parallel, index by index. The transaction is started when needed and left for
 * the caller to end.
 */
#include "platform/sqldata/ibstoredproc.h"

#include "platform/firebird/attachment.h"
#include "platform/firebird/error.h"
#include "platform/firebird/statement.h"
#include "platform/sqldata/executehook.h"
#include "platform/sqldata/ibdatabase.h"
#include "platform/sqldata/ibtransaction.h"

namespace data {

IBStoredProc::IBStoredProc(QObject *parent) : QObject(parent) {}

IBStoredProc::~IBStoredProc() = default;

void IBStoredProc::setDatabase(IBDatabase *database)
{
    m_database = database;
}

void IBStoredProc::setTransaction(IBTransaction *transaction)
{
    m_transaction = transaction;
}

IBDatabase *IBStoredProc::database() const
{
    return m_database;
}

IBTransaction *IBStoredProc::transaction() const
{
    if (m_transaction)
        return m_transaction;
    return m_database ? m_database->defaultTransaction() : nullptr;
}

bool IBStoredProc::prepared() const
{
    return m_statement && m_statement->isPrepared();
}

// Needed after changing storedProcName, as prepare() returns at once while a statement is
// prepared. The parameter lists and input values stay.
void IBStoredProc::unprepare()
{
    m_statement.reset();
}

void IBStoredProc::prepare()
{
    if (prepared())
        return;
    if (!m_database || !transaction())
        throw fb::Error(QStringLiteral("%1: no tiene base de datos o transacción").arg(objectName()));
    // The catalogue stores unquoted names in upper case. The name is also pasted into the SQL text
    // below, where no parameter can stand for it, hence the identifier check.
    const QString name = storedProcName.trimmed().toUpper();
    if (!fb::isPlainIdentifier(name))
        throw fb::Error(QStringLiteral("Nombre de procedimiento no válido: %1").arg(storedProcName));
    IBTransaction *tr = transaction();
    if (!tr->inTransaction())
        tr->startTransaction();
    fb::Attachment &att = m_database->attachment();

    // The procedure's parameters, in their declared order.
    fb::Statement catalogue(att);
    catalogue.prepare(tr->transaction(),
                      QStringLiteral("SELECT RDB$PARAMETER_NAME, RDB$PARAMETER_TYPE FROM RDB$PROCEDURE_PARAMETERS "
                                     "WHERE RDB$PROCEDURE_NAME = :P ORDER BY RDB$PARAMETER_TYPE, RDB$PARAMETER_NUMBER"));
    catalogue.setParameter(QStringLiteral("P"), name);
    catalogue.execute(tr->transaction());
    QStringList inputs, outputs;
    // Type 0 is an input, the other an output. Catalogue names come padded with blanks, which
    // would defeat the comparisons by name.
    while (catalogue.fetch())
        (catalogue.asInt(1) == 0 ? inputs : outputs) << catalogue.asString(0).trimmed();
    QStringList markers;
    for (int i = 0; i < inputs.size(); ++i)
        markers << QStringLiteral("?");
    // Two inputs give "EXECUTE PROCEDURE NAME(?, ?)"; with none the parentheses are left out.
    QString sql = QStringLiteral("EXECUTE PROCEDURE ") + name;
    if (!markers.isEmpty())
        sql += QLatin1Char('(') + markers.join(QStringLiteral(", ")) + QLatin1Char(')');

    auto statement = std::make_unique<fb::Statement>(att);
    statement->prepare(tr->transaction(), sql);
    // Stored only once the prepare has succeeded, so an error above leaves no half-made statement
    // behind.
    m_statement = std::move(statement);
    // With the same inputs as before, their values survive an unprepare() and a new prepare().
    if (inputs != m_inputs) {
        m_inputs = inputs;
        m_inputValues = QList<QVariant>(inputs.size());
    }
    m_outputs = outputs;
    m_outputValues = QList<QVariant>(outputs.size());
}

// Call prepare() first: until then the input list is empty and every name is rejected as unknown.
void IBStoredProc::setParam(const QString &name, const QVariant &value)
{
    for (int i = 0; i < m_inputs.size(); ++i) {
        if (m_inputs[i].compare(name, Qt::CaseInsensitive) == 0) {
            m_inputValues[i] = value;
            return;
        }
    }
    throw fb::Error(QStringLiteral("%1: parámetro desconocido %2").arg(storedProcName, name));
}

// Outputs are searched first, so a name used on both sides gives the output. An unknown name gives
// an invalid QVariant.
QVariant IBStoredProc::param(const QString &name) const
{
    for (int i = 0; i < m_outputs.size(); ++i) {
        if (m_outputs[i].compare(name, Qt::CaseInsensitive) == 0)
            return m_outputValues.value(i);
    }
    for (int i = 0; i < m_inputs.size(); ++i) {
        if (m_inputs[i].compare(name, Qt::CaseInsensitive) == 0)
            return m_inputValues.value(i);
    }
    return {};
}

void IBStoredProc::execProc()
{
    prepare();
    notifyExecute(*this);
    IBTransaction *tr = transaction();
    if (!tr->inTransaction())
        tr->startTransaction();
    // Position i fits the i-th "?" because both come from m_inputs, in declared order. An input
    // never set is passed as an invalid QVariant.
    for (int i = 0; i < m_inputs.size(); ++i)
        m_statement->setParameter(i, m_inputValues.value(i));
    m_statement->execute(tr->transaction());
    for (int i = 0; i < m_outputs.size(); ++i) {
        const int column = m_statement->columnIndex(m_outputs[i]);
        // Without a row or a matching column the output is emptied, so no value of an earlier call
        // remains.
        m_outputValues[i] = column >= 0 && m_statement->hasRow() ? m_statement->value(column) : QVariant();
    }
}

} // namespace data
