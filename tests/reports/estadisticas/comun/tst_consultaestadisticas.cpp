#include "platform/sqldata/ibdatabase.h"
#include "platform/sqldata/ibquery.h"
#include "reports/estadisticas/comun/consultaestadisticas.h"
#include "tests/support/testdatabase.h"

#include <QTest>

#include <cmath>
#include <functional>
#include <memory>

using Lineas = QStringList;
using Parametros = QVariantMap;

// Needed for a selection to be a column of test data; the other column types are ones Qt already
// knows.
Q_DECLARE_METATYPE(SeleccionEstadisticas)

namespace {

// The whole sample period: every delivery note of the sample.
SeleccionEstadisticas todo()
{
    // Only the period is set; the other ranges, the invoiced state included, keep their defaults,
    // which the statement has to treat as not chosen.
    SeleccionEstadisticas s;
    s.FechaInicial = QDateTime(QDate(2023, 1, 1), QTime(0, 0));
    s.FechaFinal = QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59));
    return s;
}

SeleccionEstadisticas con(const std::function<void(SeleccionEstadisticas &)> &cambio)
{
    // The change is applied to a fresh copy, so nothing set for one data row reaches the next.
    SeleccionEstadisticas s = todo();
    cambio(s);
    return s;
}

Parametros parametros(const ConsultaLineas &c)
{
    // A map leaves the binding order out of the comparison: a failure means a name or a value
    // differs, not that two parameters swapped places.
    Parametros p;
    for (const auto &[n, v] : c.parametros())
        p.insert(n, v);
    return p;
}

// Compared line by line, so spacing and letter case count. The left joins keep a note whose
// customer has no zone, or which has no route, until a condition asks for one. Later joins use the
// aliases set here: A for articles, F for families, AV for notes.
const Lineas kUniones1a7 = {
    "FROM LINEASALBARANVENTA LAV",
    "    LEFT OUTER JOIN ALBARANESVENTA AV",
    "    ON  (LAV.ALBARANVENTA = AV.IDALBARANESVENTA)",
    "    LEFT OUTER JOIN CLIENTES Clientes",
    "    ON  (AV.CLIENTE = Clientes.IDCLIENTES)",
    "    LEFT OUTER JOIN RUTAS Rutas",
    "    ON  (AV.RUTA = Rutas.IDRUTAS)",
    "    LEFT OUTER JOIN ZONAS Zonas",
    "    ON  (Clientes.ZONA = Zonas.IDZONAS)",
    "    LEFT OUTER JOIN SERIESDOCUMENTOS SeriesDocumentos",
    "    ON  (AV.SerieDocumento = SeriesDocumentos.IDSeriesDocumentos)",
    "    INNER JOIN Articulos A",
    "    ON (LAV.Articulo = A.IdArticulos)",
    "    LEFT OUTER JOIN FamiliasArticulos F",
    "    ON (A.Familia = F.IdFamiliasArticulos)",
};
// Joins every supplier linked to the article, so a line comes out once per supplier that passes
// the condition. It takes the place of kUnion8b when both supplier ends are given.
const Lineas kUnion8a = {"    LEFT OUTER JOIN ARTICULOSPROVEEDORES AP", "    ON (LAV.Articulo = AP.Articulo)",
                         "    LEFT OUTER JOIN PROVEEDORES Prov", "    ON  (AP.PROVEEDOR = Prov.IDPROVEEDORES)"};
// Joins at most the one usual supplier, so lines are not multiplied. Both variants use the alias
// Prov, but only the other one is followed by a condition on it.
const Lineas kUnion8b = {"    LEFT OUTER JOIN Proveedores Prov", "    ON (A.ProveedorHabitual = Prov.IdProveedores)"};
// AGENTEPRINCIPAL = 1 stands in the join and not in the WHERE: a secondary agent then neither
// repeats the lines of a note nor removes notes that have no main agent.
const Lineas kUniones9a15 = {
    "    LEFT OUTER JOIN Fabricantes Fab",
    "    ON (A.Fabricante = Fab.IdFabricantes)",
    "    LEFT OUTER JOIN AgentesAlbaranesVenta AAV",
    "    ON (AV.IdAlbaranesVenta = AAV.AlbaranVenta) AND (AAV.AGENTEPRINCIPAL = 1)",
    "    LEFT OUTER JOIN AgentesVenta",
    "    ON (AAV.AgenteVenta = AgentesVenta.IdAgentesVenta)",
    "    LEFT OUTER JOIN Marcas",
    "    ON (A.Marca = Marcas.IdMarcas)",
    "    LEFT OUTER JOIN Gamas",
    "    ON (A.Gama = Gamas.IdGamas)",
    "    LEFT OUTER JOIN GruposClientes",
    "    ON (Clientes.GRUPOCLIENTES = GruposClientes.IDGRUPOSCLIENTES)",
    "    LEFT OUTER JOIN GruposFamilias GF",
    "    ON (F.GRUPOFAMILIA = GF.IDGRUPOSFAMILIAS)",
};
// Added only when consolidating, where the condition is on the company's group instead of on the
// company.
const Lineas kUnion16 = {"    LEFT OUTER JOIN EMPRESAS EM", "    ON (AV.EMPRESA = EM.IDEMPRESAS)"};
// Present in every statement. Its place is fixed: after the route condition and before the article
// one.
const QString kFecha = "  AND (AV.FechaAlbaran BETWEEN :ParFechaInicial AND :ParFechaFinal)";
// Grouping by article makes each result row one article; Cifras::filas and the COUNT(DISTINCT ...)
// in referencia() rely on this.
const Lineas kFinal = {" GROUP BY LAV.Articulo, A.Codigo, A.Nombre, F.Codigo, F.Nombre", " ORDER BY F.Codigo, A.Codigo"};

// The figures of a result: rows, summed units and amount.
struct Cifras
{
    int filas = 0;
    double unidades = 0, importe = 0;
};

} // namespace

// The common statement of the article statistics: its exact lines and bound values for a set of
// selections, and each range, the period, the invoiced state and the consolidation run on the
// sample database (with a customer without zone, a note without route, a secondary agent and a
// return) against sums the test reads with statements of its own.
class tst_ConsultaEstadisticas : public QObject
{
    Q_OBJECT

    QString m_archivo;
    // Set in initTestCase() and used by every query of the class, each of which is a local object
    // gone before the connection is released.
    std::unique_ptr<data::IBDatabase> m_db;

    Cifras ejecutar(const SeleccionEstadisticas &s, bool consolidar = false)
    {
        // The 3 is the company and the 1 its group: without consolidation the notes of company 3
        // are read, with it those of all companies of group 1. The references in
        // sobreLaBase_data() repeat these two numbers, so they change together.
        const ConsultaLineas c = ConsultaEstadisticas(s, consolidar, 3, 1, PartesEstadisticaSencilla());
        data::IBQuery q;
        q.setDatabase(m_db.get());
        c.aplicar(q);
        q.open();
        Cifras r;
        // Adding up the rows gives the totals over all articles, while filas counts the articles
        // themselves.
        for (q.first(); !q.eof(); q.next()) {
            ++r.filas;
            r.unidades += q.fieldByName(QStringLiteral("UNIDADES"))->asFloat();
            r.importe += q.fieldByName(QStringLiteral("IMPORTE"))->asFloat();
        }
        return r;
    }

    // The same figures read apart: the lines of the notes that `donde` keeps, each counted
    // `veces` times.
    Cifras referencia(const QString &donde, const QString &veces = QStringLiteral("1"))
    {
        // `donde` may use the aliases L, AV and A, and `veces` is an SQL expression that may
        // depend on the line. It stands in for the repetition the supplier join causes: with a
        // value of 2, a line of 5 units adds 10, yet its article is still counted once. Lines
        // where it is 0 are dropped by the last condition, as they would otherwise count their
        // article.
        data::IBQuery q;
        q.setDatabase(m_db.get());
        q.setSql(QStringLiteral("SELECT COUNT(DISTINCT L.ARTICULO), SUM(L.CANTIDADSTOCK1 * (%2)), "
                                "SUM(L.IMPORTELINEA * (%2)) FROM LINEASALBARANVENTA L "
                                "JOIN ALBARANESVENTA AV ON AV.IDALBARANESVENTA = L.ALBARANVENTA "
                                "JOIN ARTICULOS A ON A.IDARTICULOS = L.ARTICULO "
                                "WHERE (%1) AND (%2) > 0")
                     .arg(donde, veces));
        q.open();
        // When no line matches, the count is 0 and both sums are null in SQL; the row "start after
        // end: nothing" needs them to read as 0.
        return {q.field(0)->asInteger(), q.field(1)->asFloat(), q.field(2)->asFloat()};
    }

private slots:
    void initTestCase()
    {
        // Qt Test calls this before the first data row. If a check below fails, the test slots are
        // not run.
        m_archivo = testdb::copyOfTemplate();
        m_db = testdb::openDatabase(m_archivo);
        // The sample gives every join a missing item in company 3, which the runs on the base
        // read: a customer without zone, a note without route, a secondary agent beside the main
        // one and a returned line.
        for (const char *hay : {"SELECT COUNT(*) FROM ALBARANESVENTA AV JOIN CLIENTES C ON C.IDCLIENTES = AV.CLIENTE "
                                "WHERE AV.EMPRESA = 3 AND C.ZONA IS NULL",
                                "SELECT COUNT(*) FROM ALBARANESVENTA AV WHERE AV.EMPRESA = 3 AND AV.RUTA IS NULL",
                                "SELECT COUNT(*) FROM AGENTESALBARANESVENTA AA JOIN ALBARANESVENTA AV "
                                "ON AV.IDALBARANESVENTA = AA.ALBARANVENTA WHERE AV.EMPRESA = 3 AND AA.AGENTEPRINCIPAL = 0",
                                "SELECT COUNT(*) FROM LINEASALBARANVENTA L JOIN ALBARANESVENTA AV "
                                "ON AV.IDALBARANESVENTA = L.ALBARANVENTA WHERE AV.EMPRESA = 3 AND L.CANTIDADSTOCK1 < 0"}) {
            // Each condition must find at least one note or line. Otherwise the rows on zones,
            // routes and agents would pass without meeting the case they are about. The failing
            // query is printed as the message.
            data::IBQuery q;
            q.setDatabase(m_db.get());
            q.setSql(QString::fromLatin1(hay));
            q.open();
            QVERIFY2(q.field(0)->asInteger() > 0, hay);
        }
    }

    void cleanupTestCase() { m_db.reset(); }

    // Each row gives a selection, whether to consolidate, the full list of expected lines and the
    // full set of bound values, so a condition too many fails as surely as one missing.
    void lineas_data()
    {
        QTest::addColumn<SeleccionEstadisticas>("s");
        QTest::addColumn<bool>("consolidar");
        QTest::addColumn<Lineas>("lineas");
        QTest::addColumn<Parametros>("valores");
        const QDateTime ini(QDate(2023, 1, 1), QTime(0, 0)), fin(QDate(2024, 12, 31), QTime(23, 59, 59));
        // The column list is taken from the same parts that are handed to the builder. What the
        // rows spell out is the rest: joins, conditions, grouping and order.
        const Lineas select = PartesEstadisticaSencilla().select;
        const Lineas base = select + kUniones1a7 + kUnion8b + kUniones9a15;
        const Parametros fechas{{"ParFechaInicial", ini}, {"ParFechaFinal", fin}};
        // Works on a copy of the first map; where a name is in both, the value of the second wins.
        auto mas = [](Parametros a, const Parametros &b) {
            for (auto it = b.begin(); it != b.end(); ++it)
                a.insert(it.key(), it.value());
            return a;
        };
        // The values of a statement that is not consolidated: the period and company 1, as
        // lineas() passes it.
        const Parametros empresa = mas(fechas, {{"ParEmpresa", 1}});
        QTest::newRow("nothing chosen")
            << todo() << false << base + Lineas{"WHERE (AV.EMPRESA = :ParEmpresa)", kFecha} + kFinal << empresa;
        // ParGrupoEmpresas takes the place of ParEmpresa; the company must not be bound as well.
        QTest::newRow("consolidated: join 16 and the group")
            << todo() << true
            << base + kUnion16 + Lineas{"WHERE (EM.GRUPOEMPRESAS = :ParGrupoEmpresas)", kFecha} + kFinal
            << mas(fechas, {{"ParGrupoEmpresas", 1}});
        // Giving both ends does two things: it swaps kUnion8b for kUnion8a and adds the condition
        // on Prov.
        QTest::newRow("both supplier ends: every supplier of the article")
            << con([](auto &s) { s.ProveedorInicial = "01"; s.ProveedorFinal = "02"; }) << false
            << select + kUniones1a7 + kUnion8a + kUniones9a15
                   + Lineas{"WHERE (AV.EMPRESA = :ParEmpresa)", kFecha,
                            "  AND (Prov.Codigo BETWEEN :ParProveedorInicial AND :ParProveedorFinal)"}
                   + kFinal
            << mas(empresa, {{"ParProveedorInicial", "01"}, {"ParProveedorFinal", "02"}});
        // With only one end the range is ignored altogether: the join stays on the usual supplier
        // and ParProveedorInicial is not bound.
        QTest::newRow("one supplier end: the usual supplier, no condition")
            << con([](auto &s) { s.ProveedorInicial = "01"; }) << false
            << base + Lineas{"WHERE (AV.EMPRESA = :ParEmpresa)", kFecha} + kFinal << empresa;
        // ZZZZ counts as an open end, so the series range has only its start, and the number range
        // has no end. Neither gives a condition.
        QTest::newRow("one-ended series ranges add nothing")
            << con([](auto &s) { s.SerieInicial = "A"; s.SerieFinal = "ZZZZ"; s.NumeroInicial = 2; }) << false
            << base + Lineas{"WHERE (AV.EMPRESA = :ParEmpresa)", kFecha} + kFinal << empresa;
        // The mirror case: 0000 counts as an open start, and the number range has only its end.
        QTest::newRow("first series left at 0000 adds nothing either")
            << con([](auto &s) { s.SerieInicial = "0000"; s.SerieFinal = "B"; s.NumeroFinal = 3; }) << false
            << base + Lineas{"WHERE (AV.EMPRESA = :ParEmpresa)", kFecha} + kFinal << empresa;
        // Fixes the order of the conditions, with the period between routes and articles, and of
        // the joins, with kUnion16 last. The ends of most ranges differ, so swapped ends show up
        // in the bound values.
        QTest::newRow("every condition, in order")
            << con([](auto &s) {
                   s.SerieInicial = "A"; s.SerieFinal = "B"; s.NumeroInicial = 2; s.NumeroFinal = 5;
                   s.ClienteInicial = "0000001"; s.ClienteFinal = "0000002";
                   s.GrupoClienteInicial = "01"; s.GrupoClienteFinal = "02";
                   s.ZonaInicial = "01"; s.ZonaFinal = "03";
                   s.RutaInicial = "01"; s.RutaFinal = "04";
                   s.ArticuloInicial = "AR0001"; s.ArticuloFinal = "AR0004";
                   s.ProveedorInicial = "01"; s.ProveedorFinal = "03";
                   s.FabricanteInicial = "01"; s.FabricanteFinal = "02";
                   s.GrupoFamiliaInicial = "01"; s.GrupoFamiliaFinal = "02";
                   s.FamiliaInicial = "ALI"; s.FamiliaFinal = "BEB";
                   s.AgenteInicial = "01"; s.AgenteFinal = "04";
                   s.MarcaInicial = "01"; s.MarcaFinal = "02";
                   s.GamaInicial = "01"; s.GamaFinal = "02";
                   // The invoiced state becomes a fixed IS NOT NULL with nothing bound, so it has
                   // no entry among the expected values.
                   s.Facturados = 1;
               })
            << true
            << select + kUniones1a7 + kUnion8a + kUniones9a15 + kUnion16
                   + Lineas{"WHERE (EM.GRUPOEMPRESAS = :ParGrupoEmpresas)",
                            "  AND (SeriesDocumentos.Codigo BETWEEN :ParSerieInicial AND :ParSerieFinal)",
                            "  AND (AV.Numero BETWEEN :ParNumeroInicial AND :ParNumeroFinal)",
                            "  AND (Clientes.Codigo BETWEEN :ParClienteInicial AND :ParClienteFinal)",
                            "  AND (GruposClientes.Codigo BETWEEN :ParGrupoClienteInicial AND :ParGrupoClienteFinal)",
                            "  AND (Zonas.Codigo BETWEEN :ParZonaInicial AND :ParZonaFinal)",
                            "  AND (Rutas.Codigo BETWEEN :ParRutaInicial AND :ParRutaFinal)",
                            kFecha,
                            "  AND (A.Codigo BETWEEN :ParArticuloInicial AND :ParArticuloFinal)",
                            "  AND (Prov.Codigo BETWEEN :ParProveedorInicial AND :ParProveedorFinal)",
                            "  AND (Fab.Codigo BETWEEN :ParFabricanteInicial AND :ParFabricanteFinal)",
                            "  AND (GF.Codigo BETWEEN :ParGrupoFamiliaInicial AND :ParGrupoFamiliaFinal)",
                            "  AND (F.Codigo BETWEEN :ParFamiliaInicial AND :ParFamiliaFinal)",
                            "  AND (AgentesVenta.Codigo BETWEEN :ParAgenteInicial AND :ParAgenteFinal)",
                            "  AND (Marcas.Codigo BETWEEN :ParMarcaInicial AND :ParMarcaFinal)",
                            "  AND (Gamas.Codigo BETWEEN :ParGamaInicial AND :ParGamaFinal)",
                            "  AND (AV.FACTURAVENTA IS NOT NULL)"}
                   + kFinal
            << mas(fechas, {{"ParGrupoEmpresas", 1}, {"ParSerieInicial", "A"}, {"ParSerieFinal", "B"},
                            {"ParNumeroInicial", 2}, {"ParNumeroFinal", 5}, {"ParClienteInicial", "0000001"},
                            {"ParClienteFinal", "0000002"}, {"ParGrupoClienteInicial", "01"},
                            {"ParGrupoClienteFinal", "02"}, {"ParZonaInicial", "01"}, {"ParZonaFinal", "03"},
                            {"ParRutaInicial", "01"}, {"ParRutaFinal", "04"}, {"ParArticuloInicial", "AR0001"},
                            {"ParArticuloFinal", "AR0004"}, {"ParProveedorInicial", "01"},
                            {"ParProveedorFinal", "03"}, {"ParFabricanteInicial", "01"},
                            {"ParFabricanteFinal", "02"}, {"ParGrupoFamiliaInicial", "01"},
                            {"ParGrupoFamiliaFinal", "02"}, {"ParFamiliaInicial", "ALI"},
                            {"ParFamiliaFinal", "BEB"}, {"ParAgenteInicial", "01"}, {"ParAgenteFinal", "04"},
                            {"ParMarcaInicial", "01"}, {"ParMarcaFinal", "02"}, {"ParGamaInicial", "01"},
                            {"ParGamaFinal", "02"}});
        QTest::newRow("not invoiced")
            << con([](auto &s) { s.Facturados = 2; }) << false
            << base + Lineas{"WHERE (AV.EMPRESA = :ParEmpresa)", kFecha, "  AND (AV.FACTURAVENTA IS NULL)"} + kFinal
            << empresa;
        // The text is the same as for any other customer range, and the quotes appear only in the
        // bound values.
        QTest::newRow("a code holding a quote travels as a value")
            << con([](auto &s) { s.ClienteInicial = "00'1"; s.ClienteFinal = "0' OR ''='"; }) << false
            << base
                   + Lineas{"WHERE (AV.EMPRESA = :ParEmpresa)",
                            "  AND (Clientes.Codigo BETWEEN :ParClienteInicial AND :ParClienteFinal)", kFecha}
                   + kFinal
            << mas(empresa, {{"ParClienteInicial", "00'1"}, {"ParClienteFinal", "0' OR ''='"}});
        // Both ends are given as 09:00, yet the values bound are 00:00:00 and 23:59:59 of that
        // day, so the hour chosen does not cut notes off.
        QTest::newRow("the period keeps only its days")
            << con([](auto &s) {
                   s.FechaInicial = QDateTime(QDate(2024, 1, 3), QTime(9, 0));
                   s.FechaFinal = QDateTime(QDate(2024, 1, 3), QTime(9, 0));
               })
            << false << base + Lineas{"WHERE (AV.EMPRESA = :ParEmpresa)", kFecha} + kFinal
            << Parametros{{"ParEmpresa", 1},
                          {"ParFechaInicial", QDateTime(QDate(2024, 1, 3), QTime(0, 0))},
                          {"ParFechaFinal", QDateTime(QDate(2024, 1, 3), QTime(23, 59, 59))}};
    }

    void lineas()
    {
        QFETCH(SeleccionEstadisticas, s);
        QFETCH(bool, consolidar);
        // Company and group are both 1 here, so the names ParEmpresa and ParGrupoEmpresas, not the
        // values, tell the two cases apart.
        const ConsultaLineas c = ConsultaEstadisticas(s, consolidar, 1, 1, PartesEstadisticaSencilla());
        QTEST(c.lineas(), "lineas");
        QTEST(parametros(c), "valores");
        // No data row may put a quote into the text: codes and dates have to arrive as parameters.
        for (const QString &l : c.lineas())
            QVERIFY2(!l.contains(QLatin1Char('\'')), qPrintable(l));
    }

    void sobreLaBase_data()
    {
        // `donde` and `veces` go to referencia(). They state in other terms what the selection
        // should find, with subqueries and lists of codes instead of the builder's joins and
        // BETWEEN, so that an error in those is not repeated in the reference.
        QTest::addColumn<SeleccionEstadisticas>("s");
        QTest::addColumn<bool>("consolidar");
        QTest::addColumn<QString>("donde");
        QTest::addColumn<QString>("veces");
        const QString empresa = "AV.EMPRESA = 3 AND AV.FECHAALBARAN BETWEEN '2023-01-01' AND '2024-12-31 23:59:59'";
        // Puts the company and the period in front of a condition, as the statement applies them
        // in every run that is not consolidated.
        auto y = [&empresa](const QString &mas) { return empresa + " AND " + mas; };
        QTest::newRow("nothing chosen") << todo() << false << empresa << "1";
        // The reference uses a half-open day, from the 3rd up to but not including the 4th, so a
        // note late in the evening is counted without naming its hour.
        QTest::newRow("one day, 23:59 included")
            << con([](auto &s) {
                   s.FechaInicial = QDateTime(QDate(2024, 1, 3), QTime(0, 0));
                   s.FechaFinal = QDateTime(QDate(2024, 1, 3), QTime(23, 59, 59));
               })
            << false << "AV.EMPRESA = 3 AND AV.FECHAALBARAN >= '2024-01-03' AND AV.FECHAALBARAN < '2024-01-04'" << "1";
        // Widened to whole days, the ends become 2024-12-31 00:00 and 2023-01-01 23:59:59. BETWEEN
        // finds nothing when its lower end is the higher one; the ends must not be swapped back.
        QTest::newRow("start after end: nothing")
            << con([](auto &s) { std::swap(s.FechaInicial, s.FechaFinal); }) << false << "1 = 0" << "1";
        QTest::newRow("customers")
            << con([](auto &s) { s.ClienteInicial = "0000002"; s.ClienteFinal = "0000003"; }) << false
            << y("AV.CLIENTE IN (SELECT IDCLIENTES FROM CLIENTES WHERE CODIGO IN ('0000002', '0000003'))") << "1";
        QTest::newRow("customer groups")
            << con([](auto &s) { s.GrupoClienteInicial = "02"; s.GrupoClienteFinal = "02"; }) << false
            << y("EXISTS (SELECT 1 FROM CLIENTES C JOIN GRUPOSCLIENTES G ON G.IDGRUPOSCLIENTES = C.GRUPOCLIENTES "
                 "WHERE C.IDCLIENTES = AV.CLIENTE AND G.CODIGO = '02')")
            << "1";
        // The range covers the zones in use, so the only effect left is on customers with none: a
        // null code fails BETWEEN although the left join kept the row.
        QTest::newRow("zones drop customers without zone")
            << con([](auto &s) { s.ZonaInicial = "01"; s.ZonaFinal = "04"; }) << false
            << y("EXISTS (SELECT 1 FROM CLIENTES C WHERE C.IDCLIENTES = AV.CLIENTE AND C.ZONA IS NOT NULL)") << "1";
        QTest::newRow("routes drop notes without route")
            << con([](auto &s) { s.RutaInicial = "01"; s.RutaFinal = "04"; }) << false << y("AV.RUTA IS NOT NULL")
            << "1";
        QTest::newRow("articles")
            << con([](auto &s) { s.ArticuloInicial = "AR0003"; s.ArticuloFinal = "AR0004"; }) << false
            << y("A.CODIGO IN ('AR0003', 'AR0004')") << "1";
        // The count is 1 for an article linked to supplier 02 and 0 for others, whose lines drop
        // out. Joining the usual supplier instead would lose articles that have 02 only as a
        // further supplier.
        QTest::newRow("one supplier: the article's suppliers, not only the usual one")
            << con([](auto &s) { s.ProveedorInicial = "02"; s.ProveedorFinal = "02"; }) << false << empresa
            << "(SELECT COUNT(*) FROM ARTICULOSPROVEEDORES AP JOIN PROVEEDORES P ON P.IDPROVEEDORES = AP.PROVEEDOR "
               "WHERE AP.ARTICULO = L.ARTICULO AND P.CODIGO = '02')";
        // An article linked to both suppliers has its lines joined twice: 5 units for 50 add 10
        // units and 100 to the sums, while the article remains one row.
        QTest::newRow("two suppliers: a line once per supplier in range")
            << con([](auto &s) { s.ProveedorInicial = "01"; s.ProveedorFinal = "02"; }) << false << empresa
            << "(SELECT COUNT(*) FROM ARTICULOSPROVEEDORES AP JOIN PROVEEDORES P ON P.IDPROVEEDORES = AP.PROVEEDOR "
               "WHERE AP.ARTICULO = L.ARTICULO AND P.CODIGO IN ('01', '02'))";
        QTest::newRow("manufacturers")
            << con([](auto &s) { s.FabricanteInicial = "02"; s.FabricanteFinal = "02"; }) << false
            << y("A.FABRICANTE IN (SELECT IDFABRICANTES FROM FABRICANTES WHERE CODIGO = '02')") << "1";
        QTest::newRow("family groups")
            << con([](auto &s) { s.GrupoFamiliaInicial = "01"; s.GrupoFamiliaFinal = "01"; }) << false
            << y("EXISTS (SELECT 1 FROM FAMILIASARTICULOS F JOIN GRUPOSFAMILIAS G ON G.IDGRUPOSFAMILIAS = "
                 "F.GRUPOFAMILIA WHERE F.IDFAMILIASARTICULOS = A.FAMILIA AND G.CODIGO = '01')")
            << "1";
        // The codes are compared as text, and the reference names only the two ends, so a family
        // sold with a code between BEB and LIM would make the two results differ.
        QTest::newRow("families")
            << con([](auto &s) { s.FamiliaInicial = "BEB"; s.FamiliaFinal = "LIM"; }) << false
            << y("A.FAMILIA IN (SELECT IDFAMILIASARTICULOS FROM FAMILIASARTICULOS WHERE CODIGO IN ('BEB', 'LIM'))")
            << "1";
        // A note whose secondary agent is in the range but whose main agent is not must stay out,
        // which is why the reference repeats AGENTEPRINCIPAL = 1.
        QTest::newRow("agents: the main agent only")
            << con([](auto &s) { s.AgenteInicial = "02"; s.AgenteFinal = "04"; }) << false
            << y("EXISTS (SELECT 1 FROM AGENTESALBARANESVENTA AA JOIN AGENTESVENTA G ON G.IDAGENTESVENTA = "
                 "AA.AGENTEVENTA WHERE AA.ALBARANVENTA = AV.IDALBARANESVENTA AND AA.AGENTEPRINCIPAL = 1 "
                 "AND G.CODIGO BETWEEN '02' AND '04')")
            << "1";
        QTest::newRow("brands")
            << con([](auto &s) { s.MarcaInicial = "01"; s.MarcaFinal = "01"; }) << false
            << y("A.MARCA IN (SELECT IDMARCAS FROM MARCAS WHERE CODIGO = '01')") << "1";
        QTest::newRow("product ranges")
            << con([](auto &s) { s.GamaInicial = "02"; s.GamaFinal = "02"; }) << false
            << y("A.GAMA IN (SELECT IDGAMAS FROM GAMAS WHERE CODIGO = '02')") << "1";
        QTest::newRow("series and numbers")
            << con([](auto &s) { s.SerieInicial = "A"; s.SerieFinal = "A"; s.NumeroInicial = 2; s.NumeroFinal = 4; })
            << false
            << y("AV.SERIEDOCUMENTO IN (SELECT IDSERIESDOCUMENTOS FROM SERIESDOCUMENTOS WHERE CODIGO = 'A') "
                 "AND AV.NUMERO BETWEEN 2 AND 4")
            << "1";
        QTest::newRow("invoiced") << con([](auto &s) { s.Facturados = 1; }) << false
                                  << y("AV.FACTURAVENTA IS NOT NULL") << "1";
        QTest::newRow("not invoiced") << con([](auto &s) { s.Facturados = 2; }) << false
                                      << y("AV.FACTURAVENTA IS NULL") << "1";
        // The company passed by ejecutar() no longer matters here; the group alone decides which
        // notes are read.
        QTest::newRow("consolidated: the group's companies, never another group's")
            << todo() << true
            << "AV.EMPRESA IN (SELECT IDEMPRESAS FROM EMPRESAS WHERE GRUPOEMPRESAS = 1) "
               "AND AV.FECHAALBARAN BETWEEN '2023-01-01' AND '2024-12-31 23:59:59'"
            << "1";
    }

    void sobreLaBase()
    {
        QFETCH(SeleccionEstadisticas, s);
        QFETCH(bool, consolidar);
        QFETCH(QString, donde);
        QFETCH(QString, veces);
        const Cifras r = ejecutar(s, consolidar);
        const Cifras e = referencia(donde, veces);
        QCOMPARE(r.filas, e.filas);
        // The two sides add doubles in a different order, so they are compared as whole
        // hundredths: 12.3400001 and 12.34 both become 1234.
        QCOMPARE(std::round(r.unidades * 100), std::round(e.unidades * 100));
        QCOMPARE(std::round(r.importe * 100), std::round(e.importe * 100));
        // Every choice but none changes what the statement finds, so a dropped condition fails.
        if (QByteArray(QTest::currentDataTag()) != "nothing chosen") {
            // Runs again for company 3 with only the period set. A selection must change the
            // number of articles or the amount; one that found the same figures could not tell an
            // applied condition from an ignored one. New data rows therefore need a range that
            // leaves out or repeats some lines of the sample.
            const Cifras nada = ejecutar(todo());
            QVERIFY(r.filas != nada.filas || std::round(r.importe * 100) != std::round(nada.importe * 100));
        }
    }
};

QTEST_GUILESS_MAIN(tst_ConsultaEstadisticas)
#include "tst_consultaestadisticas.moc"
