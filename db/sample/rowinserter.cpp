/*
 * Builds one INSERT from checked names when constructed, then runs it again for each row with
 * fresh values. A row is counted in the context only after its execution has returned.
 */
#include "db/sample/rowinserter.h"

#include "db/sample/samplecontext.h"
#include "platform/firebird/attachment.h"
#include "platform/firebird/error.h"
#include "platform/firebird/statement.h"

RowInserter::RowInserter(SampleContext &context, QString table, const QStringList &columns)
    : m_context(context), m_table(std::move(table)), m_columns(columns)
{
    // Identifiers cannot be bound as parameters, so they go into the SQL text and must pass this
    // check first.
    if (!fb::isPlainIdentifier(m_table))
        throw fb::Error(QStringLiteral("Nombre de tabla no válido: %1").arg(m_table));
    QStringList markers;
    for (const QString &column : m_columns) {
        if (!fb::isPlainIdentifier(column))
            throw fb::Error(QStringLiteral("Nombre de columna no válido: %1").arg(column));
        markers << QLatin1Char(':') + column;
    }
    m_statement = std::make_unique<fb::Statement>(context.attachment());
    m_statement->prepare(context.transaction(),
                         QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                             .arg(m_table, m_columns.join(QStringLiteral(", ")),
                                  markers.join(QStringLiteral(", "))));
}

RowInserter::~RowInserter() = default;

void RowInserter::insert(const Values &values)
{
    // The statement is reused: without this reset a column left out would keep the previous row's
    // value.
    for (const QString &column : m_columns)
        m_statement->setParameter(column, QVariant());
    for (const auto &[column, value] : values) {
        // Thrown before the execution, so a misspelt column inserts nothing.
        if (!m_columns.contains(column))
            throw fb::Error(QStringLiteral("La columna %1 no está en la inserción de %2").arg(column, m_table));
        m_statement->setParameter(column, value);
    }
    m_statement->execute(m_context.transaction());
    m_context.countInsert(m_table);
}
