/*
 * Checks the statements that ConsultasCabecerasPedidos and ConsultasLineasPedidoArticulos build
 * from a SeleccionResumenPedidos against plain SQL written here, over the sample orders of company
 * 3. A table of cases pairs each change to the selection with an equivalent WHERE text. The
 * helpers cabeceras() and lineas() run the built statements, while leerCabeceras() and
 * leerLineas() run the test's own, and both sides return sorted lists that can be compared
 * directly. While listing rows, the first two also add up the amounts and count in errores each
 * total that disagrees, which cleanup() turns into a failure.
 */
#include "core/modules/tibdatosventassql.h"
#include "platform/dataset/field.h"
#include "reports/pedidos/resumenpedidos/consultalineaspedidos.h"
#include "reports/pedidos/resumenpedidos/consultaresumenpedidos.h"
#include "reports/pedidos/resumenpedidos/ordenacionlineaspedidos.h"
#include "reports/pedidos/resumenpedidos/ordenacionresumenpedidos.h"
#include "tests/reports/pedidos/basepruebaspedidos.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using Cambio = std::function<void(SeleccionResumenPedidos &)>;

// A selection of company 3 changed by the case, and the WHERE text of the test's own statement
// that lists the same orders or lines. `distinto`: the case must list other rows than no
// condition at all (so that the condition it tries is seen working).
struct Caso
{
    // Used as the failure message and in the warnings. lineasPorCondicion() also looks for the
    // name "agente", so renaming that case changes which check it gets.
    const char *nombre;
    Cambio cambio;
    // Goes between the parentheses of the %1 placeholder in kCabeceras or kLineas, so it must be a
    // complete condition: an empty text would leave "AND ()", which is not valid SQL.
    QString donde;
    // Set to false for cases expected to list everything, such as a value typed while its box is
    // still ticked.
    bool distinto = true;
};

// The test's own reading of the order headers of company 3, the main agent joined.
const char *const kCabeceras =
    "SELECT P.NUMERO FROM PEDIDOSVENTA P"
    " LEFT JOIN SERIESDOCUMENTOS S ON S.IDSERIESDOCUMENTOS = P.SERIEDOCUMENTO"
    " LEFT JOIN CLIENTES C ON C.IDCLIENTES = P.CLIENTE LEFT JOIN ZONAS Z ON Z.IDZONAS = C.ZONA"
    " LEFT JOIN RUTAS R ON R.IDRUTAS = P.RUTA LEFT JOIN FORMASPAGO FP ON FP.IDFORMASPAGO = P.FORMAPAGO"
    " LEFT JOIN CARTERAS CA ON CA.IDCARTERAS = P.CARTERA LEFT JOIN ASUNTOS ASU ON ASU.IDASUNTOS = P.ASUNTO"
    " LEFT JOIN ALMACENES AL ON AL.IDALMACENES = P.ALMACEN"
    " LEFT JOIN GRUPOSCLIENTES GC ON GC.IDGRUPOSCLIENTES = C.GRUPOCLIENTES"
    " LEFT JOIN AGENTESPEDIDOSVENTA AP ON AP.PEDIDOVENTA = P.IDPEDIDOSVENTA AND AP.AGENTEPRINCIPAL = 1"
    " LEFT JOIN AGENTESVENTA AG ON AG.IDAGENTESVENTA = AP.AGENTEVENTA"
    " WHERE P.EMPRESA = 3 AND (%1)";

// The same for the order lines: one row per line and joined agent, as "line id/agent code".
const char *const kLineas =
    "SELECT L.IDLINEASPEDIDOVENTA, COALESCE(AG.CODIGO, '') FROM LINEASPEDIDOVENTA L"
    " JOIN PEDIDOSVENTA P ON P.IDPEDIDOSVENTA = L.PEDIDOVENTA"
    " LEFT JOIN AGENTESPEDIDOSVENTA AP ON AP.PEDIDOVENTA = P.IDPEDIDOSVENTA %2"
    " LEFT JOIN AGENTESLINEASPEDIDOVENTA ALP ON ALP.LINEAPEDIDOVENTA = L.IDLINEASPEDIDOVENTA"
    "   AND ALP.AGENTEVENTA = AP.AGENTEVENTA"
    " LEFT JOIN AGENTESVENTA AG ON AG.IDAGENTESVENTA = ALP.AGENTEVENTA"
    " LEFT JOIN ARTICULOS A ON A.IDARTICULOS = L.ARTICULO"
    " LEFT JOIN FAMILIASARTICULOS F ON F.IDFAMILIASARTICULOS = A.FAMILIA"
    " LEFT JOIN GRUPOSFAMILIAS GF ON GF.IDGRUPOSFAMILIAS = F.GRUPOFAMILIA"
    " LEFT JOIN ACTIVIDADESARTICULOS ACT ON ACT.IDACTIVIDADESARTICULOS = F.ACTIVIDAD"
    " LEFT JOIN PROVEEDORES PR ON PR.IDPROVEEDORES = A.PROVEEDORHABITUAL"
    " LEFT JOIN FABRICANTES FB ON FB.IDFABRICANTES = A.FABRICANTE LEFT JOIN MARCAS MA ON MA.IDMARCAS = A.MARCA"
    " LEFT JOIN GAMAS GA ON GA.IDGAMAS = A.GAMA"
    " LEFT JOIN CLIENTES C ON C.IDCLIENTES = P.CLIENTE LEFT JOIN ZONAS Z ON Z.IDZONAS = C.ZONA"
    " LEFT JOIN RUTAS R ON R.IDRUTAS = P.RUTA LEFT JOIN SERIESDOCUMENTOS S ON S.IDSERIESDOCUMENTOS = P.SERIEDOCUMENTO"
    " LEFT JOIN FORMASPAGO FP ON FP.IDFORMASPAGO = P.FORMAPAGO LEFT JOIN CARTERAS CA ON CA.IDCARTERAS = P.CARTERA"
    " LEFT JOIN ASUNTOS ASU ON ASU.IDASUNTOS = P.ASUNTO LEFT JOIN ALMACENES AL ON AL.IDALMACENES = L.ALMACEN"
    " LEFT JOIN GRUPOSCLIENTES GC ON GC.IDGRUPOSCLIENTES = C.GRUPOCLIENTES"
    " WHERE P.EMPRESA = 3 AND (%1)";

// Takes pointers to members so that the order, delivery and preparation dates share one helper. It
// unticks the "all dates" flag along with setting both ends, since the case is meant to try the
// range and not the flag.
void fechas(SeleccionResumenPedidos &s, bool SeleccionResumenPedidos::*todas, QDate SeleccionResumenPedidos::*desde,
            QDate SeleccionResumenPedidos::*hasta, QDate d, QDate h)
{
    s.*todas = false;
    s.*desde = d;
    s.*hasta = h;
}

// The conditions both kinds of statement share, by the test's own column names.
QList<Caso> casosComunes()
{
    using S = SeleccionResumenPedidos;
    // One WHERE text serves both statements because kCabeceras and kLineas use the same aliases,
    // though not always the same joins: AL is the warehouse of the order in the first and of the
    // line in the second. The "varias juntas" entry must stay last, because callers fill in its
    // condition through last(). Dates are tested as half-open ranges: an end of 3 January 2024
    // becomes < '2024-01-04', so an order at any hour of the 3rd still counts.
    return {
        {"serie", [](S &s) { s.SerieDesde = s.SerieHasta = QStringLiteral("B"); }, QStringLiteral("S.CODIGO = 'B'")},
        {"pedidos", [](S &s) { s.AlbaranDesde = QStringLiteral("2"); s.AlbaranHasta = QStringLiteral("5"); },
         QStringLiteral("P.NUMERO BETWEEN 2 AND 5")},
        {"pedido desde", [](S &s) { s.AlbaranDesde = QStringLiteral("2000"); }, QStringLiteral("P.NUMERO >= 2000")},
        {"agente", [](S &s) { s.AgentesTodos = false; s.AgenteDesde = s.AgenteHasta = QStringLiteral("01"); },
         QStringLiteral("AG.CODIGO = '01'")},
        {"forma de pago", [](S &s) { s.FormaPagoDesde = s.FormaPagoHasta = QStringLiteral("R30"); },
         QStringLiteral("FP.CODIGO = 'R30'")},
        {"cartera", [](S &s) { s.CarteraDesde = s.CarteraHasta = QStringLiteral("02"); },
         QStringLiteral("CA.CODIGO = '02'")},
        {"asunto", [](S &s) { s.AsuntoDesde = s.AsuntoHasta = QStringLiteral("01"); },
         QStringLiteral("ASU.CODIGO = '01'")},
        {"almacén", [](S &s) { s.AlmacenHasta = QStringLiteral("00"); }, QStringLiteral("AL.CODIGO <= '00'")},
        {"cliente", [](S &s) { s.ClienteDesde = s.ClienteHasta = QStringLiteral("0000002"); },
         QStringLiteral("C.CODIGO = '0000002'")},
        {"ruta", [](S &s) { s.RutaDesde = QStringLiteral("02"); }, QStringLiteral("R.CODIGO >= '02'")},
        {"zona", [](S &s) { s.ZonasTodas = false; s.ZonaDesde = s.ZonaHasta = QStringLiteral("02"); },
         QStringLiteral("Z.CODIGO = '02'")},
        {"grupo de clientes", [](S &s) { s.GrupoClienteDesde = s.GrupoClienteHasta = QStringLiteral("02"); },
         QStringLiteral("GC.CODIGO = '02'")},
        {"fecha de pedido, el último día entero",
         [](S &s) { fechas(s, &S::FechasTodas, &S::FechasDesde, &S::FechasHasta, {2023, 12, 26}, {2024, 1, 3}); },
         QStringLiteral("P.FECHAPEDIDO >= '2023-12-26' AND P.FECHAPEDIDO < '2024-01-04'")},
        {"fecha de entrega",
         [](S &s) {
             // The end, 10 January, is included whole, hence the < '2024-01-11' in the condition
             // below.
             fechas(s, &S::FechasEntregaTodas, &S::FechasEntregaDesde, &S::FechasEntregaHasta, {2024, 1, 1},
                    {2024, 1, 10});
         },
         QStringLiteral("P.FECHAENTREGA >= '2024-01-01' AND P.FECHAENTREGA < '2024-01-11'")},
        {"fecha de preparación",
         [](S &s) {
             // The end falls on the last day of the month, so the exclusive bound rolls over to 1
             // February.
             fechas(s, &S::FechasPreparacionCargaTodas, &S::FechasPreparacionCargaDesde,
                    &S::FechasPreparacionCargaHasta, {2024, 1, 1}, {2024, 1, 31});
         },
         QStringLiteral("P.FECHAPREPARACIONCARGA >= '2024-01-01' AND P.FECHAPREPARACIONCARGA < '2024-02-01'")},
        // The reference as typed, in upper and in lower case: "pedido" finds the upper-case and the
        // lower-case reference, not the mixed-case ones; "PEDIDO" the same; "Pedido" all three kinds.
        {"referencia en minúsculas", [](S &s) { s.ReferenciaTodas = false; s.Referencias = QStringLiteral("pedido"); },
         QStringLiteral("P.REFERENCIAPEDIDO IN ('PEDIDO URGENTE 2001', 'pedido web 2002')")},
        {"referencia en mayúsculas", [](S &s) { s.ReferenciaTodas = false; s.Referencias = QStringLiteral("PEDIDO"); },
         QStringLiteral("P.REFERENCIAPEDIDO IN ('PEDIDO URGENTE 2001', 'pedido web 2002')")},
        {"referencia como se escribió",
         [](S &s) { s.ReferenciaTodas = false; s.Referencias = QStringLiteral("Pedido 2"); },
         QStringLiteral("P.REFERENCIAPEDIDO LIKE 'Pedido 2%'")},
        {"referencia vacía", [](S &s) { s.ReferenciaTodas = false; }, QStringLiteral("P.REFERENCIAPEDIDO IS NOT NULL"),
         false},
        {"referencia con su casilla marcada", [](S &s) { s.Referencias = QStringLiteral("nada así"); },
         QStringLiteral("1 = 1"), false},
        {"varias juntas",
         [](S &s) {
             // Situacion 1 means something different in each mode, an order state for headers and
             // a pending quantity for lines. That is why the condition is left empty here and each
             // test writes its own.
             s.SerieDesde = s.SerieHasta = QStringLiteral("A");
             s.ClienteDesde = s.ClienteHasta = QStringLiteral("0000001");
             s.Situacion = 1;
         },
         QString()},
    };
}

// Sorting both sides makes the comparison independent of the row order each statement returns. The
// order is textual, so "10" comes before "2", which does no harm as both lists are sorted the same
// way. Repeated entries are kept, so a row listed twice is noticed.
QStringList ordenadas(QStringList l)
{
    l.sort();
    return l;
}

} // namespace

// Qt Test calls initTestCase() once, then init() and cleanup() around each test function and each
// of its data rows. The helpers that return lists cannot use QVERIFY, whose failure path is a bare
// return, so they report wrong totals through errores instead.
class tst_ConsultaResumenPedidos : public QObject
{
    Q_OBJECT

    BasePruebasPedidos b;
    // Lists read with no condition beyond the company. The headers one is the baseline that a case
    // marked distinto has to differ from.
    QStringList todasCabeceras, todasLineas;
    //! Totals that differ from the sums of the rows listed.
    int errores = 0;

    // The starting point of the cases is a default-constructed selection. The tests rely on it
    // narrowing nothing: Situacion 0 and Estado 0, for instance, are expected to list the same as
    // "1 = 1".
    SeleccionResumenPedidos base() const
    {
        SeleccionResumenPedidos s;
        return s;
    }

    // Gives the order numbers found by the test's own SQL, sorted. Joining the main agent only
    // keeps an order with several agents to a single row, provided it has one main agent.
    QStringList leerCabeceras(const QString &donde) const
    {
        QStringList l;
        auto q = b.leer(QString::fromLatin1(kCabeceras).arg(donde));
        for (; !q->eof(); q->next())
            l << q->field(0)->asString();
        return ordenadas(l);
    }

    // Each entry is "line id/agent code". The agent code comes from the line's own commission row,
    // so a line with no such row for the joined agent gives "id/" with nothing after the slash.
    QStringList leerLineas(const QString &donde, bool principal) const
    {
        QStringList l;
        // Both placeholders are filled by one arg() call, so text put in for one is not scanned
        // again for the other. The main agent test goes into the ON clause rather than the WHERE,
        // so an order without a main agent keeps its lines, with an empty agent code.
        auto q = b.leer(QString::fromLatin1(kLineas)
                            .arg(donde, principal ? QStringLiteral("AND AP.AGENTEPRINCIPAL = 1") : QString()));
        for (; !q->eof(); q->next())
            l << q->field(0)->asString() + QLatin1Char('/') + q->field(1)->asString().trimmed();
        return ordenadas(l);
    }

    // The headers and their totals by the builders: the rows' numbers, and the totals checked
    // against the sums of the rows listed.
    QStringList cabeceras(const SeleccionResumenPedidos &s, const char *caso)
    {
        // The builder receives the design texts as lists of lines, one for the rows and one for
        // the totals, and narrows both with the same selection.
        const ConsultasResultado c = ConsultasCabecerasPedidos(s, 3, sqlventas::InformePedidosVenta().split(QLatin1Char('\n')),
                                                               sqlventas::TotalesPedidosVenta().split(QLatin1Char('\n')));
        // Stops the whole run, since a statement that could not be narrowed would make each later
        // comparison meaningless.
        if (!c.valida)
            qFatal("sin WHERE");
        // The rows are walked to the end, while the totals are read from the row their query opens
        // on, with no call to next().
        auto filas = b.abrir(c.filas);
        auto totales = b.abrir(c.totales);
        QStringList l;
        const char *const importes[] = {"IMPORTEDESCUENTOS", "IMPORTEGASTOS", "IMPORTECOMISIONES", "IMPORTEBRUTO",
                                        "BASEIMPONIBLE", "IMPORTEIVA", "IMPORTEPEDIDO"};
        // Runs parallel to importes, so both need the same seven positions. When no row is listed
        // the sums stay at 0, and the totals must then read as 0 too.
        double sumas[7] = {};
        for (; !filas->eof(); filas->next()) {
            // Only the number is kept, not the series, so orders of different series with the same
            // number appear as equal entries here and in leerCabeceras() alike.
            l << filas->fieldByName(QStringLiteral("NUMERO"))->asString();
            for (int i = 0; i < 7; ++i)
                sumas[i] += filas->fieldByName(QLatin1String(importes[i]))->asFloat();
        }
        for (int i = 0; i < 7; ++i) {
            const double total = totales->fieldByName(QLatin1String(importes[i]))->asFloat();
            // The sums are floating point, so an absolute difference of up to 1e-6 is accepted as
            // rounding.
            if (std::abs(total - sumas[i]) > 1e-6)
                qWarning("%s: %s %f != %f", caso, importes[i], total, sumas[i]);
            // Counting instead of stopping lets the remaining amounts be checked and the list
            // still be returned; cleanup() fails the test afterwards.
            if (std::abs(total - sumas[i]) > 1e-6)
                ++errores;
        }
        return ordenadas(l);
    }

    // Does for the order lines what cabeceras() does for the headers. A line listed once per agent
    // adds its quantities once per listed row, so the totals are expected to count it that many
    // times as well.
    QStringList lineas(const SeleccionResumenPedidos &s, const char *caso)
    {
        const ConsultasResultado c = ConsultasLineasPedidoArticulos(s, 3);
        auto filas = b.abrir(c.filas);
        auto totales = b.abrir(c.totales);
        QStringList l;
        // Both stock units: the sample's second unit is ordered and served but never cancelled,
        // while the first is, so a total taken from the other unit shows.
        const char *const sumas[][2] = {{"CANTIDADPEDIDASTOCK1", "PEDIDO1"},
                                        {"CANTIDADPEDIDASTOCK2", "PEDIDO2"},
                                        {"CANTIDADSERVIDASTOCK1", "SERVIDO1"},
                                        {"CANTIDADSERVIDASTOCK2", "SERVIDO2"},
                                        {"PENDIENTESERVIR1", "PENDIENTESERVIR1"},
                                        {"PENDIENTESERVIR2", "PENDIENTESERVIR2"},
                                        {"IMPORTEPENDIENTE1", "IMPORTEPENDIENTESERVIR1"},
                                        {"IMPORTEPENDIENTE2", "IMPORTEPENDIENTESERVIR2"},
                                        {"CANTIDADCANCELADASTOCK1", "CANCELADO1"},
                                        {"CANTIDADCANCELADASTOCK2", "CANCELADO2"},
                                        {"CANTIDADALBARANARSTOCK1", "SERVIR1"},
                                        {"CANTIDADALBARANARSTOCK2", "SERVIR2"},
                                        {"PRECIO", "PRECIO"},
                                        {"IMPORTEDESCUENTOS", "IMPORTEDESCUENTOS"}};
        // Taken from the array, so a new pair of row column and total column is summed and checked
        // without touching the loops.
        constexpr int n = int(std::size(sumas));
        double suma[n] = {};
        for (; !filas->eof(); filas->next()) {
            // The key must have the same form as in leerLineas(), including the trimmed agent
            // code, or equal rows would compare as different.
            l << filas->fieldByName(QStringLiteral("IDLINEASPEDIDOVENTA"))->asString() + QLatin1Char('/')
                     + filas->fieldByName(QStringLiteral("CODIGOAGENTE"))->asString().trimmed();
            for (int i = 0; i < n; ++i)
                suma[i] += filas->fieldByName(QLatin1String(sumas[i][0]))->asFloat();
        }
        for (int i = 0; i < n; ++i) {
            const double total = totales->fieldByName(QLatin1String(sumas[i][1]))->asFloat();
            if (std::abs(total - suma[i]) > 1e-6)
                qWarning("%s: %s %f != %f", caso, sumas[i][1], total, suma[i]);
            if (std::abs(total - suma[i]) > 1e-6)
                ++errores;
        }
        return ordenadas(l);
    }

private slots:
    // Needed before each data row as well, otherwise a wrong total in one row would also fail the
    // following ones.
    void init() { errores = 0; }
    // The only place where wrong totals become a failure. Any test that calls cabeceras() or
    // lineas() is therefore also a test of the totals, even if it just looks at the list.
    void cleanup() { QCOMPARE(errores, 0); }

    void initTestCase()
    {
        b.preparar();
        todasCabeceras = leerCabeceras(QStringLiteral("1 = 1"));
        todasLineas = leerLineas(QStringLiteral("1 = 1"), true);
        // If these sizes are not reached the run ends here, because Qt Test skips the test
        // functions when initTestCase() fails. Comparisons over a handful of rows would prove
        // little.
        QVERIFY(todasCabeceras.size() > 8);
        QVERIFY(todasLineas.size() > 10);
    }

    // Headers conditions each alone and a few together: the orders listed are those the test's
    // own statement finds, and the totals are the sums of the listed rows.
    void cabecerasPorCondicion()
    {
        QList<Caso> casos = casosComunes();
        // Has to be done before anything is appended, while "varias juntas" is still the last
        // case. For headers Situacion 1 is the order state 'P'.
        casos.last().donde = QStringLiteral("S.CODIGO = 'A' AND C.CODIGO = '0000001' AND P.ESTADO = 'P'");
        // The headers read the zone edits only while the zones' box is unticked.
        casos.append({"zona con su casilla marcada",
                      [](SeleccionResumenPedidos &s) { s.ZonaDesde = s.ZonaHasta = QStringLiteral("02"); },
                      QStringLiteral("1 = 1"), false});
        // The position in the array is the value given to Situacion. Value 6 joins the states of 2
        // and 3, 'S' and 'R', and value 0 sets no condition, so it is the one not required to
        // differ from the full list.
        static const char *const situaciones[] = {"1 = 1",          "P.ESTADO = 'P'", "P.ESTADO = 'S'",
                                                  "P.ESTADO = 'R'", "P.ESTADO = 'X'", "P.ESTADO = 'M'",
                                                  "P.ESTADO IN ('S', 'R')"};
        for (int i = 0; i < 7; ++i)
            casos.append({"situación", [i](SeleccionResumenPedidos &s) { s.Situacion = i; },
                          QLatin1String(situaciones[i]), i != 0});
        // Indexed by Estado in the same way. This choice reads ESTADO2, a different column from
        // the one Situacion reads, and value 1 accepts two codes.
        static const char *const estados[] = {"1 = 1", "P.ESTADO2 IN ('A', 'L')", "P.ESTADO2 = 'T'", "P.ESTADO2 = 'R'",
                                              "P.ESTADO2 = 'M'"};
        for (int i = 0; i < 5; ++i)
            casos.append({"estado", [i](SeleccionResumenPedidos &s) { s.Estado = i; }, QLatin1String(estados[i]), i != 0});
        // Each case starts from a fresh selection, so no condition carries over from the previous
        // one. Both lists are printed before the check because QVERIFY2 shows only the case name
        // and then leaves the function, without trying the remaining cases.
        for (const Caso &c : std::as_const(casos)) {
            SeleccionResumenPedidos s = base();
            c.cambio(s);
            const QStringList esperadas = leerCabeceras(c.donde);
            const QStringList obtenidas = cabeceras(s, c.nombre);
            if (obtenidas != esperadas)
                qWarning() << c.nombre << obtenidas << esperadas;
            QVERIFY2(obtenidas == esperadas, c.nombre);
            // Without this a builder that ignored the condition would pass whenever the sample
            // data happened to match it in full.
            if (c.distinto)
                QVERIFY2(esperadas != todasCabeceras, c.nombre);
        }
    }

    // The order with two agents is listed once, under its main agent, and counted once.
    void dosAgentesUnaCabecera()
    {
        const QStringList l = cabeceras(base(), "todos");
        // Order 2000 has two agents, so a join to all of them would list it twice and double its
        // amounts in the sums.
        QCOMPARE(l.count(QStringLiteral("2000")), 1);
        SeleccionResumenPedidos s = base();
        s.AgentesTodos = false;
        s.AgenteDesde = s.AgenteHasta = QStringLiteral("02");
        // Agent 02 is on order 2000 but is not its main agent, and the headers match the agent
        // range against the main agent only.
        QVERIFY(!cabeceras(s, "segundo agente").contains(QStringLiteral("2000")));
    }

    // The lines conditions each alone, under both branches of the agent rule: the main agent only
    // (no agent range), and every agent of the order with a range over both agents of order 2000.
    void lineasPorCondicion_data()
    {
        // The flag chooses the agent join of the baseline and whether each case starts with the
        // range 01 to 02 already set.
        QTest::addColumn<bool>("principal");
        QTest::newRow("agente principal") << true;
        QTest::newRow("todos los agentes del pedido") << false;
    }
    void lineasPorCondicion()
    {
        QFETCH(bool, principal);
        using S = SeleccionResumenPedidos;
        QList<Caso> casos = casosComunes();
        // In the lines, pending means ordered less served less cancelled is not zero, in the first
        // stock unit. With 10 ordered, 12 served and 0 cancelled the result is -2, so the line is
        // still listed. Lines of orders in state 'X' are left out whatever their quantities.
        casos.last().donde = QStringLiteral("S.CODIGO = 'A' AND C.CODIGO = '0000001' AND"
                                            " (L.CANTIDADPEDIDASTOCK1 - L.CANTIDADSERVIDASTOCK1 -"
                                            " L.CANTIDADCANCELADASTOCK1) <> 0 AND P.ESTADO <> 'X'");
        // Added after the condition of the shared last case is written, since last() would point
        // at "estado" from here on.
        casos += QList<Caso>{
            {"familia", [](S &s) { s.FamiliaDesde = s.FamiliaHasta = QStringLiteral("ALI"); },
             QStringLiteral("F.CODIGO = 'ALI'")},
            {"grupo de familias", [](S &s) { s.GrupoFamiliaDesde = s.GrupoFamiliaHasta = QStringLiteral("02"); },
             QStringLiteral("GF.CODIGO = '02'")},
            {"actividad", [](S &s) { s.ActividadDesde = QStringLiteral("01"); }, QStringLiteral("ACT.CODIGO >= '01'")},
            {"proveedor", [](S &s) { s.ProveedorDesde = s.ProveedorHasta = QStringLiteral("02"); },
             QStringLiteral("PR.CODIGO = '02'")},
            {"fabricante", [](S &s) { s.FabricanteHasta = QStringLiteral("01"); }, QStringLiteral("FB.CODIGO <= '01'")},
            {"marca", [](S &s) { s.MarcaDesde = s.MarcaHasta = QStringLiteral("02"); }, QStringLiteral("MA.CODIGO = '02'")},
            {"gama", [](S &s) { s.GamaDesde = s.GamaHasta = QStringLiteral("01"); }, QStringLiteral("GA.CODIGO = '01'")},
            {"artículo", [](S &s) { s.ArticuloDesde = QStringLiteral("AR0002"); s.ArticuloHasta = QStringLiteral("AR0003"); },
             QStringLiteral("A.CODIGO BETWEEN 'AR0002' AND 'AR0003'")},
            // The state choice reaches only the printed texts in this mode.
            {"estado", [](S &s) { s.Estado = 3; }, QStringLiteral("1 = 1"), false},
        };
        // Same positions as for the headers. Only value 1 differs, testing the quantities of the
        // line instead of the order state 'P'.
        static const char *const situaciones[] = {
            "1 = 1",
            "(L.CANTIDADPEDIDASTOCK1 - L.CANTIDADSERVIDASTOCK1 - L.CANTIDADCANCELADASTOCK1) <> 0 AND P.ESTADO <> 'X'",
            "P.ESTADO = 'S'",
            "P.ESTADO = 'R'",
            "P.ESTADO = 'X'",
            "P.ESTADO = 'M'",
            "P.ESTADO IN ('S', 'R')"};
        for (int i = 0; i < 7; ++i)
            casos.append({"situación", [i](S &s) { s.Situacion = i; }, QLatin1String(situaciones[i]), i != 0});
        // The baseline must carry the same agent range as the cases of its data row. Otherwise the
        // range alone would make the lists differ, and a condition that did nothing would seem to
        // work.
        const QStringList todas = leerLineas(
            principal ? QStringLiteral("1 = 1") : QStringLiteral("AG.CODIGO BETWEEN '01' AND '02'"), principal);
        for (const Caso &c : std::as_const(casos)) {
            SeleccionResumenPedidos s = base();
            // Set before the case is applied, so that "agente" can narrow the range to 01 alone.
            // Its expected condition then becomes code = '01' and code between '01' and '02',
            // which is still just 01.
            if (!principal) {
                s.AgentesTodos = false;
                s.AgenteDesde = QStringLiteral("01");
                s.AgenteHasta = QStringLiteral("02");
            }
            c.cambio(s);
            QString donde = c.donde;
            // Appended without parentheses around the case's own text, so a condition with an OR
            // at its top level would need to bring its own. The range also drops rows without an
            // agent, as a null code is not between the two.
            if (!principal)
                donde += QStringLiteral(" AND AG.CODIGO BETWEEN '01' AND '02'");
            // Asked of the finished selection rather than taken from the data row, because the
            // "agente" case sets a range of its own even in the row that starts without one.
            const QStringList esperadas = leerLineas(donde, SoloAgentePrincipal(s));
            const QStringList obtenidas = lineas(s, c.nombre);
            if (obtenidas != esperadas)
                qWarning() << c.nombre << obtenidas << esperadas;
            QVERIFY2(obtenidas == esperadas, c.nombre);
            // "agente" is left out because it can change which agents are joined as well as the
            // condition, so a different list would not show that the condition worked. The name is
            // wrapped in a QByteArray to compare its text and not the pointers.
            if (c.distinto && QByteArray(c.nombre) != "agente")
                QVERIFY2(esperadas != todas, c.nombre);
        }
    }

    // Each listed line carries its own quantities of both stock units and its own amounts, as the
    // test reads them from the line apart.
    void lineasConSusCantidadesEImportes()
    {
        // Each pair gives the column name in the built statement and the column of
        // LINEASPEDIDOVENTA it must come from. Several names differ, as with
        // BASEIMPONIBLELINEAPEDIDO and BASEIMPONIBLE.
        const char *const columnas[][2] = {
            {"CANTIDADPEDIDASTOCK1", "CANTIDADPEDIDASTOCK1"},     {"CANTIDADPEDIDASTOCK2", "CANTIDADPEDIDASTOCK2"},
            {"CANTIDADSERVIDASTOCK1", "CANTIDADSERVIDASTOCK1"},   {"CANTIDADSERVIDASTOCK2", "CANTIDADSERVIDASTOCK2"},
            {"CANTIDADALBARANARSTOCK2", "CANTIDADALBARANARSTOCK2"}, {"CANTIDADCANCELADASTOCK2", "CANTIDADCANCELADASTOCK2"},
            {"IMPORTEBRUTOLINEAPEDIDO", "IMPORTEBRUTO"},          {"BASEIMPONIBLELINEAPEDIDO", "BASEIMPONIBLE"},
            {"IMPORTEIVALINEAPEDIDO", "IMPORTEIVA"},              {"IMPORTERECARGOLINEAPEDIDO", "IMPORTERECARGO"},
            {"IMPORTELINEA", "IMPORTELINEA"},                     {"PRECIOMEDIOCOSTE", "PRECIOMEDIOCOSTE"}};
        QStringList seleccion;
        // The select list follows the order of columnas, which is what lets the values be found by
        // position later. Nulls are read as 0.
        for (const auto &c : columnas)
            seleccion << QStringLiteral("COALESCE(L.%1, 0)").arg(QLatin1String(c[1]));
        QMap<QString, QList<double>> propias;
        // No agent is joined here, so each line gives one row and its id is a unique key for the
        // map.
        auto q = b.leer(QStringLiteral("SELECT L.IDLINEASPEDIDOVENTA, %1 FROM LINEASPEDIDOVENTA L JOIN PEDIDOSVENTA P"
                                       " ON P.IDPEDIDOSVENTA = L.PEDIDOVENTA WHERE P.EMPRESA = 3")
                            .arg(seleccion.join(QStringLiteral(", "))));
        for (; !q->eof(); q->next()) {
            QList<double> v;
            // Field 0 is the line id, so the value of pair i is in field i + 1.
            for (int i = 0; i < int(std::size(columnas)); ++i)
                v << q->field(i + 1)->asFloat();
            propias.insert(q->field(0)->asString(), v);
        }
        const ConsultasResultado c = ConsultasLineasPedidoArticulos(base(), 3);
        auto filas = b.abrir(c.filas);
        int vistas = 0;
        for (; !filas->eof(); filas->next(), ++vistas) {
            const QString id = filas->fieldByName(QStringLiteral("IDLINEASPEDIDOVENTA"))->asString();
            // Must come before the values are compared: operator[] on a missing key would insert
            // an empty list, and indexing that list would go out of range.
            QVERIFY2(propias.contains(id), qPrintable(id));
            // These are single values and not sums, so the tolerance is tighter than the one used
            // for the totals.
            for (int i = 0; i < int(std::size(columnas)); ++i)
                QVERIFY2(std::abs(filas->fieldByName(QLatin1String(columnas[i][0]))->asFloat() - propias[id][i]) < 1e-9,
                         qPrintable(id + QLatin1Char(' ') + QLatin1String(columnas[i][0])));
        }
        // Counts rows and not distinct lines, hence "at least": a line can be listed more than
        // once.
        QVERIFY(vistas >= propias.size());
    }

    // With an agent range a line of the order with two agents is listed once per agent that has
    // a commission row for it; with "Todos" once, its agent columns from the main agent's row.
    void lineasPorAgente()
    {
        // Returns the line ids of order 2000 by line number, so that l[0], l[1] and l[2] below are
        // its first, second and third lines.
        auto ids = [this](const char *donde) {
            QStringList l;
            auto q = b.leer(QStringLiteral("SELECT L.IDLINEASPEDIDOVENTA FROM LINEASPEDIDOVENTA L JOIN PEDIDOSVENTA P"
                                           " ON P.IDPEDIDOSVENTA = L.PEDIDOVENTA WHERE P.EMPRESA = 3 AND P.NUMERO = 2000"
                                           " AND %1 ORDER BY L.NUMEROLINEA")
                                .arg(QLatin1String(donde)));
            for (; !q->eof(); q->next())
                l << q->field(0)->asString();
            return l;
        };
        const QStringList l = ids("1 = 1");
        // Also protects the indexing that follows, since a failed QCOMPARE leaves the function.
        QCOMPARE(l.size(), 3);
        SeleccionResumenPedidos s = base();
        s.AlbaranDesde = s.AlbaranHasta = QStringLiteral("2000");
        // The first line has commission rows for agents 01 and 02, the second for 01 only and the
        // third for 02 only. With the main agent, 01, the third line is still listed but with an
        // empty code.
        QCOMPARE(lineas(s, "todos"), ordenadas({l[0] + QStringLiteral("/01"), l[1] + QStringLiteral("/01"), l[2] + QStringLiteral("/")}));
        s.AgentesTodos = false;
        s.AgenteDesde = QStringLiteral("01");
        s.AgenteHasta = QStringLiteral("02");
        // Four rows from three lines: the first appears under both agents, and the others under
        // the one agent they have. The third line no longer comes with an empty code.
        QCOMPARE(lineas(s, "dos agentes"), ordenadas({l[0] + QStringLiteral("/01"), l[0] + QStringLiteral("/02"), l[1] + QStringLiteral("/01"), l[2] + QStringLiteral("/02")}));
        s.AgenteDesde = s.AgenteHasta = QStringLiteral("02");
        // The second line disappears because agent 02 has no commission row for it, even though 02
        // is an agent of its order.
        QCOMPARE(lineas(s, "segundo agente"), ordenadas({l[0] + QStringLiteral("/02"), l[2] + QStringLiteral("/02")}));
        // A ticked box keeps the main agent only, whatever the codes say.
        s.AgentesTodos = true;
        s.AgenteDesde.clear();
        s.AgenteHasta.clear();
        QCOMPARE(lineas(s, "casilla marcada").size(), 3);
    }

    // "Pendientes" in the lines: an over-served line (negative pending) is listed, a cancelled
    // order's lines are not; the pending amount is the quantity by the price less the discount.
    void lineasPendientes()
    {
        SeleccionResumenPedidos s = base();
        s.AlbaranDesde = QStringLiteral("2000");
        s.Situacion = 1;
        const ConsultasResultado c = ConsultasLineasPedidoArticulos(s, 3);
        auto q = b.abrir(c.filas);
        QStringList vistas;
        bool negativa = false;
        for (; !q->eof(); q->next()) {
            vistas << q->fieldByName(QStringLiteral("SERIENUMERO"))->asString();
            const double pendiente = q->fieldByName(QStringLiteral("PENDIENTESERVIR1"))->asFloat();
            negativa = negativa || pendiente < 0;
            // The whole discount of the line is taken off, whatever part has been served. With 3
            // pending at a price of 10 and a discount of 2, the expected amount is 3 * 10 - 2 =
            // 28.
            const double esperado = pendiente * q->fieldByName(QStringLiteral("PRECIO"))->asFloat()
                                    - q->fieldByName(QStringLiteral("IMPORTEDESCUENTOS"))->asFloat();
            QVERIFY(std::abs(q->fieldByName(QStringLiteral("IMPORTEPENDIENTE1"))->asFloat() - esperado) < 1e-9);
        }
        // Makes sure the sample really contains an over-served line, so the sign of the pending
        // quantity was put to the test.
        QVERIFY(negativa);
        QVERIFY(!vistas.contains(QStringLiteral("A/2002")));
        // Shows that lines from this range of orders do come out, so the absence of A/2002 is not
        // just the effect of a list that is too short.
        QVERIFY(vistas.contains(QStringLiteral("A/2001")));
    }

    // Every ordering of both modes runs, in both directions, and the first key is in order.
    void ordenaciones()
    {
        // Only type 6 uses the second choice, with five values; the others run once with 0. That
        // makes 11 orderings, each by code and by name and in both directions, 44 statements in
        // all. The helper checks the totals on each one too.
        for (int tipo = 0; tipo < 7; ++tipo)
            for (int otros = 0; otros < (tipo == 6 ? 5 : 1); ++otros)
                for (bool nombre : {false, true})
                    for (const char *sentido : {" ASC", " DESC"}) {
                        SeleccionResumenPedidos s = base();
                        s.OrderBy = OrdenCabecerasPedidos(tipo, otros, nombre)->OrderBy + QLatin1String(sentido);
                        QVERIFY(!cabeceras(s, "orden").isEmpty());
                    }
        for (int tipo = 0; tipo < 7; ++tipo)
            for (int combo = 0; combo < 5; ++combo)
                for (bool nombre : {false, true}) {
                    // The second argument wraps around at 4 while the third runs from 0 to 4, so
                    // combo 4 is passed as 0 and 4. Combinations that give no ordering are
                    // skipped.
                    const auto o = OrdenLineasPedidos(tipo, combo % 4, combo, nombre);
                    if (!o)
                        continue;
                    SeleccionResumenPedidos s = base();
                    s.OrderBy = o->OrderBy + QStringLiteral(" DESC");
                    QVERIFY(!lineas(s, "orden").isEmpty());
                }
        // By customer code with "Desc": the direction reaches the last column only, so the
        // customers still come up and each customer's numbers of a series come down.
        SeleccionResumenPedidos s = base();
        s.OrderBy = OrdenCabecerasPedidos(2, 0, false)->OrderBy + QStringLiteral(" DESC");
        ConsultasResultado c = ConsultasCabecerasPedidos(s, 3, sqlventas::InformePedidosVenta().split(QLatin1Char('\n')),
                                                         sqlventas::TotalesPedidosVenta().split(QLatin1Char('\n')));
        auto q = b.abrir(c.filas);
        QStringList clientes;
        QList<int> numeros;
        for (; !q->eof(); q->next()) {
            clientes << q->fieldByName(QStringLiteral("CODIGOCLIENTE"))->asString();
            // The descending direction holds only inside one customer and one series, so the
            // numbers are collected for a single pair of them. Mixing series would give a list
            // that need not come down.
            if (clientes.last() == QStringLiteral("0000001")
                && q->fieldByName(QStringLiteral("CODIGOSERIE"))->asString().trimmed() == QStringLiteral("A"))
                numeros << q->fieldByName(QStringLiteral("NUMERO"))->asInteger();
        }
        QStringList esperados = clientes;
        std::sort(esperados.begin(), esperados.end());
        QCOMPARE(clientes, esperados);
        // With a single customer the list would be in order under any sorting, so at least two are
        // required.
        QVERIFY(clientes.first() != clientes.last());
        QList<int> bajando = numeros;
        std::sort(bajando.begin(), bajando.end(), std::greater<>());
        QCOMPARE(numeros, bajando);
        // The same guard for the numbers: one or two values would be weak proof of a descending
        // order.
        QVERIFY(numeros.size() > 2);
        // Lines by article name.
        s.OrderBy = OrdenLineasPedidos(0, 0, 0, true)->OrderBy + QStringLiteral(" ASC");
        c = ConsultasLineasPedidoArticulos(s, 3);
        q = b.abrir(c.filas);
        QStringList nombres;
        for (; !q->eof(); q->next())
            nombres << q->fieldByName(QStringLiteral("NOMBREARTICULO"))->asString();
        QStringList enOrden = nombres;
        std::sort(enOrden.begin(), enOrden.end());
        QVERIFY(nombres.first() != nombres.last());
        // Only the two ends are compared, so names in the middle that the database collation sorts
        // differently from std::sort, which goes by character code, do not fail the test.
        QCOMPARE(nombres.first(), enOrden.first());
        QCOMPARE(nombres.last(), enOrden.last());
    }

    // The values are bound, never written into the text: the reference three ways, the dates as
    // timestamps from the first instant of the first day to the last of the last, the numbers as
    // numbers; the rows and the totals share the same condition lines and values.
    void valoresLigados()
    {
        SeleccionResumenPedidos s = base();
        s.ReferenciaTodas = false;
        // The apostrophe would end an SQL literal if the value were written into the text. The
        // mixed case makes the three bound forms different from each other: as typed, upper case
        // and lower case.
        s.Referencias = QStringLiteral("Ped'x");
        s.FechasTodas = false;
        s.FechasDesde = QDate(2024, 1, 1);
        s.FechasHasta = QDate(2024, 1, 31);
        s.AlbaranDesde = QStringLiteral("2");
        s.ClienteDesde = QStringLiteral("0000001");
        s.AgentesTodos = false;
        s.AgenteDesde = QStringLiteral("01");
        // Written by hand so that the last line of the rows statement can be compared with a known
        // text.
        s.OrderBy = QStringLiteral("ORDER BY Clientes.Codigo ASC");
        const ConsultasResultado cab = ConsultasCabecerasPedidos(
            s, 3, sqlventas::InformePedidosVenta().split(QLatin1Char('\n')),
            sqlventas::TotalesPedidosVenta().split(QLatin1Char('\n')));
        const ConsultasResultado lin = ConsultasLineasPedidoArticulos(s, 3);
        // Headers and lines must bind the same parameter names in the same way, so a single set of
        // checks runs over both.
        for (const ConsultasResultado *c : {&cab, &lin}) {
            const ConsultaLineas &f = c->filas;
            QCOMPARE(f.parametro(QStringLiteral("ParReferencia")).toString(), QStringLiteral("%Ped'x%"));
            QCOMPARE(f.parametro(QStringLiteral("ParReferenciaMayusculas")).toString(), QStringLiteral("%PED'X%"));
            QCOMPARE(f.parametro(QStringLiteral("ParReferenciaMinusculas")).toString(), QStringLiteral("%ped'x%"));
            QCOMPARE(f.parametro(QStringLiteral("ParFechaPedidoDesde")).toDateTime(), QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
            QCOMPARE(f.parametro(QStringLiteral("ParFechaPedidoHasta")).toDateTime(),
                     QDateTime(QDate(2024, 1, 31), QTime(23, 59, 59, 999)));
            // The type is checked apart from the value because toInt() would also accept the text
            // "2".
            QCOMPARE(f.parametro(QStringLiteral("ParPedidoDesde")).typeId(), QMetaType::Int);
            QCOMPARE(f.parametro(QStringLiteral("ParPedidoDesde")).toInt(), 2);
            QCOMPARE(f.parametro(QStringLiteral("ParClienteDesde")).toString(), QStringLiteral("0000001"));
            QCOMPARE(f.parametro(QStringLiteral("ParEmpresa")).toInt(), 3);
            // The statement is kept as a list of lines, so it is joined before searching in order
            // to cover the whole text.
            QVERIFY(!f.lineas().join(QLatin1Char(' ')).contains(QStringLiteral("Ped'x")));
            QVERIFY(!f.lineas().join(QLatin1Char(' ')).contains(QStringLiteral("0000001")));
            QCOMPARE(f.parametros(), c->totales.parametros());
            // The rows end with the ordering; the totals have none.
            QCOMPARE(f.lineas().last(), s.OrderBy);
            QVERIFY(!c->totales.lineas().join(QLatin1Char(' ')).contains(QStringLiteral("ORDER BY")));
            // Returns the lines from the company condition onwards, matched as a complete line, or
            // an empty list if it is not there. What comes before it, the select list and joins,
            // is free to differ between rows and totals.
            const auto desdeWhere = [](const QStringList &l) {
                const qsizetype w = l.indexOf(QStringLiteral("WHERE (PEDIDOSVENTA.EMPRESA= :ParEmpresa)"));
                return w < 0 ? QStringList() : l.mid(w);
            };
            // The last line is the ordering, which the totals do not have, so it is removed before
            // comparing. The size check comes first so that two nearly empty lists cannot pass as
            // equal.
            QStringList condiciones = desdeWhere(f.lineas());
            condiciones.removeLast();
            QVERIFY(condiciones.size() > 5);
            QCOMPARE(condiciones, desdeWhere(c->totales.lineas()));
        }
    }

    // A design text without a WHERE line cannot be narrowed.
    void sinWhere()
    {
        // The totals text is a normal one, so the result is invalid because of the rows text
        // alone. The flag is the only thing read, and neither statement is opened.
        const ConsultasResultado c = ConsultasCabecerasPedidos(base(), 3, {QStringLiteral("SELECT * FROM PEDIDOSVENTA")},
                                                               sqlventas::TotalesPedidosVenta().split(QLatin1Char('\n')));
        QVERIFY(!c.valida);
    }
};

// Creates a main() with a QCoreApplication, so the tests run without a display. The .moc file is
// included at the end because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(tst_ConsultaResumenPedidos)
#include "tst_consultaresumenpedidos.moc"
