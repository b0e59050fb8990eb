#include "tests/support/testdatabase.h"

#include "platform/firebird/attachment.h"
#include "platform/firebird/error.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/report/render/renderer.h"
#include "platform/report/sql/firebirdqueryfactory.h"
#include "platform/firebird/script.h"
#include "platform/text/formatsettings.h"
#include "tests/platform/report/support/memorydataset.h"

#include <QtTest>

using namespace report;

class tst_FirebirdQuery : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void parametersAreBoundNotPasted_data();
    void parametersAreBoundNotPasted();
    void rowsWalkBackAndForth();
    void onlySelectsRun_data();
    void onlySelectsRun();
    void queriesThatWouldChangeTheDatabaseAreRefused_data();
    void queriesThatWouldChangeTheDatabaseAreRefused();
    void theServerRefusesWhatTheTextDoesNotShow_data();
    void theServerRefusesWhatTheTextDoesNotShow();
    void theSampleDatabaseLeavesGeneratorsToItsUsers_data();
    void theSampleDatabaseLeavesGeneratorsToItsUsers();
    void theProgramsLoginReadsOnlyThroughTheReadingRole_data();
    void theProgramsLoginReadsOnlyThroughTheReadingRole();
    void aReaderThatCouldDoMoreIsRefusedWhole_data();
    void aReaderThatCouldDoMoreIsRefusedWhole();
    void theReaderKeepsOnlyItsRightToRead();
    void wordsInsideLiteralsAndCommentsAreNotRefused_data();
    void wordsInsideLiteralsAndCommentsAreNotRefused();
    void serverErrorsComeBackWithTheirMessage();
    void queryFedByTheMasterRunsAgainPerRowOnOnePreparedStatement();

private:
    int count(const QString &sql);
    std::unique_ptr<fb::Attachment> m_db;
};

void tst_FirebirdQuery::init()
{
    m_db = std::make_unique<fb::Attachment>();
    m_db->open(testdb::settingsFor(testdb::copyOfTemplate(), testdb::Road::Embedded));
    text::FormatSettings fs;
    fs.decimalSeparator = u',';
    fs.thousandSeparator = u'.';
    text::setFormatSettings(fs);
}

void tst_FirebirdQuery::cleanup() { m_db.reset(); }

int tst_FirebirdQuery::count(const QString &sql)
{
    fb::Transaction t(*m_db);
    t.start();
    fb::Statement s(*m_db);
    s.prepare(t, sql);
    s.execute(t);
    return s.fetch() ? s.asInt(0) : -1;
}

void tst_FirebirdQuery::parametersAreBoundNotPasted_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("rows");
    QTest::newRow("a code that exists") << QVariant(QStringLiteral("EUR")) << 1;
    QTest::newRow("a quote cannot close the string") << QVariant(QStringLiteral("x' OR '1'='1")) << 0;
    QTest::newRow("a parameter with no value is null") << QVariant() << 0;
}

void tst_FirebirdQuery::parametersAreBoundNotPasted()
{
    QFETCH(QVariant, value);
    QFETCH(int, rows);
    FirebirdQueryFactory factory(*m_db);
    LayoutQuery q{QStringLiteral("qMoneda"), QStringLiteral("SELECT CODIGO FROM MONEDAS WHERE CAST(CODIGO AS VARCHAR(40)) = :Codigo"), {}, {}};
    QList<QPair<QString, QVariant>> params;
    if (value.isValid())
        params.append({QStringLiteral("codigo"), value});  // names match without regard to case
    QString error;
    std::unique_ptr<DataSet> ds = factory.open(q, params, &error);
    QVERIFY2(ds, qPrintable(error));
    QCOMPARE(ds->recordCount(), rows);
    QCOMPARE(ds->name(), QStringLiteral("qMoneda"));
}

void tst_FirebirdQuery::rowsWalkBackAndForth()
{
    FirebirdQueryFactory factory(*m_db);
    LayoutQuery q{QStringLiteral("q"),
                  QStringLiteral("SELECT CODIGO, 1.5 * 1000 AS IMPORTE, CAST('2024-03-07' AS TIMESTAMP) AS FECHA\n"
                                 "FROM MONEDAS ORDER BY CODIGO"),
                  {}, {}};
    QString error;
    std::unique_ptr<DataSet> ds = factory.open(q, {}, &error);
    QVERIFY2(ds, qPrintable(error));
    QCOMPARE(ds->fieldNames(), (QStringList{QStringLiteral("CODIGO"), QStringLiteral("IMPORTE"), QStringLiteral("FECHA")}));
    const int total = count(QStringLiteral("SELECT COUNT(*) FROM MONEDAS"));
    QVERIFY(total >= 2);
    QCOMPARE(ds->recordCount(), total);
    QVERIFY(ds->first());
    const QString first = ds->displayText(0);
    QCOMPARE(ds->displayText(1), QStringLiteral("1.500,00"));  // an amount as the grids show it
    QCOMPARE(ds->displayText(2), QStringLiteral("07/03/2024"));
    int seen = 1;
    while (ds->next())
        ++seen;
    QCOMPARE(seen, total);
    QVERIFY(ds->eof());
    while (ds->prior())
        --seen;
    QCOMPARE(seen, 1);
    QCOMPARE(ds->displayText(0), first);
}

// Each of these is refused by the statement-type gate itself: the read-only transaction would
// also stop the update and the delete, but with the server's own message, not this one.
void tst_FirebirdQuery::onlySelectsRun_data()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("an update") << "UPDATE MONEDAS SET NOMBRE = 'x'";
    QTest::newRow("a delete") << "DELETE FROM MONEDAS";
    QTest::newRow("an insert from a select") << "INSERT INTO MONEDAS SELECT * FROM MONEDAS";
    QTest::newRow("a generator set back") << "SET GENERATOR GENIDLISTADOS TO 0";
}

void tst_FirebirdQuery::onlySelectsRun()
{
    QFETCH(QString, sql);
    const int before = count(QStringLiteral("SELECT COUNT(*) FROM MONEDAS WHERE NOMBRE <> 'x' OR NOMBRE IS NULL"));
    const int generator = count(QStringLiteral("SELECT GEN_ID(GENIDLISTADOS, 0) FROM RDB$DATABASE"));
    FirebirdQueryFactory factory(*m_db);
    QString error;
    QVERIFY(!factory.open(LayoutQuery{QStringLiteral("q"), sql, {}, {}}, {}, &error));
    QCOMPARE(error, FirebirdQueryFactory::onlySelectMessage());
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM MONEDAS WHERE NOMBRE <> 'x' OR NOMBRE IS NULL")), before);
    QCOMPARE(count(QStringLiteral("SELECT GEN_ID(GENIDLISTADOS, 0) FROM RDB$DATABASE")), generator);
}

// Generators live outside every transaction: a read-only one does not stop these, the query
// gate must. Each would move GENIDLISTADOS by -1000 (the next stored listing would then collide).
void tst_FirebirdQuery::queriesThatWouldChangeTheDatabaseAreRefused_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("refused");
    QTest::newRow("gen_id") << "SELECT GEN_ID(GENIDLISTADOS, -1000) FROM RDB$DATABASE" << "GEN_ID";
    QTest::newRow("gen_id in lower case, a comment before the bracket")
        << "select gen_id/* a */ (GENIDLISTADOS,-1000) from rdb$database" << "GEN_ID";
    QTest::newRow("gen_id with a line comment and a tab") << "SELECT\tGen_Id -- x\n(GENIDLISTADOS, -1000) FROM RDB$DATABASE"
                                                           << "GEN_ID";
    QTest::newRow("gen_id after a Q literal holding a quote")
        << "SELECT q'{'}' AS T, GEN_ID(GENIDLISTADOS, -1000) AS N FROM RDB$DATABASE" << "GEN_ID";
    QTest::newRow("gen_id after a doubled quote") << "SELECT 'it''s', GEN_ID(GENIDLISTADOS, -1000) FROM RDB$DATABASE"
                                                  << "GEN_ID";
    QTest::newRow("next value for") << "SELECT NEXT VALUE FOR GENIDLISTADOS FROM RDB$DATABASE" << "NEXT VALUE FOR";
    QTest::newRow("next value for, split by comments")
        << "select next/**/value\n\tfor GENIDLISTADOS from rdb$database" << "NEXT VALUE FOR";
    QTest::newRow("a block that returns rows")
        << "EXECUTE BLOCK RETURNS (N INTEGER) AS BEGIN N = GEN_ID(GENIDLISTADOS, -1000); SUSPEND; END"
        << "EXECUTE BLOCK";
    QTest::newRow("a block behind a comment")
        << "/* informe */ execute\nblock returns (n integer) as begin n = gen_id(GENIDLISTADOS, -1000); suspend; end"
        << "EXECUTE BLOCK";
    QTest::newRow("a selectable procedure") << "SELECT N FROM BAJA_LISTADOS" << "el procedimiento BAJA_LISTADOS";
    QTest::newRow("a selectable procedure in lower case, joined")
        << "select m.CODIGO, b.n from MONEDAS m left join baja_listados b on 1 = 1" << "el procedimiento BAJA_LISTADOS";
    QTest::newRow("a stored function") << "SELECT BAJA_F() AS N FROM RDB$DATABASE" << "la función BAJA_F";
    QTest::newRow("a stored function in lower case, in a condition")
        << "select CODIGO from MONEDAS where baja_f() > 0 or 1 = 1" << "la función BAJA_F";
    QTest::newRow("a function that runs a statement of its own")
        << "SELECT BAJA_ES() AS N FROM RDB$DATABASE" << "la función BAJA_ES";
    QTest::newRow("a function that calls a procedure")
        << "SELECT BAJA_P() AS N FROM RDB$DATABASE" << "la función BAJA_P";
    QTest::newRow("a function in a package") << "SELECT BAJA_PK.F() AS N FROM RDB$DATABASE" << "el paquete BAJA_PK";
    QTest::newRow("an open comment") << "SELECT 1 FROM RDB$DATABASE /* GEN_ID" << "un comentario o un texto sin cerrar";
    // The server ends a line comment at any line end: what follows it runs.
    QTest::newRow("a line comment ended by a carriage return")
        << "select NOMBRE from EMPRESAS --\rwhere GEN_ID(GENIDLISTADOS, -GEN_ID(GENIDLISTADOS, 0)) = 0 or 1 = 1" << "GEN_ID";
    QTest::newRow("a line comment ended by CR LF")
        << "select NOMBRE from EMPRESAS --\r\nwhere GEN_ID(GENIDLISTADOS, -1000) = 0 or 1 = 1" << "GEN_ID";
    QTest::newRow("a line comment ended by a line feed")
        << "select NOMBRE from EMPRESAS -- x\nwhere GEN_ID(GENIDLISTADOS, -1000) = 0 or 1 = 1" << "GEN_ID";
}

// What the text cannot show (a routine or a view that moves a generator) the server refuses:
// the queries run as a user who may only read the tables and views. The installation here gives
// the generator to its users and routines by name, not to PUBLIC (what PUBLIC may do, every user
// may do).
void tst_FirebirdQuery::theServerRefusesWhatTheTextDoesNotShow_data()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("a view") << "SELECT N FROM BAJA_V";
    QTest::newRow("a view over the view") << "select n from baja_v2";
    QTest::newRow("a computed column") << "SELECT C FROM BAJA_T";
}

void tst_FirebirdQuery::theServerRefusesWhatTheTextDoesNotShow()
{
    QFETCH(QString, sql);
    fb::runScript(*m_db, QStringLiteral("SET TERM ^ ;\n"
                                        "CREATE FUNCTION BAJA_F RETURNS INTEGER AS BEGIN\n"
                                        "  RETURN GEN_ID(GENIDLISTADOS, -1000);\nEND^\n"
                                        "CREATE PACKAGE BAJA_PK AS BEGIN FUNCTION F RETURNS INTEGER; END^\n"
                                        "CREATE PACKAGE BODY BAJA_PK AS BEGIN FUNCTION F RETURNS INTEGER AS BEGIN\n"
                                        "  RETURN GEN_ID(GENIDLISTADOS, -1000); END END^\n"
                                        "SET TERM ; ^\n"
                                        "CREATE VIEW BAJA_V (N) AS SELECT GEN_ID(GENIDLISTADOS, -1000) FROM RDB$DATABASE;\n"
                                        "CREATE VIEW BAJA_V2 (N) AS SELECT N FROM BAJA_V;\n"
                                        "CREATE TABLE BAJA_T (A INTEGER, C COMPUTED BY (GEN_ID(GENIDLISTADOS, -1000)));\n"
                                        "INSERT INTO BAJA_T (A) VALUES (1);\n"
                                        // as the installation would: the routines may use what they use
                                        "REVOKE USAGE ON GENERATOR GENIDLISTADOS FROM PUBLIC;\n"
                                        "GRANT USAGE ON GENERATOR GENIDLISTADOS TO USER DEMO;\n"
                                        "GRANT USAGE ON GENERATOR GENIDLISTADOS TO FUNCTION BAJA_F;\n"
                                        "GRANT USAGE ON GENERATOR GENIDLISTADOS TO PACKAGE BAJA_PK;\n"
                                        "GRANT EXECUTE ON FUNCTION BAJA_F TO USER OTRO;\n"));
    const QString value = QStringLiteral("SELECT GEN_ID(GENIDLISTADOS, 0) FROM RDB$DATABASE");
    const int before = count(value);
    FirebirdQueryFactory factory(*m_db);
    QString error;
    QVERIFY(!factory.open(LayoutQuery{QStringLiteral("q"), sql, {}, {}}, {}, &error));
    QCOMPARE(error, FirebirdQueryFactory::deniedMessage());
    QCOMPARE(count(value), before);
    // the reader still reads what it may
    QVERIFY2(factory.open(LayoutQuery{QStringLiteral("m"), QStringLiteral("SELECT A FROM BAJA_T"), {}, {}}, {}, &error),
             qPrintable(error));
}

// The database as the sample and the demo are made, rights untouched: its generators and routines
// belong to the users' role, not to PUBLIC, so the reader (who holds no role) is refused by the
// server whatever the text check would let through. The statements go to the reader's attachment
// as they stand, past the text check. A view and a function of the installation that everybody
// may use, and that move a generator, are refused as well; the computing stand-ins stay usable.
void tst_FirebirdQuery::theSampleDatabaseLeavesGeneratorsToItsUsers_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("refused");
    QTest::newRow("a line comment ended by a carriage return")
        << "select NOMBRE from EMPRESAS --\rwhere GEN_ID(GENIDEMPRESAS, -GEN_ID(GENIDEMPRESAS, 0)) = 0 or 1 = 1" << true;
    QTest::newRow("a function everybody may run") << "SELECT MUEVE_F() AS N FROM RDB$DATABASE" << true;
    QTest::newRow("a view everybody may read") << "SELECT N FROM MUEVE_V" << true;
    QTest::newRow("a procedure of the suite") << "SELECT IDEMPRESA FROM PREMPRESASCONSOLIDADAS" << true;
    QTest::newRow("the computing functions") << "SELECT F_REDONDEAR(2.345, 1) AS N, F_YEAR(F_STRIPTIME(FECHAALTA)) AS A "
                                                "FROM EMPRESAS" << false;
}

void tst_FirebirdQuery::theSampleDatabaseLeavesGeneratorsToItsUsers()
{
    QFETCH(QString, sql);
    QFETCH(bool, refused);
    fb::runScript(*m_db, QStringLiteral("SET TERM ^ ;\n"
                                        "CREATE FUNCTION MUEVE_F RETURNS INTEGER AS BEGIN\n"
                                        "  RETURN GEN_ID(GENIDEMPRESAS, -1000);\nEND^\n"
                                        "SET TERM ; ^\n"
                                        "CREATE VIEW MUEVE_V (N) AS SELECT GEN_ID(GENIDEMPRESAS, -1000) FROM RDB$DATABASE;\n"
                                        "GRANT EXECUTE ON FUNCTION MUEVE_F TO PUBLIC;\n"
                                        "GRANT SELECT ON MUEVE_V TO PUBLIC;\n"));
    const QString value = QStringLiteral("SELECT GEN_ID(GENIDEMPRESAS, 0) FROM RDB$DATABASE");
    const int before = count(value);
    QVERIFY(before > 0);
    FirebirdQueryFactory factory(*m_db);
    QString error;
    QVERIFY2(factory.open(LayoutQuery{QStringLiteral("m"), QStringLiteral("SELECT CODIGO FROM MONEDAS"), {}, {}}, {}, &error),
             qPrintable(error));
    fb::Attachment &reader = factory.queryAttachment();
    QVERIFY(&reader != m_db.get());
    fb::TransactionOptions options;
    options.readOnly = true;
    fb::Transaction t(reader, QStringLiteral("t"), options);
    t.start();
    QString message;
    bool denied = false;
    try {
        fb::Statement st(reader);
        st.prepare(t, sql);
        st.execute(t);
        while (st.fetch()) {
        }
    } catch (const fb::Error &e) {
        message = e.message();
        denied = e.hasCode(335544352L);
    }
    t.rollback();
    QVERIFY2(denied == refused, qPrintable(message));
    if (refused)
        QVERIFY2(message.contains(QStringLiteral("no permission")), qPrintable(message));
    QCOMPARE(count(value), before);
}

namespace {

// Objects that move GENIDLISTADOS when read, given to the users' role as the installation gives
// routines and generators; the views and the table may be read by everybody.
const char *const kMovers =
    "SET TERM ^ ;\n"
    "CREATE FUNCTION MUEVE_F RETURNS INTEGER AS BEGIN RETURN GEN_ID(GENIDLISTADOS, 100); END^\n"
    "CREATE PACKAGE MUEVE_PK AS BEGIN FUNCTION F RETURNS INTEGER; END^\n"
    "CREATE PACKAGE BODY MUEVE_PK AS BEGIN FUNCTION F RETURNS INTEGER AS BEGIN RETURN GEN_ID(GENIDLISTADOS, 100); END END^\n"
    "CREATE PROCEDURE MUEVE_P RETURNS (N INTEGER) AS BEGIN N = GEN_ID(GENIDLISTADOS, 100); SUSPEND; END^\n"
    "SET TERM ; ^\n"
    "CREATE VIEW MUEVE_VP (N) AS SELECT N FROM MUEVE_P;\n"
    "CREATE VIEW MUEVE_VF (N) AS SELECT MUEVE_F() FROM RDB$DATABASE;\n"
    "CREATE TABLE MUEVE_T (A INTEGER, C COMPUTED BY (GEN_ID(GENIDLISTADOS, 100)));\n"
    "INSERT INTO MUEVE_T (A) VALUES (1);\n"
    "GRANT EXECUTE ON FUNCTION MUEVE_F TO ROLE USUARIOS_TESSARA;\n"
    "GRANT EXECUTE ON PACKAGE MUEVE_PK TO ROLE USUARIOS_TESSARA;\n"
    "GRANT EXECUTE ON PROCEDURE MUEVE_P TO ROLE USUARIOS_TESSARA;\n"
    "GRANT SELECT ON MUEVE_VP TO PUBLIC;\n"
    "GRANT SELECT ON MUEVE_VF TO PUBLIC;\n"
    "GRANT ALL ON MUEVE_T TO PUBLIC;\n";

int generatorValue(fb::Attachment &db)
{
    return testdb::rows(db, QStringLiteral("SELECT GEN_ID(GENIDLISTADOS, 0) FROM RDB$DATABASE")).value(0).value(0).toInt();
}

QString oneValue(fb::Attachment &db, const QString &sql)
{
    return testdb::rows(db, sql).value(0).value(0).toString().trimmed();
}

} // namespace

Q_DECLARE_METATYPE(testdb::Road)

// The program logs in as one of the suite's users with the users' role, which may use every
// generator; its layouts' queries run with the reading role all the same, on both roads, and the
// server refuses whatever moves a generator behind a name: the rows go to the reader's attachment
// as they stand, past the text check, and the generator stays where it was. The reader's rights
// were set by the upgrade, as an administrator.
void tst_FirebirdQuery::theProgramsLoginReadsOnlyThroughTheReadingRole_data()
{
    QTest::addColumn<testdb::Road>("road");
    QTest::addColumn<QString>("sql");
    for (const testdb::Road road : {testdb::Road::Embedded, testdb::Road::Server}) {
        const QList<QPair<const char *, QString>> objects{
            {"a function", QStringLiteral("SELECT MUEVE_F() AS N FROM RDB$DATABASE")},
            {"a function of a package", QStringLiteral("SELECT MUEVE_PK.F() AS N FROM RDB$DATABASE")},
            {"a view over a procedure", QStringLiteral("SELECT N FROM MUEVE_VP")},
            {"a view over a function", QStringLiteral("SELECT N FROM MUEVE_VF")},
            {"a computed column", QStringLiteral("SELECT C FROM MUEVE_T")}};
        for (const auto &[what, sql] : objects)
            QTest::addRow("%s, %s", testdb::roadName(road), what) << road << sql;
    }
}

void tst_FirebirdQuery::theProgramsLoginReadsOnlyThroughTheReadingRole()
{
    QFETCH(testdb::Road, road);
    QFETCH(QString, sql);
    const QString file = m_db->settings().database;
    testdb::Login login(file, road, road == testdb::Road::Embedded ? QStringLiteral("DEMO") : QString());
    fb::runScript(*m_db, QString::fromLatin1(kMovers));
    FirebirdQueryFactory::grantReaderRights(*m_db);
    m_db.reset();
    fb::Attachment session;
    session.open(login.settings());
    // the session itself may move the generator
    QCOMPARE(oneValue(session, QStringLiteral("SELECT CURRENT_ROLE FROM RDB$DATABASE")), QStringLiteral("USUARIOS_TESSARA"));
    const int before = generatorValue(session);

    FirebirdQueryFactory factory(session);
    QString error;
    std::unique_ptr<DataSet> read =
        factory.open(LayoutQuery{QStringLiteral("m"), QStringLiteral("SELECT CODIGO FROM MONEDAS"), {}, {}}, {}, &error);
    QVERIFY2(read && read->recordCount() > 0, qPrintable(error));
    fb::Attachment &reader = factory.queryAttachment();
    QVERIFY(&reader != &session);
    QCOMPARE(oneValue(reader, QStringLiteral("SELECT CURRENT_ROLE FROM RDB$DATABASE")), FirebirdQueryFactory::readerRole());
    QCOMPARE(oneValue(reader, QStringLiteral("SELECT CURRENT_USER FROM RDB$DATABASE")),
             road == testdb::Road::Embedded ? FirebirdQueryFactory::readerUser() : login.name());

    // through the factory: refused, whichever check speaks first
    QVERIFY(!factory.open(LayoutQuery{QStringLiteral("q"), sql, {}, {}}, {}, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(generatorValue(session), before);
    // straight to the reader's attachment: the server refuses it
    fb::TransactionOptions options;
    options.readOnly = true;
    fb::Transaction t(reader, QStringLiteral("t"), options);
    t.start();
    QString message;
    bool denied = false;
    try {
        fb::Statement st(reader);
        st.prepare(t, sql);
        st.execute(t);
        while (st.fetch()) {
        }
    } catch (const fb::Error &e) {
        message = e.message();
        denied = e.hasCode(335544352L);
    }
    t.rollback();
    QVERIFY2(denied, qPrintable(message));
    QCOMPARE(generatorValue(session), before);
}

// Where the reading role cannot keep the queries to reading, no query runs (never with the
// session's rights) and the message says why.
void tst_FirebirdQuery::aReaderThatCouldDoMoreIsRefusedWhole_data()
{
    QTest::addColumn<testdb::Road>("road");
    QTest::addColumn<bool>("upgraded");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("why");
    const testdb::Road embedded = testdb::Road::Embedded;
    const testdb::Road server = testdb::Road::Server;
    QTest::newRow("embedded, the upgrade never gave the rights") << embedded << false << QString() << "no tiene el rol";
    QTest::newRow("server, the upgrade never gave the rights") << server << false << QString() << "no tiene el rol";
    QTest::newRow("embedded, PUBLIC may use a generator")
        << embedded << true << "GRANT USAGE ON GENERATOR GENIDLISTADOS TO PUBLIC;\n" << "(PUBLIC) puede mover el generador GENIDLISTADOS";
    QTest::newRow("server, the role was given a generator after the upgrade")
        << server << true << "GRANT USAGE ON GENERATOR GENIDLISTADOS TO ROLE LECTURA_LISTADOS;\n"
        << "el rol LECTURA_LISTADOS puede mover el generador GENIDLISTADOS";
    QTest::newRow("embedded, a function anybody may run holds a generator")
        << embedded << true
        << "GRANT USAGE ON GENERATOR GENIDLISTADOS TO FUNCTION MUEVE_F;\nGRANT EXECUTE ON FUNCTION MUEVE_F TO PUBLIC;\n"
        << "la rutina MUEVE_F puede mover el generador GENIDLISTADOS";
    QTest::newRow("server, a view holds a routine that holds a generator")
        << server << true
        << "GRANT USAGE ON GENERATOR GENIDLISTADOS TO PROCEDURE MUEVE_P;\nGRANT EXECUTE ON PROCEDURE MUEVE_P TO VIEW MUEVE_VP;\n"
        << "la rutina MUEVE_P puede mover el generador GENIDLISTADOS";
    QTest::newRow("server, the login is the administrator") << server << true << QString() << "administra la base de datos";
}

void tst_FirebirdQuery::aReaderThatCouldDoMoreIsRefusedWhole()
{
    QFETCH(testdb::Road, road);
    QFETCH(bool, upgraded);
    QFETCH(QString, script);
    QFETCH(QString, why);
    const QString file = m_db->settings().database;
    testdb::Login login(file, road, road == testdb::Road::Embedded ? QStringLiteral("DEMO") : QString());
    fb::runScript(*m_db, QString::fromLatin1(kMovers));
    if (upgraded)
        FirebirdQueryFactory::grantReaderRights(*m_db);
    if (!script.isEmpty())
        fb::runScript(*m_db, script);
    m_db.reset();
    const bool administrator = QByteArray(QTest::currentDataTag()).contains("administrator");
    fb::Attachment session;
    session.open(administrator ? testdb::settingsFor(file, road) : login.settings());
    const int before = generatorValue(session);
    FirebirdQueryFactory factory(session);
    for (const QString &sql : {QStringLiteral("SELECT CODIGO FROM MONEDAS"), QStringLiteral("SELECT MUEVE_F() AS N FROM RDB$DATABASE"),
                               QStringLiteral("SELECT N FROM MUEVE_VP")}) {
        QString error;
        QVERIFY(!factory.open(LayoutQuery{QStringLiteral("q"), sql, {}, {}}, {}, &error));
        QVERIFY2(error.startsWith(FirebirdQueryFactory::noReaderMessage(QString()).section(u'(', 0, 0)), qPrintable(error));
        QVERIFY2(error.contains(why), qPrintable(error));
        QCOMPARE(&factory.queryAttachment(), &session);
    }
    QCOMPARE(generatorValue(session), before);
}

// The reader's rights are SELECT and its role, nothing else, and its role's SELECT alone: what
// somebody gave them besides is taken back.
void tst_FirebirdQuery::theReaderKeepsOnlyItsRightToRead()
{
    FirebirdQueryFactory::grantReaderRights(*m_db);
    fb::runScript(*m_db, QStringLiteral("GRANT USAGE ON GENERATOR GENIDLISTADOS TO USER LECTOR_LISTADOS;\n"
                                        "GRANT INSERT ON MONEDAS TO USER LECTOR_LISTADOS;\n"
                                        "GRANT USUARIOS_TESSARA TO USER LECTOR_LISTADOS;\n"
                                        "GRANT USAGE ON GENERATOR GENIDLISTADOS TO ROLE LECTURA_LISTADOS;\n"
                                        "GRANT UPDATE ON MONEDAS TO ROLE LECTURA_LISTADOS;\n"));
    FirebirdQueryFactory factory(*m_db);
    QString error;
    QVERIFY2(factory.open(LayoutQuery{QStringLiteral("q"), QStringLiteral("SELECT CODIGO FROM MONEDAS"), {}, {}}, {}, &error),
             qPrintable(error));
    QCOMPARE(testdb::rows(*m_db, QStringLiteral("SELECT TRIM(RDB$USER) || ' ' || TRIM(RDB$PRIVILEGE) || ' ' || TRIM(RDB$RELATION_NAME) "
                                                "FROM RDB$USER_PRIVILEGES WHERE RDB$USER IN ('LECTOR_LISTADOS', 'LECTURA_LISTADOS') "
                                                "AND RDB$PRIVILEGE <> 'S'")),
             (QList<QVariantList>{{QStringLiteral("LECTOR_LISTADOS M LECTURA_LISTADOS")}}));
}

void tst_FirebirdQuery::queriesThatWouldChangeTheDatabaseAreRefused()
{
    QFETCH(QString, sql);
    QFETCH(QString, refused);
    fb::runScript(*m_db, QStringLiteral("SET TERM ^ ;\n"
                                        "CREATE PROCEDURE BAJA_LISTADOS RETURNS (N INTEGER) AS BEGIN\n"
                                        "  N = GEN_ID(GENIDLISTADOS, -1000); SUSPEND;\nEND^\n"
                                        "CREATE FUNCTION BAJA_F RETURNS INTEGER AS BEGIN\n"
                                        "  RETURN GEN_ID(GENIDLISTADOS, -1000);\nEND^\n"
                                        "CREATE FUNCTION BAJA_ES RETURNS INTEGER AS DECLARE N INTEGER; BEGIN\n"
                                        "  EXECUTE STATEMENT 'SELECT GEN_ID(GENIDLISTADOS, -1000) FROM RDB$DATABASE' INTO N;\n"
                                        "  RETURN N;\nEND^\n"
                                        "CREATE FUNCTION BAJA_P RETURNS INTEGER AS DECLARE N INTEGER; BEGIN\n"
                                        "  SELECT N FROM BAJA_LISTADOS INTO N; RETURN N;\nEND^\n"
                                        "CREATE PACKAGE BAJA_PK AS BEGIN FUNCTION F RETURNS INTEGER; END^\n"
                                        "CREATE PACKAGE BODY BAJA_PK AS BEGIN FUNCTION F RETURNS INTEGER AS BEGIN\n"
                                        "  RETURN GEN_ID(GENIDLISTADOS, -1000); END END^\n"
                                        "SET TERM ; ^\n"));
    // The text is read before anything reaches the server, whose reader could not run these
    // anyway: the refusal names what the text holds.
    const QString value = QStringLiteral("SELECT GEN_ID(GENIDLISTADOS, 0) FROM RDB$DATABASE");
    const int before = count(value);
    FirebirdQueryFactory factory(*m_db);
    QString error;
    QVERIFY(!factory.open(LayoutQuery{QStringLiteral("q"), sql, {}, {}}, {}, &error));
    QCOMPARE(error, FirebirdQueryFactory::refusedMessage(refused));
    QVERIFY2(error.contains(refused), "the message names what was refused");
    QCOMPARE(count(value), before);
}

// The words refused above are harmless inside a literal or a comment, and so are the names that
// only look like them; none of these may be refused, and each reads its one row.
void tst_FirebirdQuery::wordsInsideLiteralsAndCommentsAreNotRefused_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("text");
    QTest::newRow("in a string") << "SELECT 'gen_id(GENIDLISTADOS, -1000)' AS T FROM RDB$DATABASE"
                                 << "gen_id(GENIDLISTADOS, -1000)";
    QTest::newRow("in a double-quoted string (dialect 1)") << "SELECT \"next value for GENIDLISTADOS\" AS T FROM RDB$DATABASE"
                                                           << "next value for GENIDLISTADOS";
    QTest::newRow("in a Q literal") << "SELECT q'[it's execute block]' AS T FROM RDB$DATABASE" << "it's execute block";
    QTest::newRow("in comments") << "SELECT 'a' AS T /* GEN_ID(GENIDLISTADOS, -1) */ FROM RDB$DATABASE -- execute block"
                                 << "a";
    QTest::newRow("names that only look alike") << "SELECT 'b' AS GEN_ID_X, 'c' AS T, 1 AS NEXT_VALUE FROM RDB$DATABASE"
                                                << "c";
    QTest::newRow("a uuid changes nothing") << "SELECT CHAR_LENGTH(UUID_TO_CHAR(GEN_UUID())) AS T FROM RDB$DATABASE" << "36";
    // functions that only compute, the server's stand-ins among them, may be called
    QTest::newRow("the computing functions")
        << "SELECT F_YEAR(F_STRIPTIME(CAST('2024-03-05 10:00' AS TIMESTAMP))) || '/' || F_REDONDEAR(2.345, 2) AS T "
           "FROM RDB$DATABASE"
        << "2024/2.350000000000000";
    QTest::newRow("a function that reads a table")
        << "SELECT IIF(CUENTA_MONEDAS() = (SELECT COUNT(*) FROM MONEDAS), 'igual', 'distinto') AS T FROM RDB$DATABASE"
        << "igual";
}

void tst_FirebirdQuery::wordsInsideLiteralsAndCommentsAreNotRefused()
{
    QFETCH(QString, sql);
    QFETCH(QString, text);
    fb::runScript(*m_db, QStringLiteral("SET TERM ^ ;\n"
                                        "CREATE FUNCTION CUENTA_MONEDAS RETURNS INTEGER AS BEGIN\n"
                                        "  RETURN (SELECT COUNT(*) FROM MONEDAS);\nEND^\n"
                                        "SET TERM ; ^\n"
                                        "GRANT EXECUTE ON FUNCTION CUENTA_MONEDAS TO PUBLIC;\n"));
    FirebirdQueryFactory factory(*m_db);
    QString error;
    std::unique_ptr<DataSet> ds = factory.open(LayoutQuery{QStringLiteral("q"), sql, {}, {}}, {}, &error);
    QVERIFY2(ds, qPrintable(error));
    QCOMPARE(ds->recordCount(), 1);
    QVERIFY(ds->first());
    const int t = int(ds->fieldNames().indexOf(QStringLiteral("T")));
    QVERIFY(t >= 0);
    QCOMPARE(ds->value(t).toString().trimmed(), text);
}

void tst_FirebirdQuery::serverErrorsComeBackWithTheirMessage()
{
    FirebirdQueryFactory factory(*m_db);
    QString error;
    QVERIFY(!factory.open(LayoutQuery{QStringLiteral("q"), QStringLiteral("SELECT NADA FROM MONEDAS"), {}, {}}, {}, &error));
    QVERIFY2(error.contains(QStringLiteral("Column unknown")) && error.contains(QStringLiteral("NADA")), qPrintable(error));
}

void tst_FirebirdQuery::queryFedByTheMasterRunsAgainPerRowOnOnePreparedStatement()
{
    report::test::MemoryDataSet master(QStringLiteral("qListado"));
    master.addField(QStringLiteral("N"));
    for (int n : {1, 2, 2, 3})
        master.addRow({n});
    DataSetRegistry registry;
    registry.add(QStringLiteral("qListado"), &master);

    Layout l;
    l.masterDataSet = QStringLiteral("qListado");
    LayoutQuery q;
    q.name = QStringLiteral("qCalculo");
    q.sql = QStringLiteral("SELECT CAST(:N AS INTEGER) * 2 AS DOBLE, CAST(:N AS DOUBLE PRECISION) * 1000.5 AS IMPORTE FROM RDB$DATABASE");
    q.parameters.append(QueryParameter{QStringLiteral("N"), QStringLiteral("qListado.N")});
    l.queries.append(q);
    l.bands.append(Band::make(BandKind::Detail, QStringLiteral("Detalle"), 5)
                       .add(ReportItem::field(QStringLiteral("Doble"), {0, 0, 20, 5}, QStringLiteral("qCalculo"), QStringLiteral("DOBLE")))
                       .add(ReportItem::field(QStringLiteral("Importe"), {20, 0, 40, 5}, QStringLiteral("qCalculo"), QStringLiteral("IMPORTE"),
                                              Alignment::Right)));

    FirebirdQueryFactory factory(*m_db);
    int prepared = -1;
    struct Counting : QueryDataSetFactory {
        FirebirdQueryFactory *inner = nullptr;
        int *prepared = nullptr;
        int opens = 0;
        std::unique_ptr<DataSet> open(const LayoutQuery &query, const QList<QPair<QString, QVariant>> &params, QString *error) override
        {
            ++opens;
            return inner->open(query, params, error);
        }
        void endRun() override
        {
            *prepared = inner->preparedCount();
            inner->endRun();
        }
    } counting;
    counting.inner = &factory;
    counting.prepared = &prepared;

    Renderer r(l);
    r.setDataSets(&registry);
    r.setQueryFactory(&counting);
    PreparedPages pages;
    QString error;
    QVERIFY2(r.run(&pages, &error), qPrintable(error));
    QCOMPARE(pages.pageCount(), 1);
    QStringList texts;
    for (const TextRun &run : pages.textRuns(0))
        texts.append(run.text);
    QCOMPARE(texts, (QStringList{"2", "1.000,50", "4", "2.001,00", "4", "2.001,00", "6", "3.001,50"}));
    QCOMPARE(counting.opens, 3);  // the second row with 2 reads what the first one fetched
    QCOMPARE(prepared, 1);        // and every run used the one prepared statement
}

QTEST_MAIN(tst_FirebirdQuery)
#include "tst_firebirdquery.moc"
