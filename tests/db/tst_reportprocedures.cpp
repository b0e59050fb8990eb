// The report procedures of the sample schema, run on the sample data: the last sale price per
// customer and article, its purchase twin and the customers' bonus listing. Expected results
// come from plain SELECTs over the tables, never from the procedures themselves.

#include "db/sample/samplecontext.h"
#include "platform/firebird/attachment.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "tests/support/testdatabase.h"

#include <QSet>
#include <QTest>

#include <map>
#include <stdexcept>
#include <memory>
#include <tuple>

namespace {

// The order is the procedure's own: run() writes the markers in this order and
// parametersComeInTheirOrder() compares the list with the database's. The prefixes matter too,
// because lastPrice() picks a default by them: a PARFILTRAR name is a 0/1 switch, a PARFECHA name
// a date limit.
const QStringList LastPriceParameters = {
    "PARFILTRARCLIENTES",      "PARCODCLIENTEDESDE",       "PARCODCLIENTEHASTA",
    "PARFILTRARARTICULOS",     "PARCODARTICULOSDESDE",     "PARCODARTICULOSHASTA",
    "PARFILTRARFAMILIAS",      "PARCODFAMILIASDESDE",      "PARCODFAMILIASHASTA",
    "PARFILTRARGRUPOFAMILIA",  "PARCODGRUPOFAMILIADESDE",  "PARCODGRUPOFAMILIAHASTA",
    "PARFILTRARZONA",          "PARCODZONADESDE",          "PARCODZONAHASTA",
    "PARFILTRARAGENTECLIENTE", "PARCODAGENTECLIENTEDESDE", "PARCODAGENTECLIENTEHASTA",
    "PARFILTRARSERIEALBARAN",  "PARCODSERIEALBARANDESDE",  "PARCODSERIEALBARANHASTA",
    "PARFILTRARFECHAALBARAN",  "PARFECHAALBARANDESDE",     "PARFECHAALBARANHASTA",
    "PARARTDESCATALOGADOS",    "PAREMPRESA"};

// Position counts here. lastPriceCopiesTheLineAndItsMasters() compares column c of a row with
// column c of its own SELECT, so a change in this list needs the same change in that query.
const QStringList LastPriceColumns = {
    "CODIGOCLIENTE",        "NOMBRECLIENTE",       "CODIGOARTICULO",          "NOMBREARTICULO",
    "FECHAALBARAN",         "PRECIO",              "CANTIDADSTOCK1",          "CANTIDADSTOCK2",
    "IMPORTELINEA",         "PORCENTAJEDESCUENTOS", "CODIGOFAMILIA",          "NOMBREFAMILIA",
    "CODIGOGRUPOFAMILIA",   "NOMBREGRUPOFAMILIA",  "CODIGOAGENTECLIENTE",     "NOMBREAGENTECLIENTE",
    "CODIGOSERIEALBARAN",   "NUMEROALBARAN",       "CODIGOZONA",              "NOMBREZONA",
    "ESTADOALBARAN",        "DESCATALOGADO",       "NOMBRESERIEALBARAN",      "DESCRIPCIONLINEAALBARAN",
    "CANTIDADCAJAS",        "IDCLIENTES",          "IDARTICULOS",             "IDLINEASALBARANVENTA",
    "IDALBARANESVENTA",     "IDFAMILIASARTICULOS", "IDGRUPOSFAMILIAS",        "IDSERIESDOCUMENTOS",
    "IDZONAS"};

// The supplier's switch uses the plural, PARFILTRARPROVEEDORES, but its limits the singular,
// PARCODPROVEEDORDESDE. Tests that build these names from a stem have to handle both forms. Unlike
// the sales list, there is no zone filter.
const QStringList PurchaseParameters = {
    "PARFILTRARPROVEEDORES",     "PARCODPROVEEDORDESDE",       "PARCODPROVEEDORHASTA",
    "PARFILTRARARTICULOS",       "PARCODARTICULOSDESDE",       "PARCODARTICULOSHASTA",
    "PARFILTRARFAMILIAS",        "PARCODFAMILIASDESDE",        "PARCODFAMILIASHASTA",
    "PARFILTRARGRUPOFAMILIA",    "PARCODGRUPOFAMILIADESDE",    "PARCODGRUPOFAMILIAHASTA",
    "PARFILTRARAGENTEPROVEEDOR", "PARCODAGENTEPROVEEDORDESDE", "PARCODAGENTEPROVEEDORHASTA",
    "PARFILTRARSERIEALBARAN",    "PARCODSERIEALBARANDESDE",    "PARCODSERIEALBARANHASTA",
    "PARFILTRARFECHAALBARAN",    "PARFECHAALBARANDESDE",       "PARFECHAALBARANHASTA",
    "PARARTDESCATALOGADOS",      "PAREMPRESA"};

// The order differs from that of the sales listing, so cells are read by name through
// Result::value() and not by a position shared by both procedures.
const QStringList PurchaseColumns = {
    "FECHAALBARAN",       "CODIGOARTICULO",        "NOMBREARTICULO",     "IDARTICULOS",
    "DESCATALOGADO",      "CODIGOFAMILIA",         "NOMBREFAMILIA",      "IDFAMILIASARTICULOS",
    "CODIGOGRUPOFAMILIA", "NOMBREGRUPOFAMILIA",    "IDGRUPOSFAMILIAS",   "CODIGOPROVEEDOR",
    "NOMBREPROVEEDOR",    "IDPROVEEDORES",         "CODIGOAGENTEPROVEEDOR", "NOMBREAGENTEPROVEEDOR",
    "ESTADOALBARAN",      "NUMEROALBARAN",         "IDALBARANESCOMPRA",  "CODIGOSERIEALBARAN",
    "NOMBRESERIEALBARAN", "IDSERIESDOCUMENTOS",    "DESCRIPCIONLINEAALBARAN", "CANTIDADSTOCK1",
    "CANTIDADSTOCK2",     "PRECIO",                "PORCENTAJEDESCUENTOS", "IMPORTELINEA",
    "CANTIDADCAJAS",      "IDLINEASALBARANCOMPRA"};

// There are no PARFILTRAR switches in this list; the ranges are given by their limits alone.
// bonus() fills in the defaults, except for PARGRUPOEMPRESAS, which each test sets itself.
const QStringList BonusParameters = {
    "PARGRUPOEMPRESAS",         "PARFECHADESDE",          "PARFECHAHASTA",
    "PARCODCLIENTEDESDE",       "PARCODCLIENTEHASTA",     "PARCODAGENTEDESDE",
    "PARCODAGENTEHASTA",        "PARCODZONADESDE",        "PARCODZONAHASTA",
    "PARCODRUTADESDE",          "PARCODRUTAHASTA",        "PARCODTIPOCLIENTEDESDE",
    "PARCODTIPOCLIENTEHASTA",   "PARCODGRUPOCLIENTEDESDE", "PARCODGRUPOCLIENTEHASTA",
    "PARCODFAMILIADESDE",       "PARCODFAMILIAHASTA",     "PARFECHAALTADESDE",
    "PARFECHAALTAHASTA",        "PARCODIGOPOSTAL",        "PARSOLOCONVENTAS",
    "PARINCLUIRDESCATALOGADOS", "PARAGRUPARPORFAMILIA",   "PARDETALLEARTICULOS",
    "PARTIPOARTICULO"};

// The lines of the first company's delivery notes with every master a filter can look at.
const QString LinesOfCompanyOne = QStringLiteral(
    "SELECT L.IDLINEASALBARANVENTA, AV.CLIENTE, L.ARTICULO, AV.FECHAALBARAN"
    " FROM ALBARANESVENTA AV"
    " JOIN LINEASALBARANVENTA L ON L.ALBARANVENTA = AV.IDALBARANESVENTA"
    " LEFT JOIN CLIENTES C ON C.IDCLIENTES = AV.CLIENTE"
    " LEFT JOIN ARTICULOS A ON A.IDARTICULOS = L.ARTICULO"
    " LEFT JOIN FAMILIASARTICULOS F ON F.IDFAMILIASARTICULOS = A.FAMILIA"
    " LEFT JOIN GRUPOSFAMILIAS GF ON GF.IDGRUPOSFAMILIAS = F.GRUPOFAMILIA"
    " LEFT JOIN AGENTESVENTA AG ON AG.IDAGENTESVENTA = C.AGENTEVENTA"
    " LEFT JOIN ZONAS Z ON Z.IDZONAS = C.ZONA"
    " LEFT JOIN SERIESDOCUMENTOS SD ON SD.IDSERIESDOCUMENTOS = AV.SERIEDOCUMENTO"
    " WHERE AV.EMPRESA = 1 AND AV.CLIENTE IS NOT NULL AND L.ARTICULO IS NOT NULL AND (%1)");

// Dates are counted from the sample's fixed reference day, so expectations do not move with the
// clock. Negative days lie before it. With the default midnight, dayOf(-4) also serves as the
// exclusive upper limit of a range that ends with day -5.
QDateTime dayOf(int days, QTime time = QTime(0, 0))
{
    return QDateTime(SampleContext::fixedReferenceDay().addDays(days), time);
}

// What a procedure returned, copied out of the statement so that it can be read after the
// statement and its transaction have ended.
struct Result
{
    QStringList columns;
    QList<QVariantList> rows;

    // The name must match a column alias exactly, case included: for an unknown name indexOf()
    // gives -1, which at() does not accept. The row has to exist as well, so tests check the row
    // count or loop up to it first.
    QVariant value(int row, const QString &column) const { return rows.at(row).at(columns.indexOf(column)); }
};

} // namespace

// Qt Test calls the private slots in the order declared, and a slot ending in _data supplies the
// rows for the test of the same name. The tests share one attachment, so whatever a test writes
// must be rolled back before the next one reads the tables.
class TestReportProcedures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void parametersComeInTheirOrder_data();
    void parametersComeInTheirOrder();

    void lastPriceHasItsColumns();
    void lastPriceGivesTheLatestLineOfEveryPair();
    void lastPriceOfPairsSoldMoreThanOnce_data();
    void lastPriceOfPairsSoldMoreThanOnce();
    void lastPriceCopiesTheLineAndItsMasters();
    void lastPriceFilters_data();
    void lastPriceFilters();
    void lastPriceIncludesASaleAtTheLastMinuteOfTheUpperDay();

    void purchaseTwinTakesItsParametersAndReturnsNothing();
    void purchaseTwinListsTheLastPurchasePerSupplierAndArticle();
    void returnsAndFreeLinesAreNotTheLastPrice_data();
    void returnsAndFreeLinesAreNotTheLastPrice();

    void bonusFixedCall_data();
    void bonusFixedCall();
    void bonusOptions_data();
    void bonusOptions();

private:
    // Within `within` when given (to see rows it added), else in a transaction of its own.
    Result run(const QString &procedure, const QStringList &parameters, const QVariantMap &values,
               fb::Transaction *within = nullptr);
    Result lastPrice(const QVariantMap &changes);
    Result bonus(const QVariantMap &changes);
    QList<QVariantList> select(const QString &sql, const QVariantMap &params = {});

    // Opened once in initTestCase() and used by all tests; select() and run() dereference it
    // without a check.
    std::unique_ptr<fb::Attachment> m_db;
};

// Runs once before the first test, not once per data row, so the rows of a data-driven test all
// see the same database.
void TestReportProcedures::initTestCase()
{
    m_db = std::make_unique<fb::Attachment>();
    m_db->open(testdb::settingsFor(testdb::copyOfTemplate(), testdb::Road::Embedded));
}

// Runs after the last test. The statements and transactions of the tests are local objects, so
// none of them outlives the attachment released here.
void TestReportProcedures::cleanupTestCase()
{
    m_db.reset();
}

QList<QVariantList> TestReportProcedures::select(const QString &sql, const QVariantMap &params)
{
    return testdb::rows(*m_db, sql, params);
}

// Calls a selectable procedure with named parameters and collects its columns and rows. A missing
// value or a wrong number of parameters raises an exception, so a mistake in a test's setup cannot
// pass for an empty listing.
Result TestReportProcedures::run(const QString &procedure, const QStringList &parameters, const QVariantMap &values,
                                 fb::Transaction *within)
{
    // Each name becomes a marker, PAREMPRESA giving ":PAREMPRESA". Joined in list order they form
    // the argument list, so the order of `parameters` decides which argument of the procedure gets
    // which value.
    QStringList markers;
    for (const QString &p : parameters)
        markers << QLatin1Char(':') + p;
    // Built in either case so that `tr` below can refer to it, but started only when the caller
    // brought no transaction.
    fb::Transaction own(*m_db);
    if (!within)
        own.start();
    fb::Transaction &tr = within ? *within : own;
    Result result;
    {
        // The inner block ends the statement's life before the transaction is committed below.
        fb::Statement st(*m_db);
        st.prepare(tr, QStringLiteral("SELECT * FROM %1(%2)").arg(procedure, markers.join(QStringLiteral(", "))));
        // Checked before binding, so that a list out of step with the prepared statement is
        // reported as such and not as a strange result.
        if (st.parameterCount() != parameters.size())
            throw std::runtime_error("unexpected parameter count");
        for (const QString &p : parameters) {
            // Tells a forgotten parameter from one deliberately set to null: a null QVariant
            // stored under the name passes, a name absent from the map does not.
            if (!values.contains(p))
                throw std::runtime_error("parameter without a value: " + p.toStdString());
            st.setParameter(p, values.value(p));
        }
        st.execute(tr);
        // The aliases are read before the first fetch, so they are filled in even when no row
        // comes back. The column checks on an empty result depend on this.
        for (int i = 0; i < st.columnCount(); ++i)
            result.columns << st.column(i).alias;
        while (st.fetch()) {
            QVariantList row;
            for (int i = 0; i < st.columnCount(); ++i)
                row << st.value(i);
            result.rows << row;
        }
    }
    // A transaction passed in stays open: its owner may want to call again or roll back, as
    // returnsAndFreeLinesAreNotTheLastPrice() does.
    if (!within)
        own.commit();
    return result;
}

// Calls the sales procedure with all filters switched off and then applies `changes`, so a test
// names just the parameters it is about.
Result TestReportProcedures::lastPrice(const QVariantMap &changes)
{
    QVariantMap values;
    for (const QString &p : LastPriceParameters) {
        if (p.startsWith(QLatin1String("PARFILTRAR")))
            values[p] = 0;
        else if (p.startsWith(QLatin1String("PARFECHA")))
            values[p] = QVariant();
        else
            values[p] = QString();
    }
    // 2 lists active and discontinued articles alike, while 0 keeps the active ones and 1 the
    // discontinued ones. lastPriceFilters_data() has a row for each.
    values[QStringLiteral("PARARTDESCATALOGADOS")] = 2;
    // Must be the company that LinesOfCompanyOne selects, or the expected lines and the listed
    // ones would come from different notes.
    values[QStringLiteral("PAREMPRESA")] = 1;
    // Applied last, so a change wins over its default. A misspelt key is not reported: it lands in
    // the map under a name that run() never looks up, and the default stays in force.
    for (auto it = changes.begin(); it != changes.end(); ++it)
        values[it.key()] = it.value();
    return run(QStringLiteral("PRLISTADOULTIMOPRECIO"), LastPriceParameters, values);
}

Result TestReportProcedures::bonus(const QVariantMap &changes)
{
    // The call of the bonus listing: sales since 2012, customers registered since 2000.
    QVariantMap values;
    // Gives each parameter an entry first, as run() demands one; the lines below replace those
    // that need a real value.
    for (const QString &p : BonusParameters)
        values[p] = QString();
    // The dates go in as text and Firebird converts them. First of January reads the same with day
    // or month first, so the format leaves no doubt.
    values[QStringLiteral("PARFECHADESDE")] = QStringLiteral("01/01/2012 00:00:00");
    // Firebird turns the text NOW into the current time, so the upper limit moves with the clock.
    // The sample's dates are fixed and in the past, and stay inside the period.
    values[QStringLiteral("PARFECHAHASTA")] = QStringLiteral("NOW");
    values[QStringLiteral("PARFECHAALTADESDE")] = QStringLiteral("01/01/2000 00:00:00");
    values[QStringLiteral("PARFECHAALTAHASTA")] = QStringLiteral("NOW");
    values[QStringLiteral("PARSOLOCONVENTAS")] = 0;
    values[QStringLiteral("PARINCLUIRDESCATALOGADOS")] = 0;
    values[QStringLiteral("PARAGRUPARPORFAMILIA")] = 0;
    // One row per customer and article is the default. bonusOptions() repeats this 1 as its
    // fallback when it works out the shape of the rows, so the two must change together.
    values[QStringLiteral("PARDETALLEARTICULOS")] = 1;
    values[QStringLiteral("PARTIPOARTICULO")] = QStringLiteral("A");
    for (auto it = changes.begin(); it != changes.end(); ++it)
        values[it.key()] = it.value();
    return run(QStringLiteral("PRLISTADOBONIFICACIONESCLIENTES"), BonusParameters, values);
}

// One row per procedure, pairing its name with the list the other tests use to call it; a list
// that passes here is also right for run().
void TestReportProcedures::parametersComeInTheirOrder_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QStringList>("parameters");

    QTest::newRow("last sale price") << QStringLiteral("PRLISTADOULTIMOPRECIO") << LastPriceParameters;
    QTest::newRow("last purchase price") << QStringLiteral("PRLISTADOULTIMOPRECIOCOMPRA") << PurchaseParameters;
    QTest::newRow("customers' bonuses") << QStringLiteral("PRLISTADOBONIFICACIONESCLIENTES") << BonusParameters;
}

// Reads the declared input parameters from Firebird's system tables and compares the whole list. A
// parameter added, removed, renamed or moved fails, and so does a procedure that does not exist,
// which gives an empty list.
void TestReportProcedures::parametersComeInTheirOrder()
{
    QFETCH(QString, procedure);
    QFETCH(QStringList, parameters);

    // Callers bind by position too: the order is part of the procedure's contract.
    QStringList actual;
    // Type 0 marks input parameters; the output columns are kept in the same table as type 1.
    // System names come padded with blanks, hence the trimmed() below.
    for (const QVariantList &row : select(QStringLiteral("SELECT RDB$PARAMETER_NAME FROM RDB$PROCEDURE_PARAMETERS"
                                                         " WHERE RDB$PROCEDURE_NAME = :P AND RDB$PARAMETER_TYPE = 0"
                                                         " ORDER BY RDB$PARAMETER_NUMBER"),
                                          {{QStringLiteral("P"), procedure}}))
        actual << row.at(0).toString().trimmed();
    QCOMPARE(actual, parameters);
}

// Compares names and order together. Other tests read cells by these names, so this failure is the
// one to look at first when several tests fail at once.
void TestReportProcedures::lastPriceHasItsColumns()
{
    QCOMPARE(lastPrice({}).columns, LastPriceColumns);
}

void TestReportProcedures::lastPriceGivesTheLatestLineOfEveryPair()
{
    // The expected line of each pair, worked out here from every line of the company.
    std::map<std::pair<int, int>, std::pair<QDateTime, int>> latest;
    // "1 = 1" fills the filter's place and lets all lines through. The query does not leave out
    // returns or lines at price 0, which the procedure skips, so in the sample no such line may be
    // the latest of its pair.
    for (const QVariantList &line : select(LinesOfCompanyOne.arg(QStringLiteral("1 = 1")))) {
        const auto key = std::make_pair(line.at(1).toInt(), line.at(2).toInt());
        const auto candidate = std::make_pair(line.at(3).toDateTime(), line.at(0).toInt());
        auto it = latest.find(key);
        if (it == latest.end() || it->second < candidate)
            latest[key] = candidate;
    }
    // Keeps the test from passing on a nearly empty sample, where few pairs would prove little.
    QVERIFY(latest.size() >= 10);

    const Result r = lastPrice({});
    QCOMPARE(r.rows.size(), int(latest.size()));
    std::map<std::pair<int, int>, int> listed;
    for (int i = 0; i < r.rows.size(); ++i) {
        const auto key = std::make_pair(r.value(i, "IDCLIENTES").toInt(), r.value(i, "IDARTICULOS").toInt());
        // emplace() reports false when the key is already there, so this catches a pair listed
        // twice, which the row count alone could hide if another pair were missing.
        QVERIFY2(listed.emplace(key, r.value(i, "IDLINEASALBARANVENTA").toInt()).second, "a pair listed twice");
    }
    // Together with the equal counts and the check for repeats, this makes the listing match
    // exactly. A pair the procedure left out reads as 0 from operator[] and is compared with the
    // real line id.
    for (const auto &[key, line] : latest)
        QCOMPARE(listed[key], line.second);
}

// The dates are written out by hand instead of being taken from the tables, so a change to these
// sales in the sample shows up here.
void TestReportProcedures::lastPriceOfPairsSoldMoreThanOnce_data()
{
    QTest::addColumn<QString>("customer");
    QTest::addColumn<QString>("article");
    QTest::addColumn<QDateTime>("expectedDate");

    QTest::newRow("sold on two dates: the later sale")
        << QStringLiteral("0000001") << QStringLiteral("AR0001") << dayOf(-10, QTime(11, 30));
    QTest::newRow("an earlier date entered later does not win")
        << QStringLiteral("0000001") << QStringLiteral("AR0004") << dayOf(-10, QTime(11, 30));
    // Both lines share the note's date, so the date cannot decide between them and only the id
    // does.
    QTest::newRow("twice in one note: the line with the higher id")
        << QStringLiteral("0000003") << QStringLiteral("AR0003") << dayOf(-5, QTime(8, 0));
}

// Narrows the listing to one customer and one article and checks the line chosen against the same
// rule written as an ORDER BY.
void TestReportProcedures::lastPriceOfPairsSoldMoreThanOnce()
{
    QFETCH(QString, customer);
    QFETCH(QString, article);
    QFETCH(QDateTime, expectedDate);

    // Sorted by date and then id, both descending, so the first row is the line the procedure has
    // to pick.
    const QList<QVariantList> lines = select(
        LinesOfCompanyOne.arg(QStringLiteral("C.CODIGO = :C AND A.CODIGO = :A")) + QStringLiteral(
            " ORDER BY AV.FECHAALBARAN DESC, L.IDLINEASALBARANVENTA DESC"),
        {{QStringLiteral("C"), customer}, {QStringLiteral("A"), article}});
    // With a single line there would be nothing to choose between, and the case named by the row
    // would not be tested.
    QVERIFY2(lines.size() >= 2, "the sample sells this pair more than once");

    // The same code at both ends of a range leaves just that code, since both ends are included.
    const Result r = lastPrice({{"PARFILTRARCLIENTES", 1}, {"PARCODCLIENTEDESDE", customer},
                                {"PARCODCLIENTEHASTA", customer}, {"PARFILTRARARTICULOS", 1},
                                {"PARCODARTICULOSDESDE", article}, {"PARCODARTICULOSHASTA", article}});
    QCOMPARE(r.rows.size(), 1);
    // The date comes from the data row and the line id from the query. The id is needed for the
    // pair sold twice in one note, where both lines have the same date.
    QCOMPARE(r.value(0, "FECHAALBARAN").toDateTime(), expectedDate);
    QCOMPARE(r.value(0, "IDLINEASALBARANVENTA").toInt(), lines.first().at(0).toInt());
}

// Takes the line id of each listed row, reads that line and its masters from the tables, and
// compares all the columns, so a wrong join or two swapped columns fail with the column's name.
void TestReportProcedures::lastPriceCopiesTheLineAndItsMasters()
{
    const Result r = lastPrice({});
    QVERIFY(!r.rows.isEmpty());
    // The columns stand in the order of LastPriceColumns. The masters are left joined so that a
    // line without a family, zone or agent still gives its row, with nulls in those places. A null
    // discontinued mark is expected as 0.
    const QString expected = QStringLiteral(
        "SELECT C.CODIGO, C.NOMBRE, A.CODIGO, A.NOMBRE, AV.FECHAALBARAN, L.PRECIO, L.CANTIDADSTOCK1,"
        " L.CANTIDADSTOCK2, L.IMPORTELINEA, L.PORCENTAJEDESCUENTOS, F.CODIGO, F.NOMBRE, GF.CODIGO, GF.NOMBRE,"
        " AG.CODIGO, AG.NOMBRE, SD.CODIGO, AV.NUMERO, Z.CODIGO, Z.NOMBRE, AV.ESTADO,"
        " COALESCE(A.DESCATALOGADO, 0), SD.NOMBRE, L.DESCRIPCION, L.CANTIDADCAJAS, AV.CLIENTE, L.ARTICULO,"
        " L.IDLINEASALBARANVENTA, AV.IDALBARANESVENTA, F.IDFAMILIASARTICULOS, GF.IDGRUPOSFAMILIAS,"
        " SD.IDSERIESDOCUMENTOS, Z.IDZONAS"
        " FROM LINEASALBARANVENTA L"
        " JOIN ALBARANESVENTA AV ON AV.IDALBARANESVENTA = L.ALBARANVENTA"
        " LEFT JOIN CLIENTES C ON C.IDCLIENTES = AV.CLIENTE"
        " LEFT JOIN ARTICULOS A ON A.IDARTICULOS = L.ARTICULO"
        " LEFT JOIN FAMILIASARTICULOS F ON F.IDFAMILIASARTICULOS = A.FAMILIA"
        " LEFT JOIN GRUPOSFAMILIAS GF ON GF.IDGRUPOSFAMILIAS = F.GRUPOFAMILIA"
        " LEFT JOIN AGENTESVENTA AG ON AG.IDAGENTESVENTA = C.AGENTEVENTA"
        " LEFT JOIN ZONAS Z ON Z.IDZONAS = C.ZONA"
        " LEFT JOIN SERIESDOCUMENTOS SD ON SD.IDSERIESDOCUMENTOS = AV.SERIEDOCUMENTO"
        " WHERE L.IDLINEASALBARANVENTA = :L");
    bool sawNoFamily = false;
    bool sawNoFamilyGroup = false;
    for (int i = 0; i < r.rows.size(); ++i) {
        const QList<QVariantList> line =
            select(expected, {{QStringLiteral("L"), r.value(i, "IDLINEASALBARANVENTA")}});
        QCOMPARE(line.size(), 1);
        for (int c = 0; c < LastPriceColumns.size(); ++c) {
            const QVariant want = line.first().at(c);
            const QVariant got = r.rows.at(i).at(c);
            // Nulls are compared apart from the text because a null and an empty string both print
            // as nothing. In the message, the three-argument arg() fills its places in one pass,
            // so a percent sign in the data is not taken for a place marker.
            QVERIFY2(want.isNull() == got.isNull() && want.toString() == got.toString(),
                     qPrintable(QStringLiteral("row %1, %2: %3 in place of %4")
                                    .arg(i).arg(LastPriceColumns.at(c), got.toString(), want.toString())));
        }
        sawNoFamily |= r.value(i, "CODIGOFAMILIA").isNull();
        // Asks for a family without a group. Without the first half, an article with no family
        // would count too, and the second case could be missing from the sample unnoticed.
        sawNoFamilyGroup |= !r.value(i, "CODIGOFAMILIA").isNull() && r.value(i, "CODIGOGRUPOFAMILIA").isNull();
    }
    // The sample sells an article with no family and one whose family has no group.
    QVERIFY(sawNoFamily);
    QVERIFY(sawNoFamilyGroup);
}

// Each row states one filter twice: as changes to the procedure's parameters and as a condition on
// the aliases of LinesOfCompanyOne. The two must select the same lines.
void TestReportProcedures::lastPriceFilters_data()
{
    QTest::addColumn<QVariantMap>("changes");
    QTest::addColumn<QString>("condition"); // the same filter over the tables
    QTest::addColumn<QVariantMap>("conditionParams");
    // Whether the filter must leave fewer pairs than the full listing. It stops a row from passing
    // when its filter has nothing to leave out.
    QTest::addColumn<bool>("narrows");

    const QVariantMap none;
    QTest::newRow("a customer range, both ends included")
        << QVariantMap{{"PARFILTRARCLIENTES", 1}, {"PARCODCLIENTEDESDE", "0000002"}, {"PARCODCLIENTEHASTA", "0000003"}}
        << QStringLiteral("C.CODIGO IN ('0000002', '0000003')") << none << true;
    // The range would keep customer 0000009 alone if it were applied, so the full listing shows
    // that the switch decides and not the limits.
    QTest::newRow("limits with the flag off filter nothing")
        << QVariantMap{{"PARFILTRARCLIENTES", 0}, {"PARCODCLIENTEDESDE", "0000009"}, {"PARCODCLIENTEHASTA", "0000009"}}
        << QStringLiteral("1 = 1") << none << false;
    // The condition spells out the codes instead of using a range, so an article sold in the
    // sample with a code between these ends has to be added to it. The customer, zone, agent and
    // series rows work the same way.
    QTest::newRow("an article range, both ends included")
        << QVariantMap{{"PARFILTRARARTICULOS", 1}, {"PARCODARTICULOSDESDE", "AR0002"}, {"PARCODARTICULOSHASTA", "AR0004"}}
        << QStringLiteral("A.CODIGO IN ('AR0002', 'AR0003', 'AR0004')") << none << true;
    QTest::newRow("one family")
        << QVariantMap{{"PARFILTRARFAMILIAS", 1}, {"PARCODFAMILIASDESDE", "BEB"}, {"PARCODFAMILIASHASTA", "BEB"}}
        << QStringLiteral("F.CODIGO = 'BEB'") << none << true;
    // GF.CODIGO is null for an article without a family or whose family has no group, and a
    // comparison with null keeps no line, so those articles drop out of the expected lines as
    // well.
    QTest::newRow("a family group leaves out articles without one")
        << QVariantMap{{"PARFILTRARGRUPOFAMILIA", 1}, {"PARCODGRUPOFAMILIADESDE", "02"}, {"PARCODGRUPOFAMILIAHASTA", "02"}}
        << QStringLiteral("GF.CODIGO = '02'") << none << true;
    QTest::newRow("the customers' zone")
        << QVariantMap{{"PARFILTRARZONA", 1}, {"PARCODZONADESDE", "01"}, {"PARCODZONAHASTA", "02"}}
        << QStringLiteral("Z.CODIGO IN ('01', '02')") << none << true;
    QTest::newRow("the customers' agent")
        << QVariantMap{{"PARFILTRARAGENTECLIENTE", 1}, {"PARCODAGENTECLIENTEDESDE", "02"}, {"PARCODAGENTECLIENTEHASTA", "03"}}
        << QStringLiteral("AG.CODIGO IN ('02', '03')") << none << true;
    QTest::newRow("the notes' series")
        << QVariantMap{{"PARFILTRARSERIEALBARAN", 1}, {"PARCODSERIEALBARANDESDE", "B"}, {"PARCODSERIEALBARANHASTA", "R"}}
        << QStringLiteral("SD.CODIGO IN ('B', 'R')") << none << true;
    // The limits carry times of day that must not count: the range is whole days.
    QTest::newRow("a date range by calendar day")
        << QVariantMap{{"PARFILTRARFECHAALBARAN", 1}, {"PARFECHAALBARANDESDE", dayOf(-10, QTime(15, 0))},
                       {"PARFECHAALBARANHASTA", dayOf(-5, QTime(0, 0))}}
        << QStringLiteral("AV.FECHAALBARAN >= :D AND AV.FECHAALBARAN < :H")
        << QVariantMap{{"D", dayOf(-10)}, {"H", dayOf(-4)}} << true;
    // The range ends with day -11, so the sale of AR0001 to customer 0000001 on day -10 falls
    // outside it. The procedure has to filter the notes first and then take the latest; choosing
    // first would lose pairs that have an older sale in the range.
    QTest::newRow("a date range before the latest sales takes the earlier ones")
        << QVariantMap{{"PARFILTRARFECHAALBARAN", 1}, {"PARFECHAALBARANDESDE", dayOf(-90)},
                       {"PARFECHAALBARANHASTA", dayOf(-11, QTime(23, 59))}}
        << QStringLiteral("AV.FECHAALBARAN >= :D AND AV.FECHAALBARAN < :H")
        << QVariantMap{{"D", dayOf(-90)}, {"H", dayOf(-10)}} << true;
    // A null mark counts as active, which the COALESCE in the condition reproduces.
    QTest::newRow("active articles only")
        << QVariantMap{{"PARARTDESCATALOGADOS", 0}} << QStringLiteral("COALESCE(A.DESCATALOGADO, 0) = 0") << none
        << true;
    QTest::newRow("discontinued articles only")
        << QVariantMap{{"PARARTDESCATALOGADOS", 1}} << QStringLiteral("A.DESCATALOGADO = 1") << none << true;
    QTest::newRow("all articles") << QVariantMap{{"PARARTDESCATALOGADOS", 2}} << QStringLiteral("1 = 1") << none
                                  << false;
    // Filters combine with AND: a line must pass both to be considered.
    QTest::newRow("two filters together")
        << QVariantMap{{"PARFILTRARCLIENTES", 1}, {"PARCODCLIENTEDESDE", "0000001"}, {"PARCODCLIENTEHASTA", "0000002"},
                       {"PARARTDESCATALOGADOS", 0}}
        << QStringLiteral("C.CODIGO IN ('0000001', '0000002') AND COALESCE(A.DESCATALOGADO, 0) = 0") << none << true;
}

// Works out the latest line of each pair from the filtered lines and expects the procedure to list
// exactly those.
void TestReportProcedures::lastPriceFilters()
{
    QFETCH(QVariantMap, changes);
    QFETCH(QString, condition);
    QFETCH(QVariantMap, conditionParams);
    QFETCH(bool, narrows);

    // The latest line of each pair among the lines that pass the same filter.
    std::map<std::pair<int, int>, std::pair<QDateTime, int>> latest;
    for (const QVariantList &line : select(LinesOfCompanyOne.arg(condition), conditionParams)) {
        const auto key = std::make_pair(line.at(1).toInt(), line.at(2).toInt());
        const auto candidate = std::make_pair(line.at(3).toDateTime(), line.at(0).toInt());
        auto it = latest.find(key);
        // The same rule as in the unfiltered test: later date first, then higher id. It is applied
        // after the condition, so a pair may end up with an older line than in the full listing.
        if (it == latest.end() || it->second < candidate)
            latest[key] = candidate;
    }
    const int all = lastPrice({}).rows.size();
    QVERIFY(!latest.empty());
    // Compares a truth value, not a count: with 6 expected pairs out of 15 the left side is true
    // and `narrows` has to be true; with 15 out of 15 it has to be false.
    QCOMPARE(int(latest.size()) < all, narrows);

    const Result r = lastPrice(changes);
    // The count is compared before the sets because a set drops repeats: a line listed twice would
    // not show in the comparison below.
    QCOMPARE(r.rows.size(), int(latest.size()));
    QSet<int> expectedLines;
    for (const auto &[key, line] : latest)
        expectedLines << line.second;
    QSet<int> listedLines;
    for (int i = 0; i < r.rows.size(); ++i)
        listedLines << r.value(i, "IDLINEASALBARANVENTA").toInt();
    QCOMPARE(listedLines, expectedLines);
}

// Both limits are midnight of day -5. Taken as plain times, they would admit nothing but a sale at
// 00:00; as whole days, they reach the one at 23:59.
void TestReportProcedures::lastPriceIncludesASaleAtTheLastMinuteOfTheUpperDay()
{
    const Result r = lastPrice({{"PARFILTRARFECHAALBARAN", 1}, {"PARFECHAALBARANDESDE", dayOf(-5)},
                                {"PARFECHAALBARANHASTA", dayOf(-5)}});
    bool found = false;
    for (int i = 0; i < r.rows.size(); ++i) {
        const QDateTime date = r.value(i, "FECHAALBARAN").toDateTime();
        QCOMPARE(date.date(), SampleContext::fixedReferenceDay().addDays(-5));
        // The sale at 23:59 must also be the latest of its customer and article that day, or the
        // listing would rightly show another line and this would stay false.
        found |= date.time() == QTime(23, 59);
    }
    QVERIFY(found);
}

// Switches on all the filters with wide limits and expects the columns but no rows. With the
// filters off, the next test gets five rows for the same company.
void TestReportProcedures::purchaseTwinTakesItsParametersAndReturnsNothing()
{
    QVariantMap values;
    for (const QString &p : PurchaseParameters) {
        if (p.startsWith(QLatin1String("PARFILTRAR")))
            values[p] = 1;
        else if (p.startsWith(QLatin1String("PARFECHA")))
            values[p] = dayOf(p.endsWith(QLatin1String("DESDE")) ? -365 : 0);
        else
            values[p] = p.endsWith(QLatin1String("DESDE")) ? QStringLiteral("0") : QStringLiteral("ZZZZ");
    }
    values[QStringLiteral("PARARTDESCATALOGADOS")] = 2;
    values[QStringLiteral("PAREMPRESA")] = 1;
    const Result r = run(QStringLiteral("PRLISTADOULTIMOPRECIOCOMPRA"), PurchaseParameters, values);
    QCOMPARE(r.columns, PurchaseColumns);
    QVERIFY(r.rows.isEmpty());
}

// Company 1 bought AR0001 from supplier "01" twice (0.50 on 15 November, 0.55 on 20 December:
// the later one is listed), AR0003 from "01" and AR0002 from "02"; "03" sold nothing.
void TestReportProcedures::purchaseTwinListsTheLastPurchasePerSupplierAndArticle()
{
    QVariantMap values;
    // Switches off and limits null: with its switch at 0, a filter's limits do not count. Both
    // branches are written as QVariant so that the conditional has a single type.
    for (const QString &p : PurchaseParameters)
        values[p] = p.startsWith(QLatin1String("PARFILTRAR")) ? QVariant(0) : QVariant();
    values[QStringLiteral("PARARTDESCATALOGADOS")] = 2;
    values[QStringLiteral("PAREMPRESA")] = 1;
    const Result r = run(QStringLiteral("PRLISTADOULTIMOPRECIOCOMPRA"), PurchaseParameters, values);
    QCOMPARE(r.rows.size(), 5);
    QStringList rows;
    for (int i = 0; i < r.rows.size(); ++i)
        rows << QStringLiteral("%1 %2 %3 %4")
                    .arg(r.value(i, QStringLiteral("CODIGOPROVEEDOR")).toString(),
                         r.value(i, QStringLiteral("CODIGOARTICULO")).toString(),
                         r.value(i, QStringLiteral("PRECIO")).toString(),
                         r.value(i, QStringLiteral("FECHAALBARAN")).toDateTime().date().toString(Qt::ISODate));
    // The lists are compared in the order the rows arrive, so this also fixes the sorting by
    // supplier code and then article code. Two articles from supplier 01 and three from 02 make
    // the five rows.
    QCOMPARE(rows, (QStringList{"01 AR0001 0.55 2023-12-20", "01 AR0003 3 2023-11-15", "02 AR0002 1.75 2024-01-02",
                                "02 CV0001 2 2023-12-29", "02 CV0002 12 2023-12-29"}));
}

// The same scenario for both procedures; the names that differ between sales and purchases come
// from here. `lines` is the lines table and `document` its column pointing to the note.
void TestReportProcedures::returnsAndFreeLinesAreNotTheLastPrice_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("partner"); // the partner's range parameters' stem
    QTest::addColumn<QString>("partnerCode");
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QString>("document");

    QTest::newRow("sales") << QStringLiteral("PRLISTADOULTIMOPRECIO") << QStringLiteral("CLIENTE")
                           << QStringLiteral("0000001") << QStringLiteral("LINEASALBARANVENTA")
                           << QStringLiteral("ALBARANVENTA");
    QTest::newRow("purchases") << QStringLiteral("PRLISTADOULTIMOPRECIOCOMPRA") << QStringLiteral("PROVEEDOR")
                               << QStringLiteral("01") << QStringLiteral("LINEASALBARANCOMPRA")
                               << QStringLiteral("ALBARANCOMPRA");
}

// Lists the price, adds three lines that must not count, lists it again and expects the same line.
// All of it happens in one transaction that is rolled back, so the sample stays as it was.
void TestReportProcedures::returnsAndFreeLinesAreNotTheLastPrice()
{
    QFETCH(QString, procedure);
    QFETCH(QString, partner);
    QFETCH(QString, partnerCode);
    QFETCH(QString, lines);
    QFETCH(QString, document);

    // AR0001 of the partner: its last line, then returns of it (both units negative, or the first
    // only with the second left positive) and a line at price 0 on the same document (higher ids,
    // so each would be the latest line): the price listed stays the sale's.
    const bool sales = procedure == QLatin1String("PRLISTADOULTIMOPRECIO");
    const QStringList &parameters = sales ? LastPriceParameters : PurchaseParameters;
    QVariantMap values;
    for (const QString &p : parameters)
        values[p] = p.startsWith(QLatin1String("PARFILTRAR")) ? QVariant(0) : QVariant();
    // The switch takes the plural, and Spanish forms it differently for each word, so adding one
    // letter to the stem would not do: CLIENTE gives CLIENTES, but PROVEEDOR gives PROVEEDORES.
    const QString plural = sales ? QStringLiteral("CLIENTES") : QStringLiteral("PROVEEDORES");
    values[QStringLiteral("PARFILTRAR") + plural] = 1;
    values[QStringLiteral("PARCOD") + partner + QStringLiteral("DESDE")] = partnerCode;
    values[QStringLiteral("PARCOD") + partner + QStringLiteral("HASTA")] = partnerCode;
    values[QStringLiteral("PARFILTRARARTICULOS")] = 1;
    values[QStringLiteral("PARCODARTICULOSDESDE")] = QStringLiteral("AR0001");
    values[QStringLiteral("PARCODARTICULOSHASTA")] = QStringLiteral("AR0001");
    values[QStringLiteral("PARARTDESCATALOGADOS")] = 2;
    values[QStringLiteral("PAREMPRESA")] = 1;
    // The key column is ID followed by the table's name, for example IDLINEASALBARANVENTA. The
    // insert below relies on the same pattern, and on the generator being called GENID plus that
    // name.
    const QString idColumn = QStringLiteral("ID") + lines;

    // Rows not yet committed are visible only inside their own transaction, so both runs of the
    // procedure and the inserts have to share this one.
    fb::Transaction tr(*m_db);
    tr.start();
    const Result before = run(procedure, parameters, values, &tr);
    QCOMPARE(before.rows.size(), 1);
    const QVariant sale = before.value(0, idColumn);
    const QVariant price = before.value(0, QStringLiteral("PRECIO"));
    // The sale needs a price above 0, or the added line at price 0 could not be told from it by
    // price.
    QVERIFY(price.toDouble() > 0);
    // Filled in two steps. The arg() at the end replaces %1 and %2 and leaves %3 to %7, which are
    // then the lowest markers left for the five-argument arg() of each copy. The new lines get
    // their ids from the generator and keep the document of the copied line, and so its date.
    const QString copy = QStringLiteral(
        "INSERT INTO %1 (ID%1, %2, NUMEROLINEA, ARTICULO, ALMACEN, DESCRIPCION, CANTIDADSTOCK1, CANTIDADSTOCK2,"
        " CANTIDADCAJAS, PRECIO, IMPORTELINEA, ESTADO)"
        " SELECT GEN_ID(GENID%1, 1), %2, NUMEROLINEA + %3, ARTICULO, ALMACEN, DESCRIPCION, %4, %5, 1, %6, %7, ESTADO"
        " FROM %1 WHERE ID%1 = :ID").arg(lines, document);
    // For a price of 0.55 the copies amount to -3.30, -1.65 and 0. The offsets 100 to 102 are
    // added to the original line number, which keeps the three new lines apart within the note.
    for (const QString &insert : {copy.arg(QStringLiteral("100"), QStringLiteral("-6"), QStringLiteral("-1"),
                                           QStringLiteral("PRECIO"), QStringLiteral("-6 * PRECIO")),
                                  copy.arg(QStringLiteral("101"), QStringLiteral("-3"), QStringLiteral("1"),
                                           QStringLiteral("PRECIO"), QStringLiteral("-3 * PRECIO")),
                                  copy.arg(QStringLiteral("102"), QStringLiteral("6"), QStringLiteral("1"),
                                           QStringLiteral("0"), QStringLiteral("0"))}) {
        fb::Statement st(*m_db);
        st.prepare(tr, insert);
        st.setParameter(QStringLiteral("ID"), sale);
        st.execute(tr);
    }
    const Result after = run(procedure, parameters, values, &tr);
    // Done before the comparisons, because a failing QCOMPARE leaves the function at once and
    // would skip it.
    tr.rollback();
    QCOMPARE(after.rows.size(), 1);
    // The line's id is compared as well as the price: the two returns keep the sale's price, so
    // the price alone would not show that one of them had been chosen.
    QCOMPARE(after.value(0, idColumn), sale);
    QCOMPARE(after.value(0, QStringLiteral("PRECIO")), price);
}

void TestReportProcedures::bonusFixedCall_data()
{
    QTest::addColumn<int>("group");
    QTest::newRow("group 1") << 1;
    QTest::newRow("group 2") << 2;
}

// Runs the listing with its default options for one group and checks every row and total against
// sums over the tables. Both directions are covered: nothing listed that was not sold, nothing
// sold that is missing.
void TestReportProcedures::bonusFixedCall()
{
    QFETCH(int, group);

    const Result r = bonus({{"PARGRUPOEMPRESAS", group}});
    QVERIFY(!r.rows.isEmpty());

    // Customers and articles are told apart by code and name: both groups use the same codes.
    QSet<QString> customers;
    for (const QVariantList &c : select(QStringLiteral("SELECT CODIGO, NOMBRE FROM CLIENTES WHERE GRUPOEMPRESAS = :G"),
                                        {{QStringLiteral("G"), group}}))
        customers << c.at(0).toString() + QLatin1Char('|') + c.at(1).toString();
    // An article with no type counts as type A, here and in the sums below.
    QSet<QString> typeA;
    for (const QVariantList &a : select(QStringLiteral("SELECT CODIGO, NOMBRE FROM ARTICULOS WHERE GRUPOEMPRESAS = :G"
                                                       " AND COALESCE(TIPOARTICULO, 'A') = 'A'"),
                                        {{QStringLiteral("G"), group}}))
        typeA << a.at(0).toString() + QLatin1Char('|') + a.at(1).toString();

    // What each customer bought of each type-A active article, from the plain tables.
    std::map<QString, std::pair<double, double>> sold;
    // The query has no date condition, so the default periods in bonus() must cover all the
    // sample's sales and the registration dates of the customers who bought. A sale dated before
    // 2012 would be expected here but not listed.
    for (const QVariantList &s : select(
             QStringLiteral("SELECT C.CODIGO, A.CODIGO, SUM(L.CANTIDADSTOCK1), SUM(L.IMPORTELINEA)"
                            " FROM ALBARANESVENTA AV"
                            " JOIN EMPRESAS E ON E.IDEMPRESAS = AV.EMPRESA"
                            " JOIN CLIENTES C ON C.IDCLIENTES = AV.CLIENTE"
                            " JOIN LINEASALBARANVENTA L ON L.ALBARANVENTA = AV.IDALBARANESVENTA"
                            " JOIN ARTICULOS A ON A.IDARTICULOS = L.ARTICULO"
                            " WHERE E.GRUPOEMPRESAS = :G AND C.GRUPOEMPRESAS = :G"
                            " AND COALESCE(A.TIPOARTICULO, 'A') = 'A' AND COALESCE(A.DESCATALOGADO, 0) = 0"
                            " GROUP BY C.CODIGO, A.CODIGO"),
             {{QStringLiteral("G"), group}}))
        sold[s.at(0).toString() + QLatin1Char('|') + s.at(1).toString()] = {s.at(2).toDouble(), s.at(3).toDouble()};

    QSet<QString> listed;
    for (int i = 0; i < r.rows.size(); ++i) {
        const QString customer = r.value(i, "CODIGO").toString() + QLatin1Char('|') + r.value(i, "NOMBRE").toString();
        QVERIFY2(customers.contains(customer), qPrintable(customer));
        // The default call is expected to give no bonus at all, neither as a percentage nor as an
        // amount.
        QCOMPARE(r.value(i, "PORCENTAJEBONIFICACION").toDouble(), 0.0);
        QCOMPARE(r.value(i, "IMPORTEBONIFICACION").toDouble(), 0.0);
        QVERIFY(!r.value(i, "CODIGOARTICULO").isNull());
        const QString article =
            r.value(i, "CODIGOARTICULO").toString() + QLatin1Char('|') + r.value(i, "NOMBREARTICULO").toString();
        QVERIFY2(typeA.contains(article), qPrintable(article));
        QCOMPARE(r.value(i, "TIPOARTICULO").toString(), QStringLiteral("A"));
        // This key is customer code and article code, unlike the two sets above, which pair a code
        // with its name. Codes are enough here because the query keeps to one group.
        const auto it = sold.find(r.value(i, "CODIGO").toString() + QLatin1Char('|')
                                  + r.value(i, "CODIGOARTICULO").toString());
        QVERIFY(it != sold.end());
        // QCOMPARE on doubles allows for rounding, so sums added up in a different order still
        // match.
        QCOMPARE(r.value(i, "CANTIDAD").toDouble(), it->second.first);
        QCOMPARE(r.value(i, "IMPORTEVENTA").toDouble(), it->second.second);
        QVERIFY2(!listed.contains(it->first), "a customer and article listed twice");
        listed << it->first;
    }
    // Every pair sold is listed, and nothing else: the customer without sales is left out.
    QCOMPARE(listed.size(), int(sold.size()));
    QSet<QString> withSales;
    // Takes the part before the first bar: "0000001|AR0001" gives "0000001".
    for (const auto &[key, amounts] : sold)
        withSales << key.section(QLatin1Char('|'), 0, 0);
    // The group needs at least one customer without such sales, or leaving them out would not be
    // tested.
    QVERIFY(withSales.size() < customers.size());
}

// Each row gives the options to change and a query that returns the expected keys in the form
// bonusOptions() builds from the listing.
void TestReportProcedures::bonusOptions_data()
{
    QTest::addColumn<QVariantMap>("changes");
    QTest::addColumn<QString>("expected"); // customer code and article or family code of each row
    QTest::addColumn<QVariantMap>("expectedParams");

    // Group 1's rows come from every company of the group; the keys are "customer|article".
    const QString sales = QStringLiteral(
        "SELECT DISTINCT C.CODIGO || '|' || %1 FROM ALBARANESVENTA AV"
        " JOIN EMPRESAS E ON E.IDEMPRESAS = AV.EMPRESA"
        " JOIN CLIENTES C ON C.IDCLIENTES = AV.CLIENTE"
        " JOIN LINEASALBARANVENTA L ON L.ALBARANVENTA = AV.IDALBARANESVENTA"
        " JOIN ARTICULOS A ON A.IDARTICULOS = L.ARTICULO"
        " LEFT JOIN FAMILIASARTICULOS F ON F.IDFAMILIASARTICULOS = A.FAMILIA"
        " WHERE E.GRUPOEMPRESAS = 1 AND C.GRUPOEMPRESAS = 1 AND %2");
    const QString article = QStringLiteral("A.CODIGO");
    // Spelled out in each condition because the procedure leaves out discontinued articles by
    // default; the row that includes them omits it.
    const QString active = QStringLiteral("COALESCE(A.DESCATALOGADO, 0) = 0");
    const QVariantMap none;

    QTest::newRow("only customers with sales")
        << QVariantMap{{"PARSOLOCONVENTAS", 1}}
        << sales.arg(article, active + QStringLiteral(" AND COALESCE(A.TIPOARTICULO, 'A') = 'A'")) << none;
    // The same query as the row above: with the switch at 0 the listing still shows no customer
    // without sales.
    QTest::newRow("customers without sales are not listed either")
        << QVariantMap{{"PARSOLOCONVENTAS", 0}}
        << sales.arg(article, active + QStringLiteral(" AND COALESCE(A.TIPOARTICULO, 'A') = 'A'")) << none;
    QTest::newRow("every article type")
        << QVariantMap{{"PARSOLOCONVENTAS", 1}, {"PARTIPOARTICULO", ""}} << sales.arg(article, active) << none;
    QTest::newRow("returnable boxes only")
        << QVariantMap{{"PARSOLOCONVENTAS", 1}, {"PARTIPOARTICULO", "E"}}
        << sales.arg(article, active + QStringLiteral(" AND A.TIPOARTICULO = 'E'")) << none;
    QTest::newRow("discontinued articles included")
        << QVariantMap{{"PARSOLOCONVENTAS", 1}, {"PARINCLUIRDESCATALOGADOS", 1}}
        << sales.arg(article, QStringLiteral("COALESCE(A.TIPOARTICULO, 'A') = 'A'")) << none;
    // The COALESCE keeps articles without a family: joining text to a null gives null in SQL, and
    // the key would be lost. They come out as "0000001|", which is also what a null family code
    // gives on the other side.
    QTest::newRow("per family")
        << QVariantMap{{"PARSOLOCONVENTAS", 1}, {"PARTIPOARTICULO", ""}, {"PARDETALLEARTICULOS", 0},
                       {"PARAGRUPARPORFAMILIA", 1}}
        << sales.arg(QStringLiteral("COALESCE(F.CODIGO, '')"), active) << none;
    // With neither detail nor grouping there is one row per customer, so the key ends at the bar
    // and DISTINCT reduces a customer's sales to one.
    QTest::newRow("per customer")
        << QVariantMap{{"PARSOLOCONVENTAS", 1}, {"PARTIPOARTICULO", ""}, {"PARDETALLEARTICULOS", 0}}
        << sales.arg(QStringLiteral("''"), active) << none;
    QTest::newRow("a customer range open at the top")
        << QVariantMap{{"PARSOLOCONVENTAS", 1}, {"PARTIPOARTICULO", ""}, {"PARCODCLIENTEDESDE", "0000004"}}
        << sales.arg(article, active + QStringLiteral(" AND C.CODIGO >= '0000004'")) << none;
    // Articles without a family fall outside the range, since BETWEEN on a null is not true.
    QTest::newRow("a family range")
        << QVariantMap{{"PARSOLOCONVENTAS", 1}, {"PARTIPOARTICULO", ""}, {"PARCODFAMILIADESDE", "BEB"},
                       {"PARCODFAMILIAHASTA", "LIM"}}
        << sales.arg(article, active + QStringLiteral(" AND F.CODIGO BETWEEN 'BEB' AND 'LIM'")) << none;
    // Both limits are noon of the same day, yet the whole day is expected: from midnight of day -5
    // up to, but not including, midnight of day -4. Taken as plain times, the range would be a
    // single instant.
    QTest::newRow("a sales period by calendar day")
        << QVariantMap{{"PARSOLOCONVENTAS", 1}, {"PARTIPOARTICULO", ""}, {"PARFECHADESDE", dayOf(-5, QTime(12, 0))},
                       {"PARFECHAHASTA", dayOf(-5, QTime(12, 0))}}
        << sales.arg(article, active + QStringLiteral(" AND AV.FECHAALBARAN >= :D AND AV.FECHAALBARAN < :H"))
        << QVariantMap{{"D", dayOf(-5)}, {"H", dayOf(-4)}};
}

void TestReportProcedures::bonusOptions()
{
    QFETCH(QVariantMap, changes);
    QFETCH(QString, expected);
    QFETCH(QVariantMap, expectedParams);

    QStringList want;
    for (const QVariantList &row : select(expected, expectedParams))
        want << row.at(0).toString();
    // Both lists are sorted, so the order of the rows is not tested here. Lists are used instead
    // of sets so that a repeated row still makes them differ.
    want.sort();
    QVERIFY(!want.isEmpty());

    QVariantMap values = changes;
    values[QStringLiteral("PARGRUPOEMPRESAS")] = 1;
    const Result r = bonus(values);
    // A missing key means the default of bonus(), which is 1. Article detail is looked at first,
    // so grouping by family counts only when the detail is off.
    const bool perArticle = values.value(QStringLiteral("PARDETALLEARTICULOS"), 1).toInt() == 1;
    const bool perFamily = !perArticle && values.value(QStringLiteral("PARAGRUPARPORFAMILIA")).toInt() == 1;
    QStringList got;
    for (int i = 0; i < r.rows.size(); ++i) {
        QString key = r.value(i, "CODIGO").toString() + QLatin1Char('|');
        // Builds the key at the level of detail asked for. When the rows are per customer, it
        // checks instead that the article and family columns are null.
        if (perArticle)
            key += r.value(i, "CODIGOARTICULO").toString();
        else if (perFamily)
            key += r.value(i, "CODIGOFAMILIA").toString();
        else
            QVERIFY(r.value(i, "CODIGOARTICULO").isNull() && r.value(i, "CODIGOFAMILIA").isNull());
        got << key;
    }
    got.sort();
    QCOMPARE(got, want);
}

// Runs with a core application and no windows, so the tests need no display. The class is declared
// in a source file, which is why the generated moc file has to be included after it.
QTEST_GUILESS_MAIN(TestReportProcedures)
#include "tst_reportprocedures.moc"
