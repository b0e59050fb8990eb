/*
 * Runs the SQL of report layouts on a separate attachment that is meant only for reading, and
 * returns the rows as data sets held in memory. The first open() of a run readies that attachment
 * through prepareReader() and starts a read-only transaction; later calls share both, along with
 * the prepared statements, until endRun(). When the session belongs to an administrator, the
 * reading role's rights are brought up to date before the reader connects. The reader is then
 * examined, and a problem found there refuses the run. A query's text is also checked for
 * forbidden routines before it is prepared.
 */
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
        // Firebird stores exact decimals as integers with a negative scale: a column with scale -2
        // gets the mask "#,##0.00".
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
    // The leading slash is tested first, so a path that has a colon further on still counts as
    // local. A name with neither, such as an alias, is local too.
    return database.startsWith(u'/') || !database.contains(u':');
}

// Runs a query and returns its first column, trimmed because catalog names may come padded with
// blanks. Callers that need several values join them with '|' in the SQL and split them
// afterwards. A failure leaves as fb::Error.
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

// Quotes inside the name are not doubled, so it must not contain any; the callers pass the fixed
// names of the reader and its role.
QString quoted(const QString &name)
{
    return QStringLiteral("'") + name + QStringLiteral("'");
}

// The statements that take back from a grantee (8 a user, 13 a role) every right but SELECT on a
// whole table or view, and every role but `keepRole`.
QStringList revokeExtraRights(fb::Attachment &session, fb::Transaction &transaction, const QString &grantee, int type,
                              const QString &keepRole)
{
    QStringList out;
    const QString to = (type == 13 ? QStringLiteral("ROLE ") : QStringLiteral("USER ")) + grantee;
    // Each row reads privilege, object type and object name, for example "I|0|CLIENTES". A SELECT
    // with no field name is the one right on a table that is to stay, so it is filtered out here.
    const QStringList extra = column(session, transaction, QStringLiteral(
        "SELECT RDB$PRIVILEGE || '|' || RDB$OBJECT_TYPE || '|' || TRIM(RDB$RELATION_NAME) FROM RDB$USER_PRIVILEGES "
        "WHERE RDB$USER = %1 AND RDB$USER_TYPE = %2 AND NOT (RDB$PRIVILEGE = 'S' AND RDB$FIELD_NAME IS NULL)")
                                                    .arg(quoted(grantee))
                                                    .arg(type));
    for (const QString &row : extra) {
        const QStringList f = row.split(u'|');
        // The name goes unquoted into the REVOKE text, so a row with any other kind of name is
        // left out.
        if (f.size() != 3 || !fb::isPlainIdentifier(f[2]))
            continue;
        const QString privilege = f[0].trimmed();
        const int objectType = f[1].toInt();
        QString what;
        if (objectType == 0 || objectType == 1) {
            static const QMap<QString, QString> words{{QStringLiteral("S"), QStringLiteral("SELECT")},
                                                      {QStringLiteral("I"), QStringLiteral("INSERT")},
                                                      {QStringLiteral("U"), QStringLiteral("UPDATE")},
                                                      {QStringLiteral("D"), QStringLiteral("DELETE")},
                                                      {QStringLiteral("R"), QStringLiteral("REFERENCES")}};
            what = words.value(privilege) + QStringLiteral(" ON ");
            // " ON " alone is four characters long, so this size means that the privilege letter
            // was not in the table.
            if (what.size() == 4)
                continue;
        } else if (objectType == 5) {
            what = QStringLiteral("EXECUTE ON PROCEDURE ");
        } else if (objectType == 15) {
            what = QStringLiteral("EXECUTE ON FUNCTION ");
        } else if (objectType == 18) {
            what = QStringLiteral("EXECUTE ON PACKAGE ");
        } else if (objectType == 14) {
            what = QStringLiteral("USAGE ON GENERATOR ");
        } else if (objectType == 13) {
            // For a role membership the object name is the role. With an empty keepRole no name
            // matches, so every membership found is revoked.
            if (f[2].compare(keepRole, Qt::CaseInsensitive) != 0)
                out.append(QStringLiteral("REVOKE %1 FROM %2").arg(f[2], to));
            continue;
        } else {
            continue;
        }
        // For the reading role, "I|0|CLIENTES" ends as "REVOKE INSERT ON CLIENTES FROM ROLE
        // LECTURA_LISTADOS".
        out.append(QStringLiteral("REVOKE %1%2 FROM %3").arg(what, f[2], to));
    }
    return out;
}

// The statements that bring the reading role to SELECT on every table and view and no more, give
// it to the in-process reader and to every login of the suite (USUARIOS) that lacks it.
QStringList readerRightsStatements(fb::Attachment &session, fb::Transaction &transaction, const QString &role,
                                   const QString &reader)
{
    // Only collects the statements; grantReaderRights() executes them. Memberships of the role are
    // given there too, from the list of loginsWithoutRole().
    QStringList out;
    // RDB$RELATIONS lists views as well as tables. Those that already have the grant are left out,
    // so once the rights are in place this yields nothing to execute.
    const QStringList missing = column(session, transaction, QStringLiteral(
        "SELECT R.RDB$RELATION_NAME FROM RDB$RELATIONS R WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 "
        "AND NOT EXISTS (SELECT 1 FROM RDB$USER_PRIVILEGES P WHERE P.RDB$USER = %1 AND P.RDB$USER_TYPE = 13 "
        "AND P.RDB$RELATION_NAME = R.RDB$RELATION_NAME AND P.RDB$PRIVILEGE = 'S' AND P.RDB$FIELD_NAME IS NULL)").arg(quoted(role)));
    for (const QString &name : missing) {
        if (fb::isPlainIdentifier(name))
            out.append(QStringLiteral("GRANT SELECT ON %1 TO ROLE %2").arg(name, role));
    }
    // The role may hold no other role, while the reader keeps its membership of this one.
    out += revokeExtraRights(session, transaction, role, 13, QString());
    out += revokeExtraRights(session, transaction, reader, 8, role);
    return out;
}

// The logins that do not hold the reading role yet: the in-process reader and the suite's users.
QStringList loginsWithoutRole(fb::Attachment &session, fb::Transaction &transaction, const QString &role,
                              const QString &reader)
{
    // A statement that names a missing table fails when prepared, so the catalog is asked first
    // and USUARIOS enters the query only if it exists.
    const bool users = !column(session, transaction, QStringLiteral(
                                   "SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'USUARIOS'")).isEmpty();
    const QString logins = users ? QStringLiteral("SELECT DISTINCT UPPER(TRIM(USUARIO)) FROM USUARIOS UNION ")
                                 : QString();
    QStringList out;
    // RDB$DATABASE has a single row, which makes the reader's name a one-row list. The UNION joins
    // it to the suite's logins and drops repeats. Privilege 'M' is the membership of a role.
    const QStringList names = column(session, transaction, QStringLiteral(
        "SELECT N FROM (%1SELECT CAST(%2 AS VARCHAR(63)) FROM RDB$DATABASE) L (N) WHERE NOT EXISTS ("
        "SELECT 1 FROM RDB$USER_PRIVILEGES P WHERE P.RDB$USER = L.N AND P.RDB$USER_TYPE = 8 AND P.RDB$PRIVILEGE = 'M' "
        "AND P.RDB$RELATION_NAME = %3)").arg(logins, quoted(reader), quoted(role)));
    for (const QString &name : names) {
        if (fb::isPlainIdentifier(name) && name.compare(QStringLiteral("SYSDBA"), Qt::CaseInsensitive) != 0)
            out.append(name);
    }
    return out;
}

// What would let the queries do more than read, seen from the reader's own attachment; empty when
// nothing. A read-only transaction stops writes to tables; what it does not stop is a generator
// (and a routine or view that holds one by a right of its own), and whatever the user owns.
QString readerProblem(fb::Attachment &reader, fb::Transaction &transaction, const QString &role)
{
    // One row with the user, the role in force and the owner of a system table, who is the owner
    // of the database.
    const QStringList who = column(reader, transaction, QStringLiteral(
        "SELECT TRIM(CURRENT_USER) || '|' || TRIM(CURRENT_ROLE) || '|' || COALESCE((SELECT TRIM(RDB$OWNER_NAME) "
        "FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'RDB$DATABASE'), '') FROM RDB$DATABASE"));
    // value(0) of an empty list is an empty string, which splits into one part, so a query without
    // rows also ends in the message below.
    const QStringList f = who.value(0).split(u'|');
    if (f.size() != 3)
        return QStringLiteral("no se pudo saber con qué usuario se conecta");
    const QString user = f[0];
    if (user.compare(QStringLiteral("SYSDBA"), Qt::CaseInsensitive) == 0 || user.compare(f[2], Qt::CaseInsensitive) == 0)
        return QStringLiteral("el usuario %1 administra la base de datos y puede hacer cualquier cosa en ella").arg(user);
    // Asking for a role that the user does not hold does not stop the connection; the role in
    // force then differs from the one requested, and this comparison finds it.
    if (f[1].compare(role, Qt::CaseInsensitive) != 0)
        return QStringLiteral("el usuario %1 no tiene el rol de sólo lectura %2, que le da el programa al actualizar la base "
                              "de datos como administrador").arg(user, role);
    // Privilege 'G' is the use of a generator. One row is enough, since a single holder is reason
    // to refuse and the message names just that one.
    const QStringList held = column(reader, transaction, QStringLiteral(
        "SELECT FIRST 1 TRIM(P.RDB$USER) || '|' || P.RDB$USER_TYPE || '|' || P.RDB$PRIVILEGE || '|' || TRIM(P.RDB$RELATION_NAME) "
        "FROM RDB$USER_PRIVILEGES P WHERE P.RDB$PRIVILEGE = 'G' AND ("
        // the user, its role and PUBLIC
        "(P.RDB$USER_TYPE = 8 AND P.RDB$USER IN (CURRENT_USER, 'PUBLIC')) OR (P.RDB$USER_TYPE = 13 AND P.RDB$USER = CURRENT_ROLE) "
        // a view (any may be read) or a routine that somebody may run
        "OR P.RDB$USER_TYPE = 1 "
        "OR (P.RDB$USER_TYPE IN (5, 15, 18) AND EXISTS (SELECT 1 FROM RDB$USER_PRIVILEGES E WHERE E.RDB$PRIVILEGE = 'X' "
        "AND E.RDB$RELATION_NAME = P.RDB$USER AND E.RDB$OBJECT_TYPE = P.RDB$USER_TYPE "
        "AND ((E.RDB$USER_TYPE = 8 AND E.RDB$USER IN (CURRENT_USER, 'PUBLIC')) OR (E.RDB$USER_TYPE = 13 AND E.RDB$USER = CURRENT_ROLE) "
        "OR E.RDB$USER_TYPE IN (1, 5, 15, 18)))))"));
    if (!held.isEmpty()) {
        const QStringList h = held.first().split(u'|');
        if (h.size() == 4) {
            const int type = h[1].toInt();
            // PUBLIC is recorded with user type 8, like a real user, so it has to be tested before
            // the types.
            const QString holder = h[0] == QLatin1String("PUBLIC") ? QStringLiteral("cualquier usuario (PUBLIC)")
                                   : type == 13                  ? QStringLiteral("el rol %1").arg(h[0])
                                   : type == 8                   ? QStringLiteral("el usuario %1").arg(h[0])
                                   : type == 1                   ? QStringLiteral("la vista %1").arg(h[0])
                                                                 : QStringLiteral("la rutina %1").arg(h[0]);
            return QStringLiteral("%1 puede mover el generador %2").arg(holder, h[3]);
        }
    }
    // Owners need no grant, so what they own does not show in RDB$USER_PRIVILEGES and the query
    // above cannot find it.
    const QStringList owned = column(reader, transaction, QStringLiteral(
        "SELECT FIRST 1 TRIM(N) FROM (SELECT RDB$GENERATOR_NAME FROM RDB$GENERATORS WHERE RDB$OWNER_NAME = CURRENT_USER "
        "AND COALESCE(RDB$SYSTEM_FLAG, 0) = 0 UNION ALL SELECT RDB$PROCEDURE_NAME FROM RDB$PROCEDURES WHERE RDB$OWNER_NAME = CURRENT_USER "
        "UNION ALL SELECT RDB$FUNCTION_NAME FROM RDB$FUNCTIONS WHERE RDB$OWNER_NAME = CURRENT_USER "
        "UNION ALL SELECT RDB$PACKAGE_NAME FROM RDB$PACKAGES WHERE RDB$OWNER_NAME = CURRENT_USER) O (N)"));
    if (!owned.isEmpty())
        return QStringLiteral("el usuario %1 es el dueño de %2 y puede usarlo sin permiso").arg(user, owned.first());
    return QString();
}

} // namespace

// Nothing is connected here; the reader's attachment is opened by the first open().
FirebirdQueryFactory::FirebirdQueryFactory(fb::Attachment &attachment) : m_attachment(attachment) {}

FirebirdQueryFactory::~FirebirdQueryFactory()
{
    try {
        // Statements and transaction belong to the reader's attachment, so they go before it is
        // closed. Both steps catch everything because an exception must not leave a destructor.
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

QString FirebirdQueryFactory::noReaderMessage(const QString &why)
{
    return QStringLiteral("Las consultas del listado no se ejecutan: sólo pueden leer datos y en esta base de datos no "
                          "se puede asegurar (%1).").arg(why);
}

QString FirebirdQueryFactory::readerUser()
{
    return QStringLiteral("LECTOR_LISTADOS");
}

// Written in capitals because the catalog stores unquoted names that way: the same text serves in
// CREATE ROLE and GRANT, and in comparisons with the RDB$ tables.
QString FirebirdQueryFactory::readerRole()
{
    return QStringLiteral("LECTURA_LISTADOS");
}

void FirebirdQueryFactory::grantReaderRights(fb::Attachment &administrator)
{
    {
        // The role gets a transaction of its own, committed before the grants begin, because
        // Firebird completes such changes at commit and the statements below name the role.
        fb::Transaction role(administrator, QStringLiteral("RolLectura"));
        role.start();
        if (column(administrator, role, QStringLiteral("SELECT 1 FROM RDB$ROLES WHERE RDB$ROLE_NAME = %1").arg(quoted(readerRole())))
                .isEmpty())
            administrator.executeImmediate(role, QStringLiteral("CREATE ROLE %1").arg(readerRole()));
        role.commit();
    }
    fb::Transaction rights(administrator, QStringLiteral("DerechosLector"));
    rights.start();
    // The whole list is built before its first statement runs, so the grants do not disturb the
    // queries that found them. An error here leaves the function before the commit.
    for (const QString &sql : readerRightsStatements(administrator, rights, readerRole(), readerUser()))
        administrator.executeImmediate(rights, sql);
    // Each login is tried separately: one that fails is logged and the rest still get the role.
    for (const QString &login : loginsWithoutRole(administrator, rights, readerRole(), readerUser())) {
        try {
            administrator.executeImmediate(rights, QStringLiteral("GRANT %1 TO USER %2").arg(readerRole(), login));
        } catch (const fb::Error &e) {
            // a login the server reads as a reserved word cannot be named here: it reads no listing SQL
            registro::escribir(QStringLiteral("Consultas de listados: no se pudo dar el rol %1 al usuario %2: %3")
                                   .arg(readerRole(), login, e.message()));
        }
    }
    rights.commit();
}

fb::Attachment &FirebirdQueryFactory::queryAttachment()
{
    // Until a reader has been accepted this is the session's own attachment, so the answer can
    // change after an open().
    return m_reader && m_reader->isOpen() ? *m_reader : m_attachment;
}

// Ends with either an accepted attachment in m_reader or a reason in m_refusal, which the caller
// must look at. Failures to connect or to query leave as fb::Error, except those of granting the
// rights, which are only logged.
void FirebirdQueryFactory::prepareReader()
{
    m_refusal.clear();
    // An attachment reaches m_reader only after passing the checks below, so an open one is reused
    // without repeating them.
    if (m_reader && m_reader->isOpen())
        return;
    const fb::ConnectionSettings &session = m_attachment.settings();
    {
        // A session that administers the database brings the reader's rights up to date itself.
        fb::Transaction look(m_attachment, QStringLiteral("DerechosLector"));
        look.start();
        const bool administrator = !column(m_attachment, look, QStringLiteral(
            "SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'RDB$DATABASE' AND (CURRENT_USER = 'SYSDBA' "
            "OR CURRENT_USER = RDB$OWNER_NAME)")).isEmpty();
        // Closed before grantReaderRights() starts transactions of its own on the same attachment.
        look.commit();
        if (administrator) {
            try {
                grantReaderRights(m_attachment);
            } catch (const fb::Error &e) {
                // another program giving the same rights at this moment: the check below decides
                registro::escribir(QStringLiteral("Consultas de listados: no se pudieron ajustar los permisos de %1: %2")
                                       .arg(readerRole(), e.message()));
            }
        }
    }
    // In-process the engine takes the reader's name without a password; a server is reached as
    // the session's login, with the reading role instead of the session's.
    fb::ConnectionSettings s = session;
    if (isLocalFile(session.database)) {
        s.user = readerUser();
        s.password.clear();
    }
    s.role = readerRole();
    s.forcedWrites.reset();
    auto reader = std::make_unique<fb::Attachment>();
    // Held in a local pointer until the checks are done: on a refusal or an exception it is closed
    // on the way out and m_reader stays as it was.
    reader->open(s);
    QString problem;
    {
        fb::TransactionOptions options;
        options.readOnly = true;
        fb::Transaction look(*reader, QStringLiteral("LectorListados"), options);
        look.start();
        problem = readerProblem(*reader, look, readerRole());
        // The transaction ends with this block, while the attachment it runs on still exists.
        look.commit();
    }
    if (!problem.isEmpty()) {
        registro::escribir(QStringLiteral("Consultas de listados: %1").arg(problem));
        m_refusal = noReaderMessage(problem);
        return;
    }
    m_reader = std::move(reader);
}

// Gives the wording for a routine that queries may not call, such as "el procedimiento X", or an
// empty string when the name is not on the list. The list is read at the first request of a run,
// so m_reader and m_transaction must be ready by then.
QString FirebirdQueryFactory::routine(const QString &name)
{
    if (!m_routines) {
        QHash<QString, QString> names;
        auto read = [this, &names](const QString &sql, const QString &named) {
            fb::Statement st(*m_reader);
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
        // Stored only once the three reads have succeeded; after an exception m_routines is still
        // empty and the next call reads again instead of using half a list.
        m_routines = std::move(names);
    }
    return m_routines->value(name);
}

// Closes the run but keeps the reader's attachment, so the next run need not connect again.
// Statements are released before the transaction they were prepared in, and the count of prepared
// statements returns to zero.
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
            // What is left of an ended transaction is dropped first, since prepareReader() may
            // replace the attachment these objects belong to.
            m_statements.clear();
            m_routines.reset();
            m_transaction.reset();
            prepareReader();
            if (!m_refusal.isEmpty())
                return fail(m_refusal);
            fb::TransactionOptions options;
            options.readOnly = true;  // a layout may read; whatever its text says, it writes nothing
            m_transaction = std::make_unique<fb::Transaction>(*m_reader, QStringLiteral("ConsultaListado"), options);
            m_transaction->start();
        }
        // Statements are kept by their SQL text, so a query opened repeatedly with other parameter
        // values is prepared once per run. The lookup creates an empty slot, which the refusals
        // below erase; the reference is not valid after that, so they return at once.
        std::unique_ptr<fb::Statement> &statement = m_statements[query.sql];
        if (!statement) {
            // A read-only transaction stops writes to tables, not these: refused before anything runs.
            const QString refused = refusedInQuery(query.sql, m_attachment.dialect(),
                                                   [this](const QString &name) { return routine(name); });
            if (!refused.isEmpty()) {
                m_statements.erase(query.sql);
                return fail(refusedMessage(refused));
            }
            auto fresh = std::make_unique<fb::Statement>(*m_reader);
            fresh->prepare(*m_transaction, query.sql);
            ++m_prepared;
            // The type is known only after preparing, which does not execute anything, so a
            // statement that is not a SELECT is discarded before it can run.
            if (fresh->type() != fb::StatementType::Select) {
                m_statements.erase(query.sql);
                return fail(onlySelectMessage());
            }
            statement = std::move(fresh);
        }
        fb::Statement &st = *statement;
        if (st.isCursorOpen())
            st.closeCursor();
        // Names match without regard to case, so "desde" fills DESDE. A parameter with no value
        // given is set to null, and of two values with the same name the last one wins.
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
        // The rows are read completely, so the data set depends on neither cursor nor transaction
        // and the statement is free for the next call.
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
        // A statement that failed is not reused: the next attempt prepares it again. If the
        // failure came before the slot existed, the erase does nothing.
        m_statements.erase(query.sql);
        if (e.hasCode(kNoPrivilege))
            return fail(deniedMessage());
        return fail(e.message());
    }
}

} // namespace report
