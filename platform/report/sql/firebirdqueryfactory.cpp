#include "platform/report/sql/firebirdqueryfactory.h"

#include "platform/report/sql/queryresultdataset.h"

#include "platform/firebird/attachment.h"
#include "platform/firebird/error.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

namespace report {

FirebirdQueryFactory::FirebirdQueryFactory(fb::Attachment &attachment) : m_attachment(attachment) {}

QString FirebirdQueryFactory::onlySelectMessage()
{
    return QStringLiteral("Las consultas del listado sólo pueden leer datos (SELECT).");
}

std::unique_ptr<DataSet> FirebirdQueryFactory::open(const LayoutQuery &query, const QList<QPair<QString, QVariant>> &parameters,
                                                     QString *error)
{
    auto fail = [error](const QString &message) -> std::unique_ptr<DataSet> {
        if (error)
            *error = message;
        return nullptr;
    };
    if (!m_attachment.isOpen())
        return fail(QStringLiteral("No hay conexión con la base de datos."));
    try {
        fb::TransactionOptions options;
        options.readOnly = true;  // a layout may read; whatever its text says, it writes nothing
        fb::Transaction transaction(m_attachment, QStringLiteral("ConsultaListado"), options);
        transaction.start();
        fb::Statement statement(m_attachment);
        statement.prepare(transaction, query.sql);
        if (statement.type() != fb::StatementType::Select)
            return fail(onlySelectMessage());
        for (const QString &name : statement.parameterNames()) {
            QVariant value;
            for (const auto &[given, v] : parameters) {
                if (given.compare(name, Qt::CaseInsensitive) == 0)
                    value = v;
            }
            statement.setParameter(name, value);
        }
        statement.execute(transaction);
        QStringList fields;
        for (int i = 0; i < statement.columnCount(); ++i)
            fields.append(statement.column(i).alias);
        std::vector<QList<QVariant>> rows;
        while (statement.fetch()) {
            QList<QVariant> row;
            row.reserve(fields.size());
            for (int i = 0; i < fields.size(); ++i)
                row.append(statement.value(i));
            rows.push_back(std::move(row));
        }
        statement.unprepare();
        transaction.commit();
        return std::make_unique<QueryResultDataSet>(query.name, fields, std::move(rows));
    } catch (const fb::Error &e) {
        return fail(e.message());
    }
}

} // namespace report
