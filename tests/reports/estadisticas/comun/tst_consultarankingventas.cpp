/*
 * Checks the sales ranking query in two ways: the text and bound values it produces, and the rows
 * it returns from a seeded copy of the template database. Qt Test runs each data function before
 * its test, so one test body covers many selections, most of them for both a single company and a
 * company group. Selections start from a common base that a small function alters, and the results
 * are compared with a separately written SQL query over the same tables. All tests share one
 * connection, opened once after the sample rows have been committed, and they only read from it.
 */
#include "platform/sqldata/ibdatabase.h"
#include "platform/sqldata/ibquery.h"
#include "platform/firebird/attachment.h"
#include "platform/firebird/transaction.h"
#include "reports/estadisticas/comun/consultarankingventas.h"
#include "tests/reports/estadisticas/comun/siembraestadisticas.h"
#include "tests/support/testdatabase.h"

#include <QSet>
#include <QTest>

#include <functional>
#include <memory>

using Parametros = QVariantMap;
// Test data columns carry their values through QVariant, so the type must be declared here before
// addColumn and QFETCH can use it with a selection.
Q_DECLARE_METATYPE(SeleccionRanking)

namespace {

// Common starting point: year 2023 for company 1 and group 1. The choice of the whole year is not
// set here but comes from the selection's own defaults; the rows that change nothing expect only
// ParAnio besides the scope value, so they depend on those defaults.
SeleccionRanking base(bool consolidar = false)
{
    SeleccionRanking s;
    s.Periodo.Anio = 2023;
    s.Consolidar = consolidar;
    s.Empresa = 1;
    s.GrupoEmpresas = 1;
    return s;
}

// Applies one change on top of a fresh base, so no test row can inherit settings from another.
SeleccionRanking con(const std::function<void(SeleccionRanking &)> &cambio, bool consolidar = false)
{
    SeleccionRanking s = base(consolidar);
    cambio(s);
    return s;
}

// Turns the list of name and value pairs into a map, which makes comparisons independent of the
// order of binding. If a name came twice, the later value would replace the earlier one.
Parametros parametros(const ConsultaLineas &c)
{
    Parametros p;
    for (const auto &[n, v] : c.parametros())
        p.insert(n, v);
    return p;
}

// Figures of a result: rows, distinct customer/year/month keys and the net sales.
struct Cifras
{
    // Kept apart from claves because the group statement also groups by RANKING: one customer and
    // month can give several rows there when the companies' values differ.
    int filas = 0;
    int claves = 0;
    double neta = 0;
};

} // namespace

// The ranking's statement: its exact lines for a company and for the group, the values bound
// for each period choice and range, each of them run on the sample statistics against figures
// read apart; and the ORDER BY clause of each ordering list.
class tst_ConsultaRankingVentas : public QObject
{
    Q_OBJECT

    QString m_archivo;
    // Opened in initTestCase and lent to each query as a plain pointer, so it must outlive them;
    // the queries are local to the methods that use them.
    std::unique_ptr<data::IBDatabase> m_db;

    // Runs the statement under test and reduces its rows to figures that do not depend on row
    // order. VENTANETA is a plain column for a company and the alias of a SUM for a group, so the
    // same reading code serves both.
    Cifras ejecutar(const SeleccionRanking &s)
    {
        data::IBQuery q;
        q.setDatabase(m_db.get());
        ConsultaRankingVentas(s).aplicar(q);
        q.open();
        Cifras r;
        QSet<QString> claves;
        for (q.first(); !q.eof(); q.next()) {
            ++r.filas;
            // The set counts a customer and month once however many rows carry it, which matches
            // the COUNT(DISTINCT ...) of the reference query.
            claves.insert(QStringLiteral("%1/%2/%3")
                              .arg(q.fieldByName(QStringLiteral("CODIGOCLIENTE"))->asString())
                              .arg(q.fieldByName(QStringLiteral("ANIO"))->asInteger())
                              .arg(q.fieldByName(QStringLiteral("MES"))->asInteger()));
            r.neta += q.fieldByName(QStringLiteral("VENTANETA"))->asFloat();
        }
        r.claves = int(claves.size());
        return r;
    }

    // Computes the same figures without going through the class under test. The condition is
    // appended as it stands after WHERE, so it must be complete, not empty, and written with the
    // table aliases declared in the query below.
    Cifras referencia(const QString &donde)
    {
        data::IBQuery q;
        q.setDatabase(m_db.get());
        // The distinct key packs three numbers into one: customer 3 in November 2023 gives 3000000
        // + 202300 + 11 = 3202311. Year and month together stay below 1000000 for four-digit
        // years, so two customers cannot share a key. The outer joins keep customers without a
        // group, type, zone or agent, which would otherwise drop out of the totals.
        q.setSql(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT E.IDCLIENTE * 1000000 + E.ANIO * 100 + E.MES), "
                                "SUM(E.VENTANETA) FROM ESTADISTICASCLIENTEMES E "
                                "JOIN CLIENTES C ON C.IDCLIENTES = E.IDCLIENTE "
                                "JOIN EMPRESAS EM ON EM.IDEMPRESAS = E.EMPRESA "
                                "LEFT JOIN GRUPOSCLIENTES G ON G.IDGRUPOSCLIENTES = C.GRUPOCLIENTES "
                                "LEFT JOIN TIPOSCLIENTES T ON T.IDTIPOSCLIENTES = C.TIPOCLIENTE "
                                "LEFT JOIN ZONAS Z ON Z.IDZONAS = C.ZONA "
                                "LEFT JOIN AGENTESVENTA A ON A.IDAGENTESVENTA = C.AGENTEVENTA WHERE ")
                 + donde);
        q.open();
        // Fields are read by position, in the order of the select list. With no matching rows the
        // SUM is NULL, and the comparison for empty choices needs it to read as 0.
        return {q.field(0)->asInteger(), q.field(1)->asInteger(), q.field(2)->asFloat()};
    }

private slots:
    void initTestCase()
    {
        // Works on a copy, so the seeding below leaves the template as it was.
        m_archivo = testdb::copyOfTemplate();
        {
            // The inner block limits the life of the seeding connection: the transaction and then
            // the attachment are destroyed at its end, before the shared connection is opened.
            fb::Attachment a;
            a.open(testdb::settingsFor(m_archivo, testdb::Road::Embedded));
            fb::Transaction tr(a, "siembra");
            tr.start();
            for (const char *sql : kSiembraEstadisticas)
                a.executeImmediate(tr, QString::fromUtf8(sql));
            // Commits all the seed statements together; the connection opened next can only see
            // committed rows.
            tr.commit();
        }
        m_db = testdb::openDatabase(m_archivo);
    }
    void cleanupTestCase() { m_db.reset(); }

    // Pins the statement line by line, so spacing, commas and the order of the columns all count.
    // A deliberate change to the query's text has to be repeated here.
    void lineas()
    {
        QStringList comunes = {
            "SELECT CLIENTES.CODIGO AS CODIGOCLIENTE, CLIENTES.NOMBRE AS NOMBRECLIENTE,",
            "   GRUPOSCLIENTES.CODIGO AS CODIGOGRUPO, GRUPOSCLIENTES.NOMBRE AS NOMBREGRUPO,",
            "   TIPOSCLIENTES.CODIGO AS CODIGOTIPO, TIPOSCLIENTES.NOMBRE AS NOMBRETIPO,",
            "   ZONAS.CODIGO AS CODIGOZONA, ZONAS.NOMBRE AS NOMBREZONA,",
            "   AGENTESVENTA.CODIGO AS CODIGOAGENTE, AGENTESVENTA.NOMBRE AS NOMBREAGENTE,",
            "   ESTADISTICASCLIENTEMES.IDCLIENTE AS IDCLIENTE,",
            "   ESTADISTICASCLIENTEMES.ANIO AS ANIO,",
            "   ESTADISTICASCLIENTEMES.MES AS MES,"};
        // The order matters, because both expected statements list the measures in this sequence.
        const QStringList medidas = {"VENTABRUTA", "VENTANETA", "COSTEVENTA", "DEVOLUCIONES", "DESCUENTOLINEAS",
                                     "BENEFICIOVENTA", "PORCENTAJEBENEFICIOVENTA", "PORTES", "GASTOS", "COMISIONES",
                                     "BENEFICIOPORTES", "DESCUENTOPP", "INCREMENTOFINANCIACION",
                                     "DESCUENTOCOMERCIAL", "IMPORTEIVA", "IMPORTERECARGO"};
        const QStringList fuente = {
            "FROM ESTADISTICASCLIENTEMES",
            "INNER JOIN CLIENTES ON (CLIENTES.IDCLIENTES = ESTADISTICASCLIENTEMES.IDCLIENTE)",
            "LEFT OUTER JOIN GRUPOSCLIENTES ON (CLIENTES.GRUPOCLIENTES = GRUPOSCLIENTES.IDGRUPOSCLIENTES)",
            "LEFT OUTER JOIN TIPOSCLIENTES ON (CLIENTES.TIPOCLIENTE = TIPOSCLIENTES.IDTIPOSCLIENTES)",
            "LEFT OUTER JOIN ZONAS ON (CLIENTES.ZONA = ZONAS.IDZONAS)",
            "LEFT OUTER JOIN AGENTESVENTA ON (CLIENTES.AGENTEVENTA = AGENTESVENTA.IDAGENTESVENTA)"};

        // For a company each measure ends in a comma, since the two ranking columns come after
        // them and close the select list.
        QStringList empresa = comunes;
        for (const QString &m : medidas)
            empresa << "   ESTADISTICASCLIENTEMES." + m + ",";
        empresa << "   ESTADISTICASCLIENTEMES.RANKING," << "   ESTADISTICASCLIENTEMES.RANKING_ANUAL";
        empresa << fuente << "WHERE (ESTADISTICASCLIENTEMES.EMPRESA = :ParEmpresa)"
                << "AND (ESTADISTICASCLIENTEMES.ANIO = :ParAnio)" << " ORDER BY Clientes.Codigo, "
                   "ESTADISTICASCLIENTEMES.ANIO, ESTADISTICASCLIENTEMES.MES";
        // With an empty ordering list the clause falls back to customer code, year and month, and
        // it forms the last line of the statement.
        SeleccionRanking s = base();
        s.OrderBy = PrepararOrderBy({}, true, false);
        QCOMPARE(ConsultaRankingVentas(s).lineas(), empresa);

        // For a group the ranking columns come first and the measures are summed, so the last
        // measure, IMPORTERECARGO, is the one without a comma. The group's yearly share is renamed
        // RANKING_ANUAL, so readers use one field name in both scopes.
        QStringList grupo = comunes;
        grupo << "   ESTADISTICASCLIENTEMES.RANKING,"
              << "   ESTADISTICASCLIENTEMES.RANKING_ANUAL_GRUPO AS RANKING_ANUAL,";
        for (const QString &m : medidas)
            grupo << "   SUM(ESTADISTICASCLIENTEMES." + m + ") AS " + m + (m == medidas.last() ? "" : ",");
        // The group number is a column of EMPRESAS, hence the additional join. Every selected
        // column that is not summed has to appear in GROUP BY, including both ranking columns.
        grupo << fuente << "INNER JOIN EMPRESAS ON (ESTADISTICASCLIENTEMES.EMPRESA = EMPRESAS.IDEMPRESAS)"
              << "WHERE (EMPRESAS.GRUPOEMPRESAS = :ParGrupoEmpresas)"
              << "AND (ESTADISTICASCLIENTEMES.ANIO = :ParAnio)"
              << "GROUP BY CLIENTES.CODIGO, CLIENTES.NOMBRE,"
              << "GRUPOSCLIENTES.CODIGO, GRUPOSCLIENTES.NOMBRE,"
              << "TIPOSCLIENTES.CODIGO, TIPOSCLIENTES.NOMBRE,"
              << "ZONAS.CODIGO, ZONAS.NOMBRE,"
              << "AGENTESVENTA.CODIGO, AGENTESVENTA.NOMBRE,"
              << "ESTADISTICASCLIENTEMES.IDCLIENTE,"
              << "ESTADISTICASCLIENTEMES.ANIO,"
              << "ESTADISTICASCLIENTEMES.MES,"
              << "ESTADISTICASCLIENTEMES.RANKING,"
              << "ESTADISTICASCLIENTEMES.RANKING_ANUAL_GRUPO";
        // No OrderBy is set here, so the expected lines end with the GROUP BY list and have no
        // ordering line.
        QCOMPARE(ConsultaRankingVentas(base(true)).lineas(), grupo);
        // Comparing whole maps also proves that ParEmpresa is not bound when consolidating.
        QCOMPARE(parametros(ConsultaRankingVentas(base(true))),
                 (Parametros{{"ParGrupoEmpresas", 1}, {"ParAnio", 2023}}));
    }

    void sobreLaBase_data()
    {
        // The full selection travels in the row, so the test body needs no knowledge of which case
        // it is running.
        QTest::addColumn<SeleccionRanking>("s");
        QTest::addColumn<QStringList>("extra");   // lines after the year or period
        QTest::addColumn<Parametros>("valores");  // values beyond the scope's
        QTest::addColumn<QString>("donde");       // the same rows read apart
        QTest::addColumn<bool>("vacio");

        // Builds a change for a month, quarter or half-year. The parameters are captured by value
        // because the returned function runs after this one has ended.
        auto periodo = [](int tipo, int indice, int anio = 2023) {
            return [=](SeleccionRanking &s) {
                s.Periodo.Anio = anio;
                s.Periodo.TodoElAnio = false;
                s.Periodo.Periodo = tipo;
                // The index counts from 0, and all three fields get it so that one helper serves
                // the three period types. Index 10 as a month is November, bound as 11; index 0 as
                // a quarter is January to March.
                s.Periodo.IndiceMes = s.Periodo.IndiceTrimestre = s.Periodo.IndiceSemestre = indice;
            };
        };
        auto especificar = [](QDate desde, QDate hasta) {
            return [=](SeleccionRanking &s) {
                // A year outside the expected values: if it were used, ParAnio would turn up among
                // the bound values and the comparison would fail.
                s.Periodo.Anio = 1999; // not used with two dates
                s.Periodo.TodoElAnio = false;
                s.Periodo.Periodo = PeriodoEstadisticas::Especificar;
                s.FechaDesde = desde;
                s.FechaHasta = hasta;
            };
        };
        // The months of a quarter or half-year are written into the text as numbers, while a
        // single month is bound as ParMes.
        const QString mes = QStringLiteral("AND (ESTADISTICASCLIENTEMES.MES BETWEEN %1 AND %2)");
        // Each case is registered twice, for the company and for the group, with a suffix that
        // keeps the row names distinct.
        for (bool g : {false, true}) {
            const QString ambito = g ? QStringLiteral("EM.GRUPOEMPRESAS = 1") : QStringLiteral("E.EMPRESA = 1");
            const char *sufijo = g ? " (grupo)" : " (empresa)";
            // Adds one row and puts the scope in front of the reference condition, so callers give
            // only the part that differs. The flag vacio marks choices that must find no rows at
            // all.
            auto fila = [&](const char *nombre, const std::function<void(SeleccionRanking &)> &cambio,
                            const QStringList &extra, const Parametros &valores, const QString &donde,
                            bool vacio = false) {
                QTest::newRow(qPrintable(QString::fromUtf8(nombre) + QLatin1String(sufijo)))
                    << con(cambio, g) << extra << valores << ambito + QStringLiteral(" AND ") + donde << vacio;
            };
            fila("todo el año 2023", [](SeleccionRanking &) {}, {}, {{"ParAnio", 2023}}, "E.ANIO = 2023");
            fila("todo el año 2024", [](SeleccionRanking &s) { s.Periodo.Anio = 2024; }, {}, {{"ParAnio", 2024}},
                 "E.ANIO = 2024");
            fila("mes de noviembre", periodo(PeriodoEstadisticas::Mes, 10),
                 {"AND (ESTADISTICASCLIENTEMES.MES = :ParMes)"}, {{"ParAnio", 2023}, {"ParMes", 11}},
                 "E.ANIO = 2023 AND E.MES = 11");
            // Quarter t covers months t * 3 + 1 to t * 3 + 3, so t = 2 gives 7 to 9. The flag is
            // true for the first three quarters of the company but only for the first two of the
            // group; a change in the sample's months has to be reflected here.
            for (int t = 0; t < 4; ++t)
                fila(qPrintable(QStringLiteral("trimestre %1").arg(t + 1)), periodo(PeriodoEstadisticas::Trimestre, t),
                     {mes.arg(t * 3 + 1).arg(t * 3 + 3)}, {{"ParAnio", 2023}},
                     QStringLiteral("E.ANIO = 2023 AND E.MES BETWEEN %1 AND %2").arg(t * 3 + 1).arg(t * 3 + 3),
                     // company 3's rows of September fill the group's third quarter
                     t < 3 && !(g && t == 2));
            fila("primer trimestre de 2024", periodo(PeriodoEstadisticas::Trimestre, 0, 2024), {mes.arg(1).arg(3)},
                 {{"ParAnio", 2024}}, "E.ANIO = 2024 AND E.MES BETWEEN 1 AND 3");
            // Half-year h covers months h * 6 + 1 to h * 6 + 6: 1 to 6, then 7 to 12. The first
            // one is expected to be empty in both scopes.
            for (int h = 0; h < 2; ++h)
                fila(qPrintable(QStringLiteral("semestre %1").arg(h + 1)), periodo(PeriodoEstadisticas::Semestre, h),
                     {mes.arg(h * 6 + 1).arg(h * 6 + 6)}, {{"ParAnio", 2023}},
                     QStringLiteral("E.ANIO = 2023 AND E.MES BETWEEN %1 AND %2").arg(h * 6 + 1).arg(h * 6 + 6),
                     h == 0);
            // Two dates replace the single year line with separate ranges for months and years.
            const QStringList dosFechas = {"AND (ESTADISTICASCLIENTEMES.MES BETWEEN :ParMesDesde AND :ParMesHasta)",
                                           "AND (ESTADISTICASCLIENTEMES.ANIO BETWEEN :ParAnioDesde AND :ParAnioHasta)"};
            // The days play no part: 15 November and 20 December bind just months 11 and 12.
            fila("especificar noviembre y diciembre", especificar(QDate(2023, 11, 15), QDate(2023, 12, 20)), dosFechas,
                 {{"ParMesDesde", 11}, {"ParMesHasta", 12}, {"ParAnioDesde", 2023}, {"ParAnioHasta", 2023}},
                 "E.MES BETWEEN 11 AND 12 AND E.ANIO = 2023");
            // Because month and year are compared separately, months 1 to 11 are taken in both
            // years and December 2023 is left out.
            fila("especificar dos años sin diciembre", especificar(QDate(2023, 1, 1), QDate(2024, 11, 30)), dosFechas,
                 {{"ParMesDesde", 1}, {"ParMesHasta", 11}, {"ParAnioDesde", 2023}, {"ParAnioHasta", 2024}},
                 "E.ANIO BETWEEN 2023 AND 2024 AND E.MES <= 11");
            // The bounds are bound as given, 10 and 1; BETWEEN 10 AND 1 matches no month, so this
            // row expects no results.
            fila("especificar hasta un mes menor", especificar(QDate(2023, 10, 1), QDate(2024, 1, 31)), dosFechas,
                 {{"ParMesDesde", 10}, {"ParMesHasta", 1}, {"ParAnioDesde", 2023}, {"ParAnioHasta", 2024}},
                 "E.MES BETWEEN 10 AND 1", true);

            // Registers a code range for one entity. The pointers to members choose which pair of
            // fields to fill, and the parameter name gets the endings Desde and Hasta: ParCliente
            // yields :ParClienteDesde and :ParClienteHasta. The column is named twice because the
            // statement uses full table names and the reference query uses aliases.
            auto rango = [&](const char *nombre, Entidad e, QString RangosSeleccion::*desde,
                             QString RangosSeleccion::*hasta, const char *d, const char *h, const char *columna,
                             const char *parametro, const char *columnaReferencia) {
                const QString p = QLatin1String(parametro);
                fila(nombre,
                     [=](SeleccionRanking &s) {
                         // Filling the two fields is not enough; the range counts only once its
                         // entity is listed in Aplicados.
                         s.Aplicados << e;
                         s.*desde = QLatin1String(d);
                         s.*hasta = QLatin1String(h);
                     },
                     {QStringLiteral("AND (%1 BETWEEN :%2Desde AND :%2Hasta)").arg(QLatin1String(columna), p)},
                     {{"ParAnio", 2023}, {p + "Desde", QLatin1String(d)}, {p + "Hasta", QLatin1String(h)}},
                     QStringLiteral("E.ANIO = 2023 AND %1 BETWEEN '%2' AND '%3'")
                         .arg(QLatin1String(columnaReferencia), QLatin1String(d), QLatin1String(h)));
            };
            // Codes are compared as text, so the bounds keep their leading zeros.
            rango("un cliente", Entidad::Clientes, &RangosSeleccion::ClienteDesde, &RangosSeleccion::ClienteHasta,
                  "0000001", "0000001", "CLIENTES.CODIGO", "ParCliente", "C.CODIGO");
            rango("clientes 2 a 4", Entidad::Clientes, &RangosSeleccion::ClienteDesde, &RangosSeleccion::ClienteHasta,
                  "0000002", "0000004", "CLIENTES.CODIGO", "ParCliente", "C.CODIGO");
            rango("un grupo", Entidad::GruposClientes, &RangosSeleccion::GrupoClienteDesde,
                  &RangosSeleccion::GrupoClienteHasta, "01", "01", "GRUPOSCLIENTES.CODIGO", "ParGrupoCliente",
                  "G.CODIGO");
            rango("tipos 2 y 3", Entidad::TiposClientes, &RangosSeleccion::TipoClienteDesde,
                  &RangosSeleccion::TipoClienteHasta, "02", "03", "TIPOSCLIENTES.CODIGO", "ParTipoCliente", "T.CODIGO");
            rango("una zona", Entidad::Zonas, &RangosSeleccion::ZonaDesde, &RangosSeleccion::ZonaHasta, "01", "01",
                  "ZONAS.CODIGO", "ParZona", "Z.CODIGO");
            rango("agentes 1 y 2", Entidad::Agentes, &RangosSeleccion::AgenteDesde, &RangosSeleccion::AgenteHasta,
                  "01", "02", "AGENTESVENTA.CODIGO", "ParAgente", "A.CODIGO");
            // A range whose "Todos" box is ticked is not applied, whatever its edits hold.
            fila("cliente con Todos", [](SeleccionRanking &s) { s.ClienteDesde = s.ClienteHasta = "0000001"; }, {},
                 {{"ParAnio", 2023}}, "E.ANIO = 2023");
        }
    }

    // Checks one selection at three levels: the condition lines, the bound values, and the figures
    // read from the database.
    void sobreLaBase()
    {
        QFETCH(SeleccionRanking, s);
        QFETCH(QStringList, extra);
        QFETCH(Parametros, valores);
        QFETCH(QString, donde);
        QFETCH(bool, vacio);
        const ConsultaLineas c = ConsultaRankingVentas(s);
        // The lines after the scope: the ranges, then the year or the period.
        const QStringList &l = c.lineas();
        // Finds the scope line, the first to start with WHERE. It must lie above index 0, since
        // the select list comes before it; -1 means it was not found.
        int ambito = -1;
        for (int i = 0; i < l.size() && ambito < 0; ++i)
            if (l[i].startsWith(QLatin1String("WHERE ")))
                ambito = i;
        QVERIFY(ambito > 0);
        // Takes the expected lines plus room for two more, then removes the fixed year line, whose
        // position therefore does not matter. The year range of two dates has a different text and
        // stays in.
        QStringList tras = l.mid(ambito + 1, extra.size() + 2);
        tras.removeAll(QStringLiteral("AND (ESTADISTICASCLIENTEMES.ANIO = :ParAnio)"));
        // In a group the window can reach into the GROUP BY lines, so lines at the end that are
        // not conditions are dropped. For one customer range, the window of three holds the range,
        // the year and the first GROUP BY line, and only the range remains.
        if (s.Consolidar)
            while (!tras.isEmpty() && !tras.last().startsWith(QLatin1String("AND ")))
                tras.removeLast();
        QCOMPARE(tras.mid(0, extra.size()), extra);
        // Each row lists only its own values; the scope's is added here, and an unexpected extra
        // parameter makes the comparison fail.
        Parametros esperados = valores;
        if (s.Consolidar)
            esperados.insert(QStringLiteral("ParGrupoEmpresas"), 1);
        else
            esperados.insert(QStringLiteral("ParEmpresa"), 1);
        QCOMPARE(parametros(c), esperados);

        const Cifras r = ejecutar(s);
        const Cifras ref = referencia(donde);
        // Distinct keys are comparable in both scopes, unlike row counts.
        QCOMPARE(r.claves, ref.claves);
        // The sums are floating point and may be added up in a different order, so they are
        // compared to within half a hundredth.
        QVERIFY(qAbs(r.neta - ref.neta) < 0.005);
        // Holds for a company only, where the statement does not group and returns one row for
        // each statistics row.
        if (!s.Consolidar)
            QCOMPARE(r.filas, ref.filas);
        // The condition matters: an empty choice reads nothing, the others fewer rows than both
        // years of the scope.
        const Cifras todo = referencia(s.Consolidar ? QStringLiteral("EM.GRUPOEMPRESAS = 1") : QStringLiteral("E.EMPRESA = 1"));
        if (vacio)
            QCOMPARE(r.claves, 0);
        else
            QVERIFY2(r.claves > 0 && r.claves < todo.claves, qPrintable(QString::number(r.claves)));
    }

    void orderBy_data()
    {
        // The names are the captions of the ordering fields, and the expected clauses include
        // their exact spacing, such as the two spaces before DESC after the yearly share.
        QTest::addColumn<QStringList>("orden");
        QTest::addColumn<bool>("desc");
        QTest::addColumn<bool>("consolidar");
        QTest::addColumn<QString>("clausula");
        // Year and month follow directly after a customer column, ahead of later fields, and carry
        // no direction of their own.
        const QString am = QStringLiteral(", ESTADISTICASCLIENTEMES.ANIO, ESTADISTICASCLIENTEMES.MES");
        // With nothing chosen the direction is ignored: the fallback clause has neither ASC nor
        // DESC.
        QTest::newRow("vacía") << QStringList() << true << false << " ORDER BY Clientes.Codigo" + am;
        QTest::newRow("vacía asc") << QStringList() << false << true << " ORDER BY Clientes.Codigo" + am;
        QTest::newRow("agente") << OrdenPorAgrupacion(0) << true << false
                                << "ORDER BY ESTADISTICASCLIENTEMES.RANKING_ANUAL  DESC ,AgentesVenta.Codigo DESC "
                                   ",Clientes.Codigo DESC " + am;
        QTest::newRow("zona") << OrdenPorAgrupacion(1) << true << false
                              << "ORDER BY ESTADISTICASCLIENTEMES.RANKING_ANUAL  DESC ,Zonas.Codigo DESC "
                                 ",Clientes.Codigo DESC " + am;
        // When consolidating, the share is ordered by RANKING_ANUAL_GRUPO, which is in the GROUP
        // BY list; the company's RANKING_ANUAL is not, so the group statement could not order by
        // it.
        QTest::newRow("grupo consolidado") << OrdenPorAgrupacion(2) << true << true
                                           << "ORDER BY ESTADISTICASCLIENTEMES.RANKING_ANUAL_GRUPO  DESC "
                                              ",GruposClientes.Codigo DESC ,Clientes.Codigo DESC " + am;
        QTest::newRow("tipo asc") << OrdenPorAgrupacion(3) << false << false
                                  << "ORDER BY ESTADISTICASCLIENTEMES.RANKING_ANUAL  ASC ,TiposClientes.Codigo ASC "
                                     ",Clientes.Codigo ASC " + am;
        // A list without a customer field gets the customer code added at the end, followed by
        // year and month.
        QTest::newRow("sin cliente") << QStringList{"Nombre Zona", "Cod Agente Cliente"} << true << false
                                     << "ORDER BY Zonas.Nombre DESC ,AgentesVenta.Codigo DESC ,Clientes.Codigo DESC "
                                        + am;
        // The customer's name is enough to avoid adding the code, and the group name comes after
        // year and month.
        QTest::newRow("nombre cliente") << QStringList{"Nombre Cliente", "Nombre Grupo Cliente"} << false << false
                                        << "ORDER BY Clientes.Nombre ASC " + am + ",GruposClientes.Nombre ASC ";
        // "Total Ventas" contributes no column. Alone it leaves just the customer code, this time
        // with the chosen direction; the next row shows it being skipped beside another field.
        QTest::newRow("solo total ventas") << QStringList{"Total Ventas"} << true << false
                                           << " ORDER BY Clientes.Codigo DESC " + am;
        QTest::newRow("total ventas y tipo") << QStringList{"Total Ventas", "Nombre Tipo Cliente"} << true << true
                                             << "ORDER BY TiposClientes.Nombre DESC ,Clientes.Codigo DESC " + am;
        // Both customer fields are present, so year and month appear twice, once after each.
        QTest::newRow("todas") << CamposOrdenacionRanking() << false << false
                               << "ORDER BY AgentesVenta.Codigo ASC ,Clientes.Codigo ASC " + am
                                      + ",GruposClientes.Codigo ASC ,TiposClientes.Codigo ASC ,Zonas.Codigo ASC "
                                        ",ESTADISTICASCLIENTEMES.RANKING_ANUAL  ASC ,AgentesVenta.Nombre ASC "
                                        ",Clientes.Nombre ASC " + am
                                      + ",GruposClientes.Nombre ASC ,TiposClientes.Nombre ASC ,Zonas.Nombre ASC ";
    }

    void orderBy()
    {
        QFETCH(QStringList, orden);
        QFETCH(bool, desc);
        QFETCH(bool, consolidar);
        QFETCH(QString, clausula);
        // The text is checked first; the expected clause is then run, so a clause that matches but
        // is not valid SQL would still be caught.
        QCOMPARE(PrepararOrderBy(orden, desc, consolidar), clausula);
        // Every clause runs, and keeps the rows of one customer and year together.
        SeleccionRanking s = base(consolidar);
        s.Periodo.Anio = 2023;
        s.OrderBy = clausula;
        data::IBQuery q;
        q.setDatabase(m_db.get());
        ConsultaRankingVentas(s).aplicar(q);
        q.open();
        // Holds the customer and year keys whose run of rows has ended. Meeting one again means
        // its rows were split: the sequence A, A, B, A fails at the last A. Ordering by name
        // relies on the sample's customers having different names, since two with the same name
        // could alternate by month.
        QSet<QString> cerrados;
        QString actual;
        for (q.first(); !q.eof(); q.next()) {
            const QString clave = q.fieldByName(QStringLiteral("CODIGOCLIENTE"))->asString() + QLatin1Char('/')
                                  + q.fieldByName(QStringLiteral("ANIO"))->asString();
            if (clave != actual) {
                QVERIFY2(!cerrados.contains(clave), qPrintable(clave));
                if (!actual.isEmpty())
                    cerrados.insert(actual);
                actual = clave;
            }
        }
        // A key always contains a slash, so an empty one here means that the query returned no
        // rows and nothing was checked.
        QVERIFY(!actual.isEmpty());
    }

    // "Mayor % Ventas" orders the rows by the yearly share, per company and within the group.
    void mayorPorcentaje_data()
    {
        QTest::addColumn<bool>("consolidar");
        QTest::addColumn<bool>("desc");
        QTest::newRow("empresa desc") << false << true;
        QTest::newRow("empresa asc") << false << false;
        QTest::newRow("grupo desc") << true << true;
        QTest::newRow("grupo asc") << true << false;
    }
    void mayorPorcentaje()
    {
        QFETCH(bool, consolidar);
        QFETCH(bool, desc);
        SeleccionRanking s = base(consolidar);
        // The customer code only settles ties between equal shares, so it cannot disturb the order
        // being checked.
        s.OrderBy = PrepararOrderBy({QStringLiteral("Mayor % Ventas"), QStringLiteral("Cod Cliente")}, desc, consolidar);
        data::IBQuery q;
        q.setDatabase(m_db.get());
        ConsultaRankingVentas(s).aplicar(q);
        q.open();
        QList<double> cuotas;
        // The field has this name in both scopes, thanks to the alias in the group statement.
        for (q.first(); !q.eof(); q.next())
            cuotas << q.fieldByName(QStringLiteral("RANKING_ANUAL"))->asFloat();
        // Together with the last check, this keeps the comparison meaningful: with too few rows,
        // or with all shares equal, any order would pass.
        QVERIFY(cuotas.size() > 2);
        // Sorting a copy of the same values gives the expected order without fixing sample figures
        // here, and repeated values do no harm.
        QList<double> ordenadas = cuotas;
        std::sort(ordenadas.begin(), ordenadas.end());
        if (desc)
            std::reverse(ordenadas.begin(), ordenadas.end());
        QCOMPARE(cuotas, ordenadas);
        QVERIFY(cuotas.first() != cuotas.last());
    }
};

// Runs the tests with a core application and no graphical interface. The include after it brings
// in the generated meta-object code, needed because the Q_OBJECT class is defined in a source
// file.
QTEST_GUILESS_MAIN(tst_ConsultaRankingVentas)
#include "tst_consultarankingventas.moc"
