#include "platform/report/sql/firebirdqueryfactory.h"

#include "platform/report/sql/queryresultdataset.h"
#include "platform/report/sql/readonlysql.h"

#include "platform/firebird/attachment.h"
#include "platform/firebird/error.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

namespace report {

namespace {

// Amounts show as the grids show them: grouped, with their decimals; codes and counts stay plain.
QString displayMask(const fb::Column &c)
{
    switch (c.type) {
    case fb::ColumnType::Float:
    case fb::ColumnType::Double:
        return QStringLiteral("#,##0.00##");
    case fb::ColumnType::SmallInt:
    case fb::ColumnType::Integer:
    case fb::ColumnType::BigInt:
        if (c.scale < 0)
            return QStringLiteral("#,##0.") + QString(-c.scale, QLatin1Char('0'));
        return QString();
    default:
        return QString();
    }
}

} // namespace

FirebirdQueryFactory::FirebirdQueryFactory(fb::Attachment &attachment) : m_attachment(attachment) {}

FirebirdQueryFactory::~FirebirdQueryFactory()
{
    try {
        endRun();
    } catch (...) {
        // the connection is gone: nothing was written, nothing to keep
    }
}

QString FirebirdQueryFactory::onlySelectMessage()
{
    return QStringLiteral("Las consultas del listado sólo pueden leer datos (SELECT).");
}

QString FirebirdQueryFactory::refusedMessage(const QString &what)
{
    return QStringLiteral("Las consultas del listado sólo pueden leer datos: no se admite %1.").arg(what);
}

bool FirebirdQueryFactory::isProcedure(const QString &name)
{
    if (!m_procedures) {
        QSet<QString> names;
        fb::Statement st(m_attachment);
        st.prepare(*m_transaction, QStringLiteral("SELECT RDB$PROCEDURE_NAME FROM RDB$PROCEDURES"));
        st.execute(*m_transaction);
        while (st.fetch())
            names.insert(st.asString(0).trimmed());
        m_procedures = std::move(names);
    }
    return m_procedures->contains(name);
}

void FirebirdQueryFactory::endRun()
{
    m_statements.clear();
    m_procedures.reset();
    if (m_transaction && m_transaction->isActive()) {
        try {
            m_transaction->commit();
        } catch (const fb::Error &) {
            // read-only: a failed commit loses nothing, the transaction is rolled back below
        }
    }
    m_transaction.reset();
    m_prepared = 0;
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
        if (!m_transaction || !m_transaction->isActive()) {
            m_statements.clear();
            m_procedures.reset();
            fb::TransactionOptions options;
            options.readOnly = true;  // a layout may read; whatever its text says, it writes nothing
            m_transaction = std::make_unique<fb::Transaction>(m_attachment, QStringLiteral("ConsultaListado"), options);
            m_transaction->start();
        }
        std::unique_ptr<fb::Statement> &statement = m_statements[query.sql];
        if (!statement) {
            // A read-only transaction stops writes to tables, not these: refused before anything runs.
            const QString refused = refusedInQuery(query.sql, m_attachment.dialect(),
                                                   [this](const QString &name) { return isProcedure(name); });
            if (!refused.isEmpty()) {
                m_statements.erase(query.sql);
                return fail(refusedMessage(refused));
            }
            auto fresh = std::make_unique<fb::Statement>(m_attachment);
            fresh->prepare(*m_transaction, query.sql);
            ++m_prepared;
            if (fresh->type() != fb::StatementType::Select) {
                m_statements.erase(query.sql);
                return fail(onlySelectMessage());
            }
            statement = std::move(fresh);
        }
        fb::Statement &st = *statement;
        if (st.isCursorOpen())
            st.closeCursor();
        for (const QString &name : st.parameterNames()) {
            QVariant value;
            for (const auto &[given, v] : parameters) {
                if (given.compare(name, Qt::CaseInsensitive) == 0)
                    value = v;
            }
            st.setParameter(name, value);
        }
        st.execute(*m_transaction);
        QStringList fields;
        QStringList masks;
        for (int i = 0; i < st.columnCount(); ++i) {
            fields.append(st.column(i).alias);
            masks.append(displayMask(st.column(i)));
        }
        std::vector<QList<QVariant>> rows;
        while (st.fetch()) {
            QList<QVariant> row;
            row.reserve(fields.size());
            for (int i = 0; i < fields.size(); ++i)
                row.append(st.value(i));
            rows.push_back(std::move(row));
        }
        if (st.isCursorOpen())
            st.closeCursor();
        auto result = std::make_unique<QueryResultDataSet>(query.name, fields, std::move(rows));
        result->setDisplay(masks, m_format);
        return result;
    } catch (const fb::Error &e) {
        m_statements.erase(query.sql);
        return fail(e.message());
    }
}

} // namespace report
