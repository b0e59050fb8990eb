/*
 * Reads a table's column names from the Firebird catalogue and turns them into a single INSERT ...
 * SELECT on that same table, so the copying happens inside the database.
 */
#include "db/sample/areas/copyrow.h"

#include "db/sample/samplecontext.h"

#include <QStringList>

// The table name must be spelled as the catalogue stores it. A key in changes that matches no
// column is ignored without notice, and a condition that matches no row inserts nothing.
void copyRows(SampleContext &context, const QString &table, const QMap<QString, QString> &changes, const QString &where,
              const std::vector<std::pair<QString, QVariant>> &values)
{
    QStringList columns, expressions;
    for (const QVariantList &c :
         context.select(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS"
                                       " WHERE RDB$RELATION_NAME = :TABLA ORDER BY RDB$FIELD_POSITION"),
                        {{QStringLiteral("TABLA"), table}})) {
        const QString column = c.at(0).toString();
        columns << column;
        // A column without a change is its own expression. With ID changed to :X, columns ID and
        // NUMERO give "(ID, NUMERO) SELECT :X, NUMERO".
        expressions << changes.value(column, column);
    }
    // One arg() call fills all the places at once, so a percent sign inside an expression or the
    // condition is not taken for a place marker.
    context.select(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE %4")
                       .arg(table, columns.join(QStringLiteral(", ")), expressions.join(QStringLiteral(", ")), where),
                   values);
}
