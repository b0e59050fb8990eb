#include "platform/report/sql/firebirdqueryfactory.h"

#include "platform/report/sql/queryresultdataset.h"
#include "platform/report/sql/readonlysql.h"

#include "platform/firebird/attachment.h"
#include "platform/firebird/error.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/log/registro.h"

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

constexpr long kNoPrivilege = 335544352L; // "no permission for … access to …"

// A path with no host before it: the file is opened in-process, where the engine takes the user
// name it is given without a password.
bool isLocalFile(const QString &database)
{
    return database.startsWith(u'/') || !database.contains(u':');
}

QStringList column(fb::Attachment &attachment, fb::Transaction &transaction, const QString &sql)
{
    QStringList out;
    fb::Statement st(attachment);
    st.prepare(transaction, sql);
    st.execute(transaction);
    while (st.fetch())
        out.append(st.asString(0).trimmed());
    return out;
}

// The statements that bring the reader's rights to SELECT on every table and view and no more:
// what it lacks is granted, anything else it holds is taken back.
QStringList readerRightsStatements(fb::Attachment &session, fb::Transaction &transaction, const QString &reader)
{
    QStringList out;
    const QString user = QStringLiteral("'") + reader + QStringLiteral("'");
    const QStringList missing = column(session, transaction, QStringLiteral(
        "SELECT R.RDB$RELATION_NAME FROM RDB$RELATIONS R WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 "
        "AND NOT EXISTS (SELECT 1 FROM RDB$USER_PRIVILEGES P WHERE P.RDB$USER = %1 AND P.RDB$USER_TYPE = 8 "
        "AND P.RDB$RELATION_NAME = R.RDB$RELATION_NAME AND P.RDB$PRIVILEGE = 'S' AND P.RDB$FIELD_NAME IS NULL)").arg(user));
    for (const QString &name : missing) {
        if (fb::isPlainIdentifier(name))
            out.append(QStringLiteral("GRANT SELECT ON %1 TO USER %2").arg(name, reader));
    }
    const QStringList extra = column(session, transaction, QStringLiteral(
        "SELECT RDB$PRIVILEGE || '|' || RDB$OBJECT_TYPE || '|' || TRIM(RDB$RELATION_NAME) FROM RDB$USER_PRIVILEGES "
        "WHERE RDB$USER = %1 AND RDB$USER_TYPE = 8 AND NOT (RDB$PRIVILEGE = 'S' AND RDB$FIELD_NAME IS NULL)").arg(user));
    for (const QString &row : extra) {
        const QStringList f = row.split(u'|');
        if (f.size() != 3 || !fb::isPlainIdentifier(f[2]))
            continue;
        const QString privilege = f[0].trimmed();
        const int type = f[1].toInt();
        QString what;
        if (type == 0 || type == 1) {
            static const QMap<QString, QString> words{{QStringLiteral("S"), QStringLiteral("SELECT")},
                                                      {QStringLiteral("I"), QStringLiteral("INSERT")},
                                                      {QStringLiteral("U"), QStringLiteral("UPDATE")},
                                                      {QStringLiteral("D"), QStringLiteral("DELETE")},
                                                      {QStringLiteral("R"), QStringLiteral("REFERENCES")}};
            what = words.value(privilege) + QStringLiteral(" ON ");
            if (what.size() == 4)
                continue;
        } else if (type == 5) {
            what = QStringLiteral("EXECUTE ON PROCEDURE ");
        } else if (type == 15) {
            what = QStringLiteral("EXECUTE ON FUNCTION ");
        } else if (type == 18) {
            what = QStringLiteral("EXECUTE ON PACKAGE ");
        } else if (type == 14) {
            what = QStringLiteral("USAGE ON GENERATOR ");
        } else if (type == 13) {
            out.append(QStringLiteral("REVOKE %1 FROM USER %2").arg(f[2], reader));
            continue;
        } else {
            continue;
        }
        out.append(QStringLiteral("REVOKE %1%2 FROM USER %3").arg(what, f[2], reader));
    }
    return out;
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
    try {
        m_reader.reset();
    } catch (...) {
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

QString FirebirdQueryFactory::deniedMessage()
{
    return QStringLiteral("Las consultas del listado sólo pueden leer datos: el servidor no permite lo que pide esta consulta.");
}

QString FirebirdQueryFactory::readerUser()
{
    return QStringLiteral("LECTOR_LISTADOS");
}

fb::Attachment &FirebirdQueryFactory::queryAttachment()
{
    return m_reader && m_reader->isOpen() ? *m_reader : m_attachment;
}

void FirebirdQueryFactory::prepareReader()
{
    const fb::ConnectionSettings &session = m_attachment.settings();
    if (!isLocalFile(session.database)) {
        m_reader.reset();
        return;
    }
    try {
        fb::Transaction rights(m_attachment, QStringLiteral("DerechosLector"));
        rights.start();
        const QStringList statements = readerRightsStatements(m_attachment, rights, readerUser());
        for (const QString &sql : statements)
            m_attachment.executeImmediate(rights, sql);
        if (!statements.isEmpty()) {
            // What PUBLIC may do the reader may do too: say once when that opens what the rights close.
            const QStringList open = column(m_attachment, rights, QStringLiteral(
                "SELECT FIRST 1 TRIM(RDB$RELATION_NAME) FROM RDB$USER_PRIVILEGES WHERE RDB$USER = 'PUBLIC' "
                "AND ((RDB$OBJECT_TYPE = 14 AND RDB$PRIVILEGE = 'G') OR (RDB$OBJECT_TYPE IN (5, 15, 18) AND RDB$PRIVILEGE = 'X'))"));
            if (!open.isEmpty())
                registro::escribir(QStringLiteral("Consultas de listados: PUBLIC puede usar %1; el servidor no impide que una "
                                                  "consulta de listado mueva un generador o ejecute una rutina.").arg(open.first()));
        }
        rights.commit();
    } catch (const fb::Error &e) {
        // A session that may not give rights (not the owner), or another program giving the same
        // ones: the queries run on the session's attachment, guarded by their text alone.
        registro::escribir(QStringLiteral("Consultas de listados: no se pudieron ajustar los permisos de %1: %2")
                               .arg(readerUser(), e.message()));
        m_reader.reset();
        return;
    }
    if (!m_reader || !m_reader->isOpen()) {
        fb::ConnectionSettings s = session;
        s.user = readerUser();
        s.password.clear();
        s.role.clear();
        s.forcedWrites.reset();
        auto reader = std::make_unique<fb::Attachment>();
        reader->open(s);
        m_reader = std::move(reader);
    }
}

QString FirebirdQueryFactory::routine(const QString &name)
{
    if (!m_routines) {
        QHash<QString, QString> names;
        auto read = [this, &names](const QString &sql, const QString &named) {
            fb::Statement st(queryAttachment());
            st.prepare(*m_transaction, sql);
            st.execute(*m_transaction);
            while (st.fetch()) {
                const QString n = st.asString(0).trimmed();
                names.insert(n, named.arg(n));
            }
        };
        read(QStringLiteral("SELECT RDB$PROCEDURE_NAME FROM RDB$PROCEDURES"), QStringLiteral("el procedimiento %1"));
        // A function that only computes from its arguments and the tables may be called (the
        // server's computing functions are such); one that could reach a generator, another
        // routine, a statement of its own or a transaction of its own may not. Functions of
        // external code other than the classic UDFs are not looked into, nor packages.
        read(QStringLiteral("SELECT F.RDB$FUNCTION_NAME FROM RDB$FUNCTIONS F"
                            " WHERE COALESCE(F.RDB$SYSTEM_FLAG, 0) = 0 AND F.RDB$PACKAGE_NAME IS NULL"
                            " AND COALESCE(F.RDB$LEGACY_FLAG, 0) = 0"
                            " AND (F.RDB$ENGINE_NAME IS NOT NULL OR F.RDB$FUNCTION_SOURCE IS NULL"
                            "   OR F.RDB$FUNCTION_SOURCE CONTAINING 'EXECUTE'"
                            "   OR F.RDB$FUNCTION_SOURCE CONTAINING 'AUTONOMOUS'"
                            "   OR EXISTS (SELECT 1 FROM RDB$DEPENDENCIES D"
                            "     WHERE D.RDB$DEPENDENT_NAME = F.RDB$FUNCTION_NAME AND D.RDB$DEPENDENT_TYPE = 15"
                            "     AND D.RDB$DEPENDED_ON_TYPE IN (5, 14, 15, 18, 19)))"),
             QStringLiteral("la función %1"));
        read(QStringLiteral("SELECT RDB$PACKAGE_NAME FROM RDB$PACKAGES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"),
             QStringLiteral("el paquete %1"));
        m_routines = std::move(names);
    }
    return m_routines->value(name);
}

void FirebirdQueryFactory::endRun()
{
    m_statements.clear();
    m_routines.reset();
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
            m_routines.reset();
            m_transaction.reset();
            prepareReader();
            fb::TransactionOptions options;
            options.readOnly = true;  // a layout may read; whatever its text says, it writes nothing
            m_transaction = std::make_unique<fb::Transaction>(queryAttachment(), QStringLiteral("ConsultaListado"), options);
            m_transaction->start();
        }
        std::unique_ptr<fb::Statement> &statement = m_statements[query.sql];
        if (!statement) {
            // A read-only transaction stops writes to tables, not these: refused before anything runs.
            const QString refused = refusedInQuery(query.sql, m_attachment.dialect(),
                                                   [this](const QString &name) { return routine(name); });
            if (!refused.isEmpty()) {
                m_statements.erase(query.sql);
                return fail(refusedMessage(refused));
            }
            auto fresh = std::make_unique<fb::Statement>(queryAttachment());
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
        if (e.hasCode(kNoPrivilege))
            return fail(deniedMessage());
        return fail(e.message());
    }
}

} // namespace report
