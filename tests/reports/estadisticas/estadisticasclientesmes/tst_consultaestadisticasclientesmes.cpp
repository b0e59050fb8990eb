/*
 * Checks the customer sales by month statement twice over: as text with its bound values, and by
 * running it on a seeded copy of the template database. A selection built by the helpers goes
 * through ConsultaEstadisticasClientesMes, and the rows it returns are folded into a few figures
 * that are compared with those of a plain SQL query written apart. Ordering clauses are compared
 * as text, then run to see how the rows come out. The database opened in initTestCase serves the
 * later tests, which only read from it, so the seeding must be finished and committed before they
 * start.
 */
#include "platform/firebird/attachment.h"
#include "platform/firebird/transaction.h"
#include "platform/sqldata/ibdatabase.h"
#include "platform/sqldata/ibquery.h"
#include "reports/estadisticas/estadisticasclientesmes/ordenacionestadisticasclientesmes.h"
#include "reports/estadisticas/comun/consultarankingventas.h"
#include "tests/reports/estadisticas/comun/siembraestadisticas.h"
#include "tests/support/testdatabase.h"

#include <QSet>
#include <QTest>

#include <functional>
#include <memory>

using Parametros = QVariantMap;
// The data-driven tests carry a selection as a column value, which needs a metatype. The macro has
// to stand at global scope, so it cannot move into the unnamed namespace below. Parametros needs
// none, because QVariantMap is already known to Qt.
Q_DECLARE_METATYPE(SeleccionClientesMes)

namespace {

// Company and group are both filled in, so Consolidar alone decides which of the two the statement
// should bind. No range is applied and OrderBy is left for the caller to set.
SeleccionClientesMes base(bool consolidar = false, int desde = 2023, int hasta = 2024)
{
    SeleccionClientesMes s;
    s.AnioDesde = desde;
    s.AnioHasta = hasta;
    s.Consolidar = consolidar;
    s.Empresa = 1;
    s.GrupoEmpresas = 1;
    return s;
}

// Puts the bound values into a map, so comparisons do not depend on the order in which the
// statement lists them. A name bound twice would show only its last value.
Parametros parametros(const ConsultaLineas &c)
{
    Parametros p;
    for (const auto &[n, v] : c.parametros())
        p.insert(n, v);
    return p;
}

// Figures of a result: rows, distinct customer/year/month keys, the net sales and VAT, the
// summed shares.
struct Cifras
{
    // The order of these members matters: referencia fills the struct by position from the columns
    // of its SELECT, so a member moved here must be moved there too.
    int filas = 0;
    // Lower than filas when several companies have a row for the same customer, year and month.
    int claves = 0;
    double neta = 0;
    double iva = 0;
    double ranking = 0;
    double rankingAnual = 0;
};

// Ends the default ordering and follows the customer code in the others. Firebird ignores the case
// of these unquoted names, but the tests compare the text exactly, so the capitals count.
const char *const kAnioMes = "EstadisticasClienteMes.Anio, EstadisticasClienteMes.Mes";

} // namespace

// The customer sales by month's statement: its exact lines for a company and for the group, the
// years and ranges bound and run on the sample statistics against figures read apart; and the
// ORDER BY clause of each ordering list, each run.
class tst_ConsultaEstadisticasClientesMes : public QObject
{
    Q_OBJECT

    QString m_archivo;
    // Queries take the raw pointer, so none may outlive this object; each one here is a local of
    // the function that runs it.
    std::unique_ptr<data::IBDatabase> m_db;

    // Runs the statement exactly as the selection builds it and adds up its rows on the client. A
    // key reads like "0000001/2023/3"; the set keeps it once however many rows carry it, while
    // filas counts each row.
    Cifras ejecutar(const SeleccionClientesMes &s)
    {
        data::IBQuery q;
        q.setDatabase(m_db.get());
        ConsultaEstadisticasClientesMes(s).aplicar(q);
        q.open();
        Cifras r;
        QSet<QString> claves;
        for (q.first(); !q.eof(); q.next()) {
            ++r.filas;
            claves.insert(QStringLiteral("%1/%2/%3")
                              .arg(q.fieldByName(QStringLiteral("CODIGOCLIENTE"))->asString())
                              .arg(q.fieldByName(QStringLiteral("ANIO"))->asInteger())
                              .arg(q.fieldByName(QStringLiteral("MES"))->asInteger()));
            r.neta += q.fieldByName(QStringLiteral("VENTANETA"))->asFloat();
            r.iva += q.fieldByName(QStringLiteral("IMPORTEIVA"))->asFloat();
            r.ranking += q.fieldByName(QStringLiteral("RANKING"))->asFloat();
            r.rankingAnual += q.fieldByName(QStringLiteral("RANKING_ANUAL"))->asFloat();
        }
        r.claves = int(claves.size());
        return r;
    }

    // The same figures read apart; `grupo` sums the group's share of the year.
    Cifras referencia(const QString &donde, bool grupo)
    {
        // The distinct key packs three numbers into one: customer 3 in March 2023 gives 3000000 +
        // 202300 + 3 = 3202303. Year and month stay below 1000000 for four-digit years, so two
        // different keys cannot meet. The condition in `donde` must use the aliases of this query:
        // E, C, EM, G, T, Z and A.
        data::IBQuery q;
        q.setDatabase(m_db.get());
        q.setSql(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT E.IDCLIENTE * 1000000 + E.ANIO * 100 + E.MES), "
                                "SUM(E.VENTANETA), SUM(E.IMPORTEIVA), SUM(E.RANKING), SUM(E.%1) "
                                "FROM ESTADISTICASCLIENTEMES E "
                                "JOIN CLIENTES C ON C.IDCLIENTES = E.IDCLIENTE "
                                "JOIN EMPRESAS EM ON EM.IDEMPRESAS = E.EMPRESA "
                                "LEFT JOIN GRUPOSCLIENTES G ON G.IDGRUPOSCLIENTES = C.GRUPOCLIENTES "
                                "LEFT JOIN TIPOSCLIENTES T ON T.IDTIPOSCLIENTES = C.TIPOCLIENTE "
                                "LEFT JOIN ZONAS Z ON Z.IDZONAS = C.ZONA "
                                "LEFT JOIN AGENTESVENTA A ON A.IDAGENTESVENTA = C.AGENTEVENTA WHERE ")
                     .arg(grupo ? QStringLiteral("RANKING_ANUAL_GRUPO") : QStringLiteral("RANKING_ANUAL"))
                 + donde);
        // An aggregate without GROUP BY gives one row even when nothing matches. Its sums are then
        // null, and the empty case relies on asFloat reading them as 0.
        q.open();
        return {q.field(0)->asInteger(), q.field(1)->asInteger(), q.field(2)->asFloat(),
                q.field(3)->asFloat(),   q.field(4)->asFloat(),   q.field(5)->asFloat()};
    }

private slots:
    // Works on a copy of the template, so the seeding does not touch the original. QtTest calls
    // this once before the other tests.
    void initTestCase()
    {
        m_archivo = testdb::copyOfTemplate();
        {
            // The inner block ends the seeding connection before the tests' own one is opened. The
            // transaction is declared after the attachment it uses, and so is destroyed before it.
            fb::Attachment a;
            a.open(testdb::settingsFor(m_archivo, testdb::Road::Embedded));
            fb::Transaction tr(a, "siembra");
            tr.start();
            // The statements run in the order of the array and in a single transaction, so later
            // ones can build on rows inserted by earlier ones.
            for (const char *sql : kSiembraEstadisticas)
                a.executeImmediate(tr, QString::fromUtf8(sql));
            // Without the commit, the connection opened below would not see the sample rows.
            tr.commit();
        }
        m_db = testdb::openDatabase(m_archivo);
    }
    // Releases the database when the last test has run, rather than when the test object is
    // destroyed.
    void cleanupTestCase() { m_db.reset(); }

    // Builds the expected statement from shared pieces, so that what is written separately is just
    // what differs between a company and a group. The comparison is exact: leading spaces, commas,
    // capitals and the order of the lines all count.
    void lineas()
    {
        const QStringList comunes = {
            "SELECT CLIENTES.CODIGO AS CODIGOCLIENTE, CLIENTES.NOMBRE AS NOMBRECLIENTE,",
            "   GRUPOSCLIENTES.CODIGO AS CODIGOGRUPO, GRUPOSCLIENTES.NOMBRE AS NOMBREGRUPO,",
            "   TIPOSCLIENTES.CODIGO AS CODIGOTIPO, TIPOSCLIENTES.NOMBRE AS NOMBRETIPO,",
            "   ZONAS.CODIGO AS CODIGOZONA, ZONAS.NOMBRE AS NOMBREZONA,",
            "   AGENTESVENTA.CODIGO AS CODIGOAGENTE, AGENTESVENTA.NOMBRE AS NOMBREAGENTE,",
            "   ESTADISTICASCLIENTEMES.IDCLIENTE AS IDCLIENTE,",
            "   ESTADISTICASCLIENTEMES.ANIO AS ANIO,",
            "   ESTADISTICASCLIENTEMES.MES AS MES,"};
        // Both forms list these columns in this order; a company reads them as they are, a group
        // sums each one under its own name.
        const QStringList medidas = {"VENTABRUTA", "VENTANETA", "COSTEVENTA", "DEVOLUCIONES", "DESCUENTOLINEAS",
                                     "BENEFICIOVENTA", "PORCENTAJEBENEFICIOVENTA", "PORTES", "GASTOS", "COMISIONES",
                                     "BENEFICIOPORTES", "DESCUENTOPP", "INCREMENTOFINANCIACION",
                                     "DESCUENTOCOMERCIAL", "IMPORTEIVA", "IMPORTERECARGO"};
        const QStringList fuente = {
            "FROM ESTADISTICASCLIENTEMES",
            "INNER JOIN CLIENTES ON (CLIENTES.IDCLIENTES = ESTADISTICASCLIENTEMES.IDCLIENTE)",
            "LEFT OUTER JOIN GRUPOSCLIENTES ON (GRUPOSCLIENTES.IDGRUPOSCLIENTES = CLIENTES.GRUPOCLIENTES)",
            "LEFT OUTER JOIN TIPOSCLIENTES ON (TIPOSCLIENTES.IDTIPOSCLIENTES = CLIENTES.TIPOCLIENTE)",
            "LEFT OUTER JOIN ZONAS ON (ZONAS.IDZONAS = CLIENTES.ZONA)",
            "LEFT OUTER JOIN AGENTESVENTA ON (AGENTESVENTA.IDAGENTESVENTA = CLIENTES.AGENTEVENTA)"};
        // The default clause begins with a space and is written "Order by", unlike the "ORDER BY"
        // of the explicit orderings, and it is expected as the last line.
        const QString orden = QStringLiteral(" Order by Clientes.Codigo, ") + QLatin1String(kAnioMes);

        QStringList empresa = comunes;
        for (const QString &m : medidas)
            empresa << "   ESTADISTICASCLIENTEMES." + m + ",";
        // The two shares are kept out of the measures because the last one takes no comma and the
        // group reads its yearly share from another column.
        empresa << "   ESTADISTICASCLIENTEMES.RANKING," << "   ESTADISTICASCLIENTEMES.RANKING_ANUAL";
        empresa << fuente << "WHERE (ESTADISTICASCLIENTEMES.EMPRESA = :ParEmpresa)"
                << "AND (ESTADISTICASCLIENTEMES.ANIO BETWEEN :ParAnioDesde AND :ParAnioHasta)" << orden;
        // The empty ordering list yields the default clause. The same selection is used again
        // below for the group, so both forms end in the same line.
        SeleccionClientesMes s = base();
        s.OrderBy = PrepararOrderByClientesMes({}, false);
        QCOMPARE(ConsultaEstadisticasClientesMes(s).lineas(), empresa);
        // Only the scope in use is bound: the selection also holds a group, but no
        // ParGrupoEmpresas may appear here.
        QCOMPARE(parametros(ConsultaEstadisticasClientesMes(s)),
                 (Parametros{{"ParEmpresa", 1}, {"ParAnioDesde", 2023}, {"ParAnioHasta", 2024}}));

        QStringList grupo = comunes;
        for (const QString &m : medidas)
            grupo << "   SUM(ESTADISTICASCLIENTEMES." + m + ") AS " + m + ",";
        // The group's yearly share comes from RANKING_ANUAL_GRUPO but is returned as
        // RANKING_ANUAL, so code that reads the rows uses the same field name in both forms.
        grupo << "   SUM(ESTADISTICASCLIENTEMES.RANKING) as RANKING,"
              << "   SUM(ESTADISTICASCLIENTEMES.RANKING_ANUAL_GRUPO) AS RANKING_ANUAL";
        // The outer join still drops rows without a company, since the WHERE condition on EMPRESAS
        // is not true for nulls. GROUP BY repeats the thirteen selected columns that are not
        // summed, as Firebird requires; a column added to the common lines must be added here too.
        grupo << fuente << "LEFT OUTER JOIN EMPRESAS ON (ESTADISTICASCLIENTEMES.EMPRESA = EMPRESAS.IDEMPRESAS)"
              << "WHERE (EMPRESAS.GRUPOEMPRESAS = :ParGrupoEmpresas)"
              << "AND (ESTADISTICASCLIENTEMES.ANIO BETWEEN :ParAnioDesde AND :ParAnioHasta)"
              << "GROUP BY CLIENTES.CODIGO,"
              << "CLIENTES.NOMBRE,"
              << "GRUPOSCLIENTES.CODIGO,"
              << "GRUPOSCLIENTES.NOMBRE,"
              << "TIPOSCLIENTES.CODIGO,"
              << "TIPOSCLIENTES.NOMBRE,"
              << "ZONAS.CODIGO,"
              << "ZONAS.NOMBRE,"
              << "AGENTESVENTA.CODIGO,"
              << "AGENTESVENTA.NOMBRE,"
              << "ESTADISTICASCLIENTEMES.IDCLIENTE,"
              << "ESTADISTICASCLIENTEMES.ANIO,"
              << "ESTADISTICASCLIENTEMES.MES" << orden;
        s.Consolidar = true;
        QCOMPARE(ConsultaEstadisticasClientesMes(s).lineas(), grupo);
        QCOMPARE(parametros(ConsultaEstadisticasClientesMes(s)),
                 (Parametros{{"ParGrupoEmpresas", 1}, {"ParAnioDesde", 2023}, {"ParAnioHasta", 2024}}));
    }

    // Each case states one restriction twice: as the selection with the lines and values it should
    // produce, and as a plain condition for referencia. Twelve cases are built for the company and
    // the same twelve for the group.
    void sobreLaBase_data()
    {
        QTest::addColumn<SeleccionClientesMes>("s");
        QTest::addColumn<QStringList>("extra");  // the range lines after the years
        QTest::addColumn<Parametros>("valores"); // values beyond the scope's and the years'
        QTest::addColumn<QString>("donde");      // the same rows read apart
        QTest::addColumn<bool>("vacio");

        for (bool g : {false, true}) {
            const QString ambito = g ? QStringLiteral("EM.GRUPOEMPRESAS = 1") : QStringLiteral("E.EMPRESA = 1");
            const char *sufijo = g ? " (grupo)" : " (empresa)";
            // Starts from a fresh base selection, lets `cambio` alter it and puts the scope in
            // front of the reference condition. The suffix keeps the row names of the two scopes
            // apart.
            auto fila = [&](const char *nombre, const std::function<void(SeleccionClientesMes &)> &cambio,
                            const QStringList &extra, const Parametros &valores, const QString &donde,
                            bool vacio = false) {
                SeleccionClientesMes s = base(g);
                cambio(s);
                QTest::newRow(qPrintable(QString::fromUtf8(nombre) + QLatin1String(sufijo)))
                    << s << extra << valores << ambito + QStringLiteral(" AND ") + donde << vacio;
            };
            // Captures by value, because the returned function is called after the parameters d
            // and h are gone.
            auto anios = [](int d, int h) {
                return [=](SeleccionClientesMes &s) {
                    s.AnioDesde = d;
                    s.AnioHasta = h;
                };
            };
            fila("2023 y 2024", anios(2023, 2024), {}, {}, "E.ANIO BETWEEN 2023 AND 2024");
            fila("solo 2023", anios(2023, 2023), {}, {}, "E.ANIO = 2023");
            fila("solo 2024", anios(2024, 2024), {}, {}, "E.ANIO = 2024");
            // The statement stops at 2030 while the reference has no upper end, so the two agree
            // as long as the sample has no later year.
            fila("desde 2024", anios(2024, 2030), {}, {}, "E.ANIO >= 2024");
            // Reversed years are expected to be bound as given, not swapped. BETWEEN 2024 AND 2023
            // matches nothing, hence the final true for an empty result.
            fila("años al revés", anios(2024, 2023), {}, {}, "E.ANIO BETWEEN 2024 AND 2023", true);

            // Makes a range case from pointers to the two limits of the selection. For "un
            // cliente" the expected line is "AND (CLIENTES.CODIGO BETWEEN :ParClienteDesde AND
            // :ParClienteHasta)", with both values "0000001".
            auto rango = [&](const char *nombre, Entidad e, QString RangosSeleccion::*desde,
                             QString RangosSeleccion::*hasta, const char *d, const char *h, const char *columna,
                             const char *parametro, const char *columnaReferencia) {
                const QString p = QLatin1String(parametro);
                fila(nombre,
                     [=](SeleccionClientesMes &s) {
                         // Listing the entity in Aplicados is what turns its range on; limits
                         // without it are expected to be ignored, as the last case of the loop
                         // checks.
                         s.Aplicados << e;
                         s.*desde = QLatin1String(d);
                         s.*hasta = QLatin1String(h);
                     },
                     {QStringLiteral("AND (%1 BETWEEN :%2Desde AND :%2Hasta)").arg(QLatin1String(columna), p)},
                     {{p + "Desde", QLatin1String(d)}, {p + "Hasta", QLatin1String(h)}},
                     QStringLiteral("E.ANIO BETWEEN 2023 AND 2024 AND %1 BETWEEN '%2' AND '%3'")
                         .arg(QLatin1String(columnaReferencia), QLatin1String(d), QLatin1String(h)));
            };
            rango("un cliente", Entidad::Clientes, &RangosSeleccion::ClienteDesde, &RangosSeleccion::ClienteHasta,
                  "0000001", "0000001", "CLIENTES.CODIGO", "ParCliente", "C.CODIGO");
            // The limits are strings and both ends are included. Zero-padded codes of equal length
            // sort as text in the same order as their numbers.
            rango("clientes 2 a 4", Entidad::Clientes, &RangosSeleccion::ClienteDesde, &RangosSeleccion::ClienteHasta,
                  "0000002", "0000004", "CLIENTES.CODIGO", "ParCliente", "C.CODIGO");
            // Customers without a group drop out here, because a null code from the outer join is
            // not BETWEEN anything. The same holds for types, zones and agents.
            rango("un grupo", Entidad::GruposClientes, &RangosSeleccion::GrupoClienteDesde,
                  &RangosSeleccion::GrupoClienteHasta, "01", "01", "GRUPOSCLIENTES.CODIGO", "ParGrupoCliente",
                  "G.CODIGO");
            rango("tipos 2 y 3", Entidad::TiposClientes, &RangosSeleccion::TipoClienteDesde,
                  &RangosSeleccion::TipoClienteHasta, "02", "03", "TIPOSCLIENTES.CODIGO", "ParTipoCliente", "T.CODIGO");
            rango("una zona", Entidad::Zonas, &RangosSeleccion::ZonaDesde, &RangosSeleccion::ZonaHasta, "01", "01",
                  "ZONAS.CODIGO", "ParZona", "Z.CODIGO");
            rango("agentes 1 y 2", Entidad::Agentes, &RangosSeleccion::AgenteDesde, &RangosSeleccion::AgenteHasta,
                  "01", "02", "AGENTESVENTA.CODIGO", "ParAgente", "A.CODIGO");
            // A range whose box is ticked is not applied, whatever its edits hold.
            fila("cliente con Todos", [](SeleccionClientesMes &s) { s.ClienteDesde = s.ClienteHasta = "0000001"; }, {},
                 {}, "E.ANIO BETWEEN 2023 AND 2024");
        }
    }

    // Checks the text and the bound values first, then runs the statement and compares its figures
    // with the reference.
    void sobreLaBase()
    {
        QFETCH(SeleccionClientesMes, s);
        QFETCH(QStringList, extra);
        QFETCH(Parametros, valores);
        QFETCH(QString, donde);
        QFETCH(bool, vacio);
        const ConsultaLineas c = ConsultaEstadisticasClientesMes(s);
        const QStringList &l = c.lineas();
        // The line of the years is the anchor: range lines are expected directly after it.
        const int anios = int(l.indexOf(QStringLiteral("AND (ESTADISTICASCLIENTEMES.ANIO BETWEEN :ParAnioDesde AND "
                                                       ":ParAnioHasta)")));
        // indexOf gives -1 when the line is not there, and position 0 would leave no room for the
        // SELECT before it.
        QVERIFY(anios > 0);
        // With no expected lines this compares two empty lists and proves nothing. An unwanted
        // range is then caught by the comparison of the bound values below, or by the figures.
        QCOMPARE(l.mid(anios + 1, extra.size()), extra);
        Parametros esperados = valores;
        // Company and group both have the number 1 in the base selection, so only the name of the
        // parameter differs.
        esperados.insert(s.Consolidar ? QStringLiteral("ParGrupoEmpresas") : QStringLiteral("ParEmpresa"), 1);
        esperados.insert(QStringLiteral("ParAnioDesde"), s.AnioDesde);
        esperados.insert(QStringLiteral("ParAnioHasta"), s.AnioHasta);
        QCOMPARE(parametros(c), esperados);

        const Cifras r = ejecutar(s);
        const Cifras ref = referencia(donde, s.Consolidar);
        // The keys are built differently on each side, from the customer code here and from the
        // internal id in the reference, so only their counts can be compared.
        QCOMPARE(r.claves, ref.claves);
        // The sums are doubles added up in different places, so they are compared to within half a
        // cent rather than exactly.
        QVERIFY2(qAbs(r.neta - ref.neta) < 0.005, qPrintable(QStringLiteral("%1 %2").arg(r.neta).arg(ref.neta)));
        QVERIFY(qAbs(r.iva - ref.iva) < 0.005);
        // Both shares are summed over the group's companies; per company they are read as stored.
        QVERIFY(qAbs(r.ranking - ref.ranking) < 0.005);
        // For the group the reference sums RANKING_ANUAL_GRUPO, which is why referencia is told
        // the scope apart from the condition.
        QVERIFY(qAbs(r.rankingAnual - ref.rankingAnual) < 0.005);
        // Consolidating gives one row per customer, year and month.
        QCOMPARE(r.filas, s.Consolidar ? ref.claves : ref.filas);
        // The figures of the whole scope, without years or ranges, set the upper limit for the
        // keys of a case.
        const Cifras todo = referencia(QStringLiteral("%1").arg(s.Consolidar ? QStringLiteral("EM.GRUPOEMPRESAS = 1")
                                                                             : QStringLiteral("E.EMPRESA = 1")),
                                       s.Consolidar);
        // A case not marked as empty must find at least one key; otherwise a condition that
        // matches nothing would pass on both sides with zeros.
        if (vacio)
            QCOMPARE(r.filas, 0);
        else
            QVERIFY2(r.claves > 0 && r.claves <= todo.claves, qPrintable(QString::number(r.claves)));
    }

    // Consolidating merges the companies' rows of one customer, year and month: the group has more
    // statistics rows than keys, so the sums are seen to add.
    void consolidadoSuma()
    {
        const Cifras ref = referencia(QStringLiteral("EM.GRUPOEMPRESAS = 1 AND E.ANIO = 2023"), true);
        // A condition on the sample data: if no two companies shared a customer and month in 2023,
        // the comparison below would hold even without any merging.
        QVERIFY(ref.filas > ref.claves);
        const Cifras r = ejecutar(base(true, 2023, 2023));
        QCOMPARE(r.filas, ref.claves);
    }

    // The cases spell out the rules. "Total Ventas" anywhere in the list gives the default clause,
    // whatever the direction. Otherwise each item becomes its column with the direction, and the
    // customer code is added at the end unless it is listed. Year and month directly follow the
    // customer code and carry no direction, so they stay ascending: "Zonas" descending gives zone
    // DESC, customer DESC, year, month.
    void orderBy_data()
    {
        QTest::addColumn<QStringList>("orden");
        QTest::addColumn<bool>("desc");
        QTest::addColumn<QString>("clausula");
        const QString am = QString::fromLatin1(kAnioMes);
        const QString porDefecto = " Order by Clientes.Codigo, " + am;
        QTest::newRow("vacía") << QStringList() << false << porDefecto;
        QTest::newRow("vacía desc") << QStringList() << true << porDefecto;
        QTest::newRow("solo total ventas") << QStringList{"Total Ventas"} << true << porDefecto;
        QTest::newRow("total ventas al final") << QStringList{"Zonas", "Agentes", "Total Ventas"} << false << porDefecto;
        QTest::newRow("total ventas en medio")
            << QStringList{"Nombre Cliente", "Total Ventas", "Código Cliente"} << true << porDefecto;
        QTest::newRow("agentes asc") << QStringList{"Agentes"} << false
                                     << "ORDER BY AgentesVenta.Codigo ASC,Clientes.Codigo ASC," + am;
        QTest::newRow("zonas desc") << QStringList{"Zonas"} << true
                                    << "ORDER BY Zonas.Codigo DESC,Clientes.Codigo DESC," + am;
        QTest::newRow("grupos y tipos") << QStringList{"Grupos Clientes", "Tipos Clientes"} << false
                                        << "ORDER BY GruposClientes.Codigo ASC,TiposClientes.Codigo ASC,"
                                           "Clientes.Codigo ASC," + am;
        QTest::newRow("nombre cliente desc") << QStringList{"Nombre Cliente"} << true
                                             << "ORDER BY Clientes.Nombre DESC,Clientes.Codigo DESC," + am;
        QTest::newRow("código cliente") << QStringList{"Código Cliente"} << true
                                        << "ORDER BY Clientes.Codigo DESC," + am;
        // Year and month stay next to the customer code even when another item comes after it, so
        // the zone ends up last.
        QTest::newRow("código cliente y zona") << QStringList{"Código Cliente", "Zonas"} << false
                                               << "ORDER BY Clientes.Codigo ASC," + am + ",Zonas.Codigo ASC";
        QTest::newRow("zona y código cliente") << QStringList{"Zonas", "Código Cliente"} << true
                                               << "ORDER BY Zonas.Codigo DESC,Clientes.Codigo DESC," + am;
    }

    void orderBy()
    {
        QFETCH(QStringList, orden);
        QFETCH(bool, desc);
        QFETCH(QString, clausula);
        QCOMPARE(PrepararOrderByClientesMes(orden, desc), clausula);
        // Every clause runs, per company and for the group, and keeps the rows of one customer
        // and year together.
        for (bool g : {false, true}) {
            // The expected text is run rather than a newly built one; the comparison above has
            // already shown them equal.
            SeleccionClientesMes s = base(g);
            s.OrderBy = clausula;
            data::IBQuery q;
            q.setDatabase(m_db.get());
            ConsultaEstadisticasClientesMes(s).aplicar(q);
            q.open();
            // Holds the customer and year pairs whose run of rows has ended. For the keys A, A, B,
            // A the change to B closes A, and the last A is then found here and fails the test.
            QSet<QString> cerrados;
            QString actual;
            for (q.first(); !q.eof(); q.next()) {
                const QString clave = q.fieldByName(QStringLiteral("CODIGOCLIENTE"))->asString() + QLatin1Char('/')
                                      + q.fieldByName(QStringLiteral("ANIO"))->asString();
                if (clave != actual) {
                    QVERIFY2(!cerrados.contains(clave), qPrintable(clave));
                    // Before the first row there is no run to close.
                    if (!actual.isEmpty())
                        cerrados.insert(actual);
                    actual = clave;
                }
            }
            // Without rows the loop would check nothing, so an empty result counts as a failure.
            QVERIFY(!actual.isEmpty());
        }
    }

    // The direction orders the rows: the first customer code is the smallest ascending, the
    // largest descending, and a name ordering follows the names.
    void direccion_data()
    {
        // Pairs each ordering item with the result field it should sort by. All use a code except
        // "Nombre Cliente", which sorts by the name.
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("campo");
        QTest::newRow("código") << "Código Cliente" << "CODIGOCLIENTE";
        QTest::newRow("nombre") << "Nombre Cliente" << "NOMBRECLIENTE";
        QTest::newRow("zona") << "Zonas" << "CODIGOZONA";
        QTest::newRow("agente") << "Agentes" << "CODIGOAGENTE";
        QTest::newRow("grupo") << "Grupos Clientes" << "CODIGOGRUPO";
        QTest::newRow("tipo") << "Tipos Clientes" << "CODIGOTIPO";
    }
    // Reads one column in the order the database returns it, sorts a copy in memory and compares
    // the first and last values, once for each direction.
    void direccion()
    {
        QFETCH(QString, item);
        QFETCH(QString, campo);
        for (bool desc : {false, true}) {
            SeleccionClientesMes s = base();
            s.OrderBy = PrepararOrderByClientesMes({item}, desc);
            data::IBQuery q;
            q.setDatabase(m_db.get());
            ConsultaEstadisticasClientesMes(s).aplicar(q);
            q.open();
            QStringList valores;
            for (q.first(); !q.eof(); q.next())
                valores << q.fieldByName(campo)->asString();
            QVERIFY(valores.size() > 2);
            QStringList ordenados = valores;
            // Compares by character code, with regard to case and without locale rules. The
            // database may order the middle values differently, but the two ends have to agree.
            std::sort(ordenados.begin(), ordenados.end(), [](const QString &a, const QString &b) {
                return QString::compare(a, b) < 0;
            });
            if (desc)
                std::reverse(ordenados.begin(), ordenados.end());
            // Nulls (no zone, agent, group or type) sort apart: compare the ends only.
            valores.removeAll(QString());
            // Takes out empty texts as well as null ones, since QString treats them as equal. Both
            // lists need it, or their ends would not be comparable.
            ordenados.removeAll(QString());
            // If all the values were the same, both directions would give equal ends and the test
            // could not tell them apart.
            QVERIFY(ordenados.first() != ordenados.last());
            QCOMPARE(valores.first(), ordenados.first());
            QCOMPARE(valores.last(), ordenados.last());
        }
    }
};

// Runs the tests on a QCoreApplication, so no display is needed. The include after it brings in
// the moc code, required because the Q_OBJECT class is declared in a source file and not in a
// header.
QTEST_GUILESS_MAIN(tst_ConsultaEstadisticasClientesMes)
#include "tst_consultaestadisticasclientesmes.moc"
