/*
 * Runs ConsultaAcumuladosPedidos on a prepared sample database and compares the rows with figures
 * worked out in memory. initTestCase first changes some sample dates and quantities, then loads
 * the order lines of company 1 into m_lineas, which later tests read. For a given selection,
 * esperadas filters and groups those lines while obtenidas opens the query; both return a map from
 * the same clave key to Sumas, so they can be compared entry by entry. Other tests look at the
 * query's text and bound parameters without opening it, at the row order of each listing type, and
 * at the arguments built for the printed listing.
 */
#include "core/modules/tdatosinformes.h"
#include "platform/dataset/field.h"
#include "reports/pedidos/acumuladospedidos/consultaacumulados.h"
#include "tests/reports/pedidos/basepruebaspedidos.h"

#include <QMap>
#include <QTest>

#include <algorithm>
#include <functional>

namespace {

// One order line of company 1 with everything the selection may filter on, read apart.
struct Linea
{
    int articulo = 0;
    // estado and estado2 come from two separate columns of the order, and the same letter means
    // different things in each, so a filter has to pick the right one.
    QString codigo, nombre, nombreLinea, estanteria, familia, nombreFamilia, gama, nombreGama, marca, nombreMarca,
        estado, estado2, asunto;
    QDateTime fechaPedido, fechaEntrega;
    // The suffixes 1 and 2 follow the STOCK1 and STOCK2 columns. peso is the article's weight per
    // unit, not the weight of the line.
    double pedida1 = 0, pedida2 = 0, servida1 = 0, servida2 = 0, cancelada1 = 0, cancelada2 = 0, albaranar1 = 0,
           albaranar2 = 0, importe = 0, cajas = 0, peso = 0, ultimaCompra = 0;
};

// The sums of one row as the test adds them up.
struct Sumas
{
    // pte1, pte2, peso1 and peso2 have no counterpart in Linea: esperadas derives them from the
    // ordered and served quantities and the unit weight.
    double pedida1 = 0, pedida2 = 0, servida1 = 0, servida2 = 0, pte1 = 0, pte2 = 0, cancelada1 = 0,
           cancelada2 = 0, albaranar1 = 0, albaranar2 = 0, importe = 0, cajas = 0, peso1 = 0, peso2 = 0;
    // the article's last purchase price, the same on every line of the row
    double ultimaCompra = 0;
    bool operator==(const Sumas &o) const
    {
        // The database and the test may add the same doubles in a different order, so sums are
        // compared with an absolute tolerance instead of exactly.
        const auto eq = [](double a, double b) { return qAbs(a - b) < 1e-6; };
        return eq(pedida1, o.pedida1) && eq(pedida2, o.pedida2) && eq(servida1, o.servida1)
               && eq(servida2, o.servida2) && eq(pte1, o.pte1) && eq(pte2, o.pte2)
               && eq(cancelada1, o.cancelada1) && eq(cancelada2, o.cancelada2) && eq(albaranar1, o.albaranar1)
               && eq(albaranar2, o.albaranar2) && eq(importe, o.importe)
               && eq(cajas, o.cajas) && eq(peso1, o.peso1) && eq(peso2, o.peso2)
               && eq(ultimaCompra, o.ultimaCompra);
    }
};

using Filtro = std::function<bool(const Linea &)>;

// Builds the grouping key shared by both sides: article, name written on the line, and shelf. Two
// lines of one article with different line names therefore fall into different rows. If the
// query's grouping changes, this key has to change with it.
QString clave(int articulo, const QString &nombreLinea, const QString &estanteria)
{
    // The two texts go in through one arg call, which replaces %2 and %3 together. Chained calls
    // would expand a "%3" that happened to be part of an article name.
    return QStringLiteral("%1|%2|%3").arg(articulo).arg(nombreLinea, estanteria);
}

// First day of the order date range under test; the dates set in initTestCase are placed around
// it.
const QDate kDia(2023, 12, 27);

} // namespace

// Test data columns travel through Qt's meta-type system, which needs these declarations. They
// have to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(SeleccionAcumuladosPedidos)
Q_DECLARE_METATYPE(Filtro)

// The accumulated sales orders statement on the sample orders: every state, date range, subject
// and code range against sums the test makes apart from the lines, and every ordering.
class tst_ConsultaAcumulados : public QObject
{
    Q_OBJECT

    BasePruebasPedidos m_base;
    // Filled once in initTestCase and only read afterwards, so the tests can run in any order
    // among themselves.
    QList<Linea> m_lineas;

    // The widest selection: any state and no date limits, with the other members left at their
    // defaults. Tests start from it and narrow one thing at a time. It is static so that lambdas
    // without a capture can call it too.
    static SeleccionAcumuladosPedidos todos()
    {
        SeleccionAcumuladosPedidos s;
        s.Estado = EstadoPedidos::Todos;
        s.FechasPedidosTodas = true;
        s.FechasEntregaTodas = true;
        return s;
    }

    // Applies the filter line by line and adds the accepted lines up per key. It uses only
    // m_lineas, so its result doesn't depend on the query being tested.
    QMap<QString, Sumas> esperadas(const Filtro &filtro) const
    {
        QMap<QString, Sumas> m;
        for (const Linea &l : m_lineas) {
            if (!filtro(l))
                continue;
            // The first accepted line of a key creates a zeroed entry. A key whose lines are all
            // filtered out never appears, which is what lets the test compare the key lists.
            Sumas &s = m[clave(l.articulo, l.nombreLinea, l.estanteria)];
            s.pedida1 += l.pedida1;
            s.pedida2 += l.pedida2;
            s.servida1 += l.servida1;
            s.servida2 += l.servida2;
            // Pending is ordered minus served, and cancelled units are not taken off: 10 ordered,
            // 3 served and 2 cancelled give 7, not 5.
            s.pte1 += l.pedida1 - l.servida1;
            s.pte2 += l.pedida2 - l.servida2;
            s.cancelada1 += l.cancelada1;
            s.cancelada2 += l.cancelada2;
            s.albaranar1 += l.albaranar1;
            s.albaranar2 += l.albaranar2;
            s.importe += l.importe;
            s.cajas += l.cajas;
            // Weight is taken from the ordered quantity, not the served or pending one, and each
            // line is multiplied before adding. Both quantities use the same unit weight.
            s.peso1 += l.pedida1 * l.peso;
            s.peso2 += l.pedida2 * l.peso;
            // Assigned, not added: the key contains the article, so the lines of one row share
            // this price, and adding it would multiply it by the number of lines.
            s.ultimaCompra = l.ultimaCompra;
        }
        return m;
    }

    // Opens the query for company 1 and turns its rows into the same map that esperadas builds.
    QMap<QString, Sumas> obtenidas(const SeleccionAcumuladosPedidos &s) const
    {
        auto q = m_base.abrir(ConsultaAcumuladosPedidos(s, 1));
        QMap<QString, Sumas> m;
        // Captures the data set by reference, so each call reads the row the cursor is on at that
        // moment.
        const auto v = [&q](const char *c) { return q->fieldByName(QLatin1String(c))->asFloat(); };
        for (q->first(); !q->eof(); q->next()) {
            const QString k = clave(q->fieldByName("ARTICULO")->asInteger(), q->fieldByName("NOMBREARTICULO")->asString(),
                                    q->fieldByName("ESTANTERIA")->asString());
            // A repeated key only gives a warning, and the additions below then merge both rows
            // into one entry. For the unfiltered selection, soloLaEmpresa compares the raw number
            // of rows with the number of keys.
            if (m.contains(k))
                qWarning("two rows of %s", qPrintable(k));
            Sumas &r = m[k];
            r.pedida1 += v("CANTIDADPEDIDASTOCK1");
            r.pedida2 += v("CANTIDADPEDIDASTOCK2");
            r.servida1 += v("CANTIDADSERVIDASTOCK1");
            r.servida2 += v("CANTIDADSERVIDASTOCK2");
            r.pte1 += v("CANTIDADPTE1");
            r.pte2 += v("CANTIDADPTE2");
            r.cancelada1 += v("CANTIDADCANCELADASTOCK1");
            r.cancelada2 += v("CANTIDADCANCELADASTOCK2");
            r.albaranar1 += v("CANTIDADALBARANARSTOCK1");
            r.albaranar2 += v("CANTIDADALBARANARSTOCK2");
            r.importe += v("IMPORTELINEA");
            r.cajas += v("CANTIDADCAJAS");
            r.peso1 += v("PESOTOTAL1");
            r.peso2 += v("PESOTOTAL2");
            // Assigned for the same reason as in esperadas, so that both maps treat the price
            // alike.
            r.ultimaCompra = v("PRECIOULTIMACOMPRA");
        }
        return m;
    }

private slots:
    // Qt Test calls this once before the test functions. The updates must come before the read,
    // since m_lineas has to hold the same dates and quantities the query will see. The last update
    // has no company condition: it changes the line with the lowest id in each order.
    void initTestCase()
    {
        // An order line at midnight of the first day and one on the last day late in the
        // evening, so that both day bounds matter.
        m_base.preparar({"UPDATE PEDIDOSVENTA SET FECHAPEDIDO = '2023-12-27 00:00:00', "
                         "FECHAENTREGA = '2024-01-13 23:30:00' WHERE EMPRESA = 1 AND NUMERO = 7",
                         "UPDATE PEDIDOSVENTA SET FECHAPEDIDO = '2023-12-29 22:15:00' WHERE EMPRESA = 1 AND NUMERO = 6",
                         "UPDATE PEDIDOSVENTA SET FECHAPEDIDO = '2023-12-26 23:59:00' WHERE EMPRESA = 1 AND NUMERO = 2",
                         "UPDATE PEDIDOSVENTA SET FECHAPEDIDO = '2023-12-30 00:00:00' WHERE EMPRESA = 1 AND NUMERO = 4",
                         // stock-2 figures of their own on one line of each order, unlike its stock-1 ones
                         "UPDATE LINEASPEDIDOVENTA L SET CANTIDADCANCELADASTOCK2 = 3, CANTIDADALBARANARSTOCK2 = 5"
                         " WHERE L.IDLINEASPEDIDOVENTA = (SELECT MIN(X.IDLINEASPEDIDOVENTA) FROM LINEASPEDIDOVENTA X"
                         " WHERE X.PEDIDOVENTA = L.PEDIDOVENTA)"});
        // Reads single lines, without grouping and with company as the only condition, so that the
        // filters can be applied in memory. The LEFT JOINs keep lines whose article has no family,
        // range, brand or shelf, or whose order has no subject. The shelf depends on both the
        // article and the line's warehouse.
        auto q = m_base.leer(QStringLiteral(
            "SELECT L.ARTICULO, A.CODIGO, A.NOMBRE, L.NOMBREARTICULO, AA.ESTANTERIA, F.CODIGO AS FAM, F.NOMBRE AS NFAM,"
            " G.CODIGO AS GAM, G.NOMBRE AS NGAM, M.CODIGO AS MAR, M.NOMBRE AS NMAR, P.ESTADO, P.ESTADO2, S.CODIGO AS ASU,"
            " P.FECHAPEDIDO, P.FECHAENTREGA, L.CANTIDADPEDIDASTOCK1, L.CANTIDADPEDIDASTOCK2, L.CANTIDADSERVIDASTOCK1,"
            " L.CANTIDADSERVIDASTOCK2, L.CANTIDADCANCELADASTOCK1, L.CANTIDADCANCELADASTOCK2, L.CANTIDADALBARANARSTOCK1,"
            " L.CANTIDADALBARANARSTOCK2, L.IMPORTELINEA,"
            " L.CANTIDADCAJAS, A.PESOUNIDAD, A.PRECIOULTIMACOMPRA"
            " FROM LINEASPEDIDOVENTA L JOIN PEDIDOSVENTA P ON P.IDPEDIDOSVENTA = L.PEDIDOVENTA"
            " JOIN ARTICULOS A ON A.IDARTICULOS = L.ARTICULO"
            " LEFT JOIN FAMILIASARTICULOS F ON F.IDFAMILIASARTICULOS = A.FAMILIA"
            " LEFT JOIN GAMAS G ON G.IDGAMAS = A.GAMA LEFT JOIN MARCAS M ON M.IDMARCAS = A.MARCA"
            " LEFT JOIN ASUNTOS S ON S.IDASUNTOS = P.ASUNTO"
            " LEFT JOIN ARTICULOSALMACEN AA ON AA.ARTICULOCARACTERISTICA = L.ARTICULO AND AA.ALMACEN = L.ALMACEN"
            " WHERE P.EMPRESA = 1"));
        for (q->first(); !q->eof(); q->next()) {
            const auto t = [&q](const char *c) { return q->fieldByName(QLatin1String(c))->asString(); };
            const auto n = [&q](const char *c) { return q->fieldByName(QLatin1String(c))->asFloat(); };
            Linea l;
            l.articulo = q->fieldByName("ARTICULO")->asInteger();
            l.codigo = t("CODIGO");
            l.nombre = t("NOMBRE");
            l.nombreLinea = t("NOMBREARTICULO");
            l.estanteria = t("ESTANTERIA");
            l.familia = t("FAM");
            l.nombreFamilia = t("NFAM");
            l.gama = t("GAM");
            l.nombreGama = t("NGAM");
            l.marca = t("MAR");
            l.nombreMarca = t("NMAR");
            l.estado = t("ESTADO");
            l.estado2 = t("ESTADO2");
            l.asunto = t("ASU");
            l.fechaPedido = q->fieldByName("FECHAPEDIDO")->asDateTime();
            l.fechaEntrega = q->fieldByName("FECHAENTREGA")->asDateTime();
            l.pedida1 = n("CANTIDADPEDIDASTOCK1");
            l.pedida2 = n("CANTIDADPEDIDASTOCK2");
            l.servida1 = n("CANTIDADSERVIDASTOCK1");
            l.servida2 = n("CANTIDADSERVIDASTOCK2");
            l.cancelada1 = n("CANTIDADCANCELADASTOCK1");
            l.cancelada2 = n("CANTIDADCANCELADASTOCK2");
            l.albaranar1 = n("CANTIDADALBARANARSTOCK1");
            l.albaranar2 = n("CANTIDADALBARANARSTOCK2");
            l.importe = n("IMPORTELINEA");
            l.cajas = n("CANTIDADCAJAS");
            l.peso = n("PESOUNIDAD");
            l.ultimaCompra = n("PRECIOULTIMACOMPRA");
            m_lineas.append(l);
        }
        // Stops the run early if the sample data shrinks, because the comparisons and fixed row
        // counts further on would then prove little.
        QVERIFY(m_lineas.size() >= 15);
    }

    // Called by Qt Test after the last test function, when no test needs the database any more.
    void cleanupTestCase() { m_base.cerrar(); }

    // Pairs each selection with a filter on Linea that should accept the same lines. The filter is
    // written by hand from the meaning of the selection, so a mistake in the query's conditions
    // isn't copied into the expectation.
    void cadaSeleccionSumaSusLineas_data()
    {
        QTest::addColumn<SeleccionAcumuladosPedidos>("seleccion");
        QTest::addColumn<Filtro>("filtro");
        // The exact number of rows expected from the sample data, or 0 where the number isn't
        // checked.
        QTest::addColumn<int>("filas");
        const auto estado = [](EstadoPedidos e) {
            SeleccionAcumuladosPedidos s = todos();
            s.Estado = e;
            return s;
        };
        // The unfiltered case. Its tag is also used in the test function, which exempts it from
        // the check that a selection leaves something out.
        QTest::newRow("todos") << todos() << Filtro([](const Linea &) { return true; }) << 0;
        QTest::newRow("pendientes") << estado(EstadoPedidos::Pendientes)
                                    << Filtro([](const Linea &l) { return l.estado == "P"; }) << 0;
        QTest::newRow("servidos") << estado(EstadoPedidos::Servidos)
                                  << Filtro([](const Linea &l) { return l.estado == "S"; }) << 0;
        // Held orders are recognised by estado2, with either of two letters. An "R" in estado is a
        // different thing: it marks the partly served orders in the next case.
        QTest::newRow("retenidos") << estado(EstadoPedidos::Retenidos)
                                   << Filtro([](const Linea &l) { return l.estado2 == "R" || l.estado2 == "T"; }) << 4;
        QTest::newRow("parc. servidos") << estado(EstadoPedidos::ParcServidos)
                                        << Filtro([](const Linea &l) { return l.estado == "R"; }) << 2;
        QTest::newRow("cancelados") << estado(EstadoPedidos::Cancelados)
                                    << Filtro([](const Linea &l) { return l.estado == "X"; }) << 1;

        // Order dates 27 to 29 December: midnight of the first day and 22:15 of the last count,
        // 23:59 of the day before and midnight of the day after do not.
        SeleccionAcumuladosPedidos f = todos();
        f.FechasPedidosTodas = false;
        f.FechasDesde = kDia;
        // Two days after the 27th gives the 29th, which still belongs to the range in full.
        f.FechasHasta = kDia.addDays(2);
        // The filter is half open, from the 27th at 00:00 up to but excluding the 30th at 00:00.
        // That takes in the last day whole without naming its last instant.
        QTest::newRow("fecha pedido") << f << Filtro([](const Linea &l) {
            return l.fechaPedido >= QDateTime(kDia, QTime(0, 0)) && l.fechaPedido < QDateTime(kDia.addDays(3), QTime(0, 0));
        }) << 2;
        // The same check on delivery dates. Order 7, moved to 13 January at 23:30, counts only if
        // the last day runs to its end and not just to its midnight.
        SeleccionAcumuladosPedidos e = todos();
        e.FechasEntregaTodas = false;
        e.FechasEntregaDesde = QDate(2024, 1, 11);
        e.FechasEntregaHasta = QDate(2024, 1, 13);
        QTest::newRow("fecha entrega") << e << Filtro([](const Linea &l) {
            return l.fechaEntrega >= QDateTime(QDate(2024, 1, 11), QTime(0, 0))
                   && l.fechaEntrega < QDateTime(QDate(2024, 1, 14), QTime(0, 0));
        }) << 3;

        SeleccionAcumuladosPedidos a = todos();
        // The subject has no upper end here: the single code is matched for equality, unlike the
        // article, family, range and brand pairs.
        a.AsuntoDesde = QStringLiteral("01");
        QTest::newRow("asunto") << a << Filtro([](const Linea &l) { return l.asunto == "01"; }) << 0;

        // Codes are compared as text and both ends are included, so AR0002 and AR0003 themselves
        // are taken.
        SeleccionAcumuladosPedidos art = todos();
        art.ArticuloDesde = QStringLiteral("AR0002");
        art.ArticuloHasta = QStringLiteral("AR0003");
        QTest::newRow("articulos") << art << Filtro([](const Linea &l) {
            return l.codigo >= "AR0002" && l.codigo <= "AR0003";
        }) << 0;
        // A range with only its lower end filled in is no restriction, so the expected lines are
        // all of them, including codes below AR0002. The tag must contain "solo", as the test
        // function looks for that word.
        SeleccionAcumuladosPedidos soloDesde = todos();
        soloDesde.ArticuloDesde = QStringLiteral("AR0002");
        QTest::newRow("articulo solo desde") << soloDesde << Filtro([](const Linea &) { return true; }) << 0;
        // The mirror case, with only the upper end given, which likewise restricts nothing.
        SeleccionAcumuladosPedidos soloHasta = todos();
        soloHasta.FamiliaHasta = QStringLiteral("ALI");
        QTest::newRow("familia solo hasta") << soloHasta << Filtro([](const Linea &) { return true; }) << 0;

        // With both ends given the range applies. Articles without a family drop out, since a null
        // code satisfies no comparison in SQL; the filter states this with its check for an empty
        // code.
        SeleccionAcumuladosPedidos fam = todos();
        fam.FamiliaDesde = QStringLiteral("BEB");
        fam.FamiliaHasta = QStringLiteral("LIM");
        QTest::newRow("familias") << fam << Filtro([](const Linea &l) {
            return !l.familia.isEmpty() && l.familia >= "BEB" && l.familia <= "LIM";
        }) << 0;
        SeleccionAcumuladosPedidos gam = todos();
        // Equal ends make a range of a single code, which works only because both ends are
        // inclusive.
        gam.GamaDesde = gam.GamaHasta = QStringLiteral("01");
        QTest::newRow("gamas") << gam << Filtro([](const Linea &l) { return l.gama == "01"; }) << 0;
        SeleccionAcumuladosPedidos mar = todos();
        mar.MarcaDesde = mar.MarcaHasta = QStringLiteral("02");
        QTest::newRow("marcas") << mar << Filtro([](const Linea &l) { return l.marca == "02"; }) << 0;
    }

    // Every row equals the test's own sums of the lines the selection takes (and no row more).
    void cadaSeleccionSumaSusLineas()
    {
        QFETCH(SeleccionAcumuladosPedidos, seleccion);
        QFETCH(Filtro, filtro);
        QFETCH(int, filas);
        const QMap<QString, Sumas> e = esperadas(filtro);
        const QMap<QString, Sumas> o = obtenidas(seleccion);
        // Two empty maps would compare equal, so a filter that accepts nothing would make the case
        // pass without testing anything.
        QVERIFY(!e.isEmpty());
        // a selection that narrows leaves something out
        if (QByteArray(QTest::currentDataTag()) != "todos" && e.size() == esperadas([](const Linea &) { return true; }).size()) {
            const QByteArray tag = QTest::currentDataTag();
            QVERIFY2(tag.contains("solo"), tag.constData());
        }
        if (filas)
            QCOMPARE(o.size(), filas);
        // QMap returns its keys sorted, so the order of the query's rows plays no part. Comparing
        // keys first also means that the lookup below can't quietly return a zeroed Sumas for a
        // missing row.
        QCOMPARE(o.keys(), e.keys());
        for (auto it = e.cbegin(); it != e.cend(); ++it)
            QVERIFY2(o.value(it.key()) == it.value(), qPrintable(it.key()));
    }

    // 10 ordered, 3 served and 2 cancelled: 7 pending and 2 cancelled; the same article under a
    // second line name is a row of its own.
    void unaLineaParcialmenteServidaYCancelada()
    {
        SeleccionAcumuladosPedidos s = todos();
        s.Estado = EstadoPedidos::ParcServidos;
        auto q = m_base.abrir(ConsultaAcumuladosPedidos(s, 1));
        // Maps the name on the line to its pending and cancelled quantities. The article's own
        // name wouldn't do as a key, since both expected rows belong to AR0001.
        QMap<QString, QPair<double, double>> filas;
        for (q->first(); !q->eof(); q->next()) {
            QCOMPARE(q->fieldByName("CODIGO")->asString(), QStringLiteral("AR0001"));
            filas.insert(q->fieldByName("NOMBREARTICULO")->asString(),
                         {q->fieldByName("CANTIDADPTE1")->asFloat(), q->fieldByName("CANTIDADCANCELADASTOCK1")->asFloat()});
        }
        QCOMPARE(filas.size(), 2);
        // The pairs are compared exactly, without a tolerance, which is fine because small whole
        // numbers have an exact double representation.
        QCOMPARE(filas.value(QStringLiteral("Artículo en servicio parcial")), qMakePair(7.0, 2.0));
        QCOMPARE(filas.value(QStringLiteral("Artículo en caja regalo")), qMakePair(4.0, 0.0));
    }

    // Each row carries its article's family, range and brand, the code and the name each in its
    // own column.
    void elGrupoDeCadaFila()
    {
        // An article found on several lines is simply stored again: these six values come from the
        // article, so each insertion writes the same list.
        QMap<int, QStringList> porArticulo;
        for (const Linea &l : m_lineas)
            porArticulo.insert(l.articulo, {l.familia, l.nombreFamilia, l.gama, l.nombreGama, l.marca, l.nombreMarca});
        auto q = m_base.abrir(ConsultaAcumuladosPedidos(todos(), 1));
        // Counts the rows whose family code is present and differs from the family name. Only such
        // rows would show the two columns being swapped, so the test requires at least one.
        int conFamilia = 0;
        for (q->first(); !q->eof(); q->next()) {
            // The column names below must stay in the order in which the lists in porArticulo were
            // filled, because the two lists are compared position by position.
            QStringList v;
            for (const char *c : {"CODIGOFAMILIA", "NOMBREFAMILIA", "CODIGOGAMA", "NOMBREGAMA", "CODIGOMARCA", "NOMBREMARCA"})
                v << q->fieldByName(QLatin1String(c))->asString();
            const QStringList esperado = porArticulo.value(q->fieldByName("ARTICULO")->asInteger());
            QCOMPARE(v, esperado);
            if (!esperado[0].isEmpty() && esperado[0] != esperado[1])
                ++conFamilia;
        }
        QVERIFY(conFamilia > 0);
    }

    // The other company's orders never count.
    void soloLaEmpresa()
    {
        // Counts raw rows, not keys, so a group split over two rows would raise the count above
        // the expected one.
        auto q = m_base.abrir(ConsultaAcumuladosPedidos(todos(), 1));
        int lineas = 0;
        for (q->first(); !q->eof(); q->next())
            lineas += 1;
        QCOMPARE(lineas, esperadas([](const Linea &) { return true; }).size());
        // The same selection for company 2, to show that the company number really changes the
        // result.
        auto otra = m_base.abrir(ConsultaAcumuladosPedidos(todos(), 2));
        double pedida = 0;
        for (otra->first(); !otra->eof(); otra->next())
            pedida += otra->fieldByName("CANTIDADPEDIDASTOCK1")->asFloat();
        double propia = 0;
        for (const Linea &l : m_lineas)
            propia += l.pedida1;
        // Without orders in the second company the comparison below would hold trivially.
        QVERIFY(pedida > 0);
        // A difference in either the ordered total or the number of rows is enough, since two
        // companies could happen to agree on one of them.
        QVERIFY(qAbs(pedida - propia) > 1e-6 || otra->recordCount() != lineas);
    }

    // Lists, for each selection, the lines that the query text must contain and those it must not.
    // These cases need no sample rows, as the query is built but never opened.
    void textoYValores_data()
    {
        QTest::addColumn<SeleccionAcumuladosPedidos>("seleccion");
        QTest::addColumn<QStringList>("presentes");
        QTest::addColumn<QStringList>("ausentes");
        // The subject join and the two subject columns belong together: they are expected only
        // when a subject is given, and the state cases list them as absent.
        const QString join = u"  LEFT OUTER JOIN ASUNTOS ON (PEDIDOSVENTA.ASUNTO = ASUNTOS.IDASUNTOS)"_qs;
        const QString g1 = u"  ASUNTOS.CODIGO,"_qs, g2 = u"  ASUNTOS.NOMBRE,"_qs;
        // The order of these conditions has to match the order of the states in e below, as both
        // arrays are read with the same index.
        const QString estados[] = {u"  AND (PEDIDOSVENTA.ESTADO = \"P\")"_qs, u"  AND (PEDIDOSVENTA.ESTADO = \"S\")"_qs,
                                   u"  AND ((PEDIDOSVENTA.ESTADO2 = \"R\") OR (PEDIDOSVENTA.ESTADO2 = \"T\"))"_qs,
                                   u"  AND (PEDIDOSVENTA.ESTADO = \"R\")"_qs, u"  AND (PEDIDOSVENTA.ESTADO = \"X\")"_qs};
        // Returns the four state conditions other than the i-th, so that each case also proves
        // that no second state condition slipped in.
        const auto otros = [&](int i) {
            QStringList l;
            for (int j = 0; j < 5; ++j)
                if (j != i)
                    l << estados[j];
            return l;
        };
        const EstadoPedidos e[] = {EstadoPedidos::Pendientes, EstadoPedidos::Servidos, EstadoPedidos::Retenidos,
                                   EstadoPedidos::ParcServidos, EstadoPedidos::Cancelados};
        for (int i = 0; i < 5; ++i) {
            SeleccionAcumuladosPedidos s = todos();
            s.Estado = e[i];
            QTest::newRow(qPrintable(TextoEstadoPedidos(e[i]))) << s << QStringList{estados[i]} << (otros(i) << join << g1 << g2);
        }
        // With all states selected, none of the five state conditions may be written.
        SeleccionAcumuladosPedidos t = todos();
        QStringList todosEstados(std::begin(estados), std::end(estados));
        QTest::newRow("Pedidos: Todos") << t << QStringList() << (todosEstados << join << g1 << g2);
        SeleccionAcumuladosPedidos a = todos();
        a.AsuntoDesde = QStringLiteral("01");
        QTest::newRow("asunto") << a << QStringList{join, g1, g2, u"AND (ASUNTOS.CODIGO = :ParAsunto)"_qs} << QStringList();
        // Mixes complete and one-ended ranges. Family and brand have both ends and must appear;
        // the article has only a lower end and the range only an upper one, so neither may leave a
        // condition in the text.
        SeleccionAcumuladosPedidos r = todos();
        r.ArticuloDesde = QStringLiteral("A");
        r.FamiliaDesde = QStringLiteral("01");
        r.FamiliaHasta = QStringLiteral("02");
        r.GamaHasta = QStringLiteral("01");
        r.MarcaDesde = QStringLiteral("01");
        r.MarcaHasta = QStringLiteral("02");
        QTest::newRow("rangos") << r
                                << QStringList{u"AND (FAMILIASARTICULOS.CODIGO >= :ParFamiliaDesde)"_qs,
                                               u"AND (FAMILIASARTICULOS.CODIGO <= :ParFamiliaHasta)"_qs,
                                               u"AND (MARCAS.CODIGO >= :ParMarcaDesde)"_qs,
                                               u"AND (MARCAS.CODIGO <= :ParMarcaHasta)"_qs}
                                << QStringList{u"AND (ARTICULOS.CODIGO >= :ParArticuloDesde)"_qs,
                                               u"AND (GAMAS.CODIGO <= :ParGamaHasta)"_qs};
    }

    // The lines a selection writes (and those it must not), each value bound.
    void textoYValores()
    {
        QFETCH(SeleccionAcumuladosPedidos, seleccion);
        QFETCH(QStringList, presentes);
        QFETCH(QStringList, ausentes);
        // The company number is arbitrary; it only has to come back unchanged as the bound
        // parameter.
        const ConsultaLineas c = ConsultaAcumuladosPedidos(seleccion, 7);
        // The list is searched for whole lines, so leading spaces and punctuation have to match
        // exactly, not just part of the text.
        for (const QString &l : presentes)
            QVERIFY2(c.lineas().contains(l), qPrintable(l));
        for (const QString &l : ausentes)
            QVERIFY2(!c.lineas().contains(l), qPrintable(l));
        QCOMPARE(c.parametro(QStringLiteral("ParEmpresa")).toInt(), 7);
        // The line directly before WHERE must be the end of the warehouse join, which proves that
        // nothing is inserted between the two, even when the subject join is present.
        QCOMPARE(c.lineas().at(c.lineas().indexOf(u"WHERE (PEDIDOSVENTA.EMPRESA = :ParEmpresa)"_qs) - 1),
                 u"       AND (LINEASPEDIDOVENTA.ALMACEN = ARTICULOSALMACEN.ALMACEN))"_qs);
        // Checked only when a subject is set, since that is when the condition using this
        // parameter is expected.
        if (!seleccion.AsuntoDesde.isEmpty())
            QCOMPARE(c.parametro(QStringLiteral("ParAsunto")).toString(), seleccion.AsuntoDesde);
        // Both ends must be filled in, because a one-ended range writes no condition to bind a
        // value for.
        if (!seleccion.FamiliaDesde.isEmpty() && !seleccion.FamiliaHasta.isEmpty()) {
            QCOMPARE(c.parametro(QStringLiteral("ParFamiliaDesde")).toString(), seleccion.FamiliaDesde);
            QCOMPARE(c.parametro(QStringLiteral("ParFamiliaHasta")).toString(), seleccion.FamiliaHasta);
        }
    }

    // A date range runs from the first instant of its first day to the last millisecond of its last.
    void fechasConLimitesDeDia()
    {
        // The order and delivery ranges use different days, so a value bound to the wrong
        // parameter would be noticed.
        SeleccionAcumuladosPedidos s = todos();
        s.FechasPedidosTodas = false;
        s.FechasDesde = QDate(2023, 12, 1);
        s.FechasHasta = QDate(2023, 12, 31);
        s.FechasEntregaTodas = false;
        s.FechasEntregaDesde = QDate(2024, 1, 2);
        s.FechasEntregaHasta = QDate(2024, 1, 3);
        const ConsultaLineas c = ConsultaAcumuladosPedidos(s, 1);
        QVERIFY(c.lineas().contains(u"AND (PEDIDOSVENTA.FECHAPEDIDO >= :ParFechaPedidoDesde)"_qs));
        QVERIFY(c.lineas().contains(u"AND (PEDIDOSVENTA.FECHAENTREGA <= :ParFechaEntregaHasta)"_qs));
        QCOMPARE(c.parametro(u"ParFechaPedidoDesde"_qs).toDateTime(), QDateTime(QDate(2023, 12, 1), QTime(0, 0)));
        // The upper bound is compared with <=, so it has to be the last millisecond of the day.
        // With 31 December at 00:00 an order placed at 22:15 that day would be lost.
        QCOMPARE(c.parametro(u"ParFechaPedidoHasta"_qs).toDateTime(), QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59, 999)));
        QCOMPARE(c.parametro(u"ParFechaEntregaDesde"_qs).toDateTime(), QDateTime(QDate(2024, 1, 2), QTime(0, 0)));
        QCOMPARE(c.parametro(u"ParFechaEntregaHasta"_qs).toDateTime(), QDateTime(QDate(2024, 1, 3), QTime(23, 59, 59, 999)));
    }

    // Builds 4 listing types × 2 fields × 2 directions = 16 cases.
    void ordenaciones_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("porNombre");
        QTest::addColumn<bool>("desc");
        QTest::addColumn<QString>("orderBy");
        QTest::addColumn<QString>("tipoListado");
        QTest::addColumn<QString>("ordenadoPor");
        // Indexed by listing type and then by porNombre, where false picks the code at 0 and true
        // the name at 1. The direction is missing here because it is appended when the cases are
        // built.
        const char *textos[4][2] = {{"ORDER BY Articulos.Codigo", "ORDER BY Articulos.Nombre"},
                                    {"ORDER BY FamiliasArticulos.Codigo, Articulos.Codigo",
                                     "ORDER BY FamiliasArticulos.Nombre, Articulos.Nombre"},
                                    {"ORDER BY GAMAS.Codigo, Articulos.Codigo", "ORDER BY GAMAS.Nombre, Articulos.Nombre"},
                                    {"ORDER BY MARCAS.Codigo, Articulos.Codigo", "ORDER BY MARCAS.Nombre, Articulos.Nombre"}};
        // For each type, first the expected TipoListado and then the expected OrdenadoPor. The
        // accented letters are the reason these are read as UTF-8, while the plain ASCII clauses
        // above can be read as Latin-1.
        const char *tipos[4][2] = {{"Por Artículos", "Artículos"},
                                   {"Por Familias y Artículos", "Familias y Artículos"},
                                   {"Por Gamas y Artículos", "Gamas y Artículos"},
                                   {"Por Marcas y Artículos", "Marcas y Artículos"}};
        // For example, t = 1, n = true and d = true give the tag "1 nombre desc" and the clause
        // "ORDER BY FamiliasArticulos.Nombre, Articulos.Nombre DESC". In SQL that DESC applies to
        // the article name alone, and the family still ascends.
        for (int t = 0; t < 4; ++t)
            for (bool n : {false, true})
                for (bool d : {false, true})
                    QTest::newRow(qPrintable(QStringLiteral("%1 %2 %3").arg(t).arg(n ? "nombre" : "codigo", d ? "desc" : "asc")))
                        << t << n << d << QString::fromLatin1(textos[t][n]) + (d ? " DESC" : " ASC")
                        << QString::fromUtf8(tipos[t][0]) << QString::fromUtf8(tipos[t][1]);
    }

    // Each listing type × code or name × direction: its line, its labels, and rows that come out
    // in that order (the direction on the last column only).
    void ordenaciones()
    {
        QFETCH(int, tipo);
        QFETCH(bool, porNombre);
        QFETCH(bool, desc);
        QFETCH(QString, orderBy);
        QFETCH(QString, tipoListado);
        QFETCH(QString, ordenadoPor);
        // The option holds the clause without a direction, so whoever uses it has to append " ASC"
        // or " DESC", as the next check does.
        const OpcionOrden o = OrdenAcumulados(tipo, porNombre);
        QCOMPARE(o.OrderBy + (desc ? " DESC" : " ASC"), orderBy);
        QCOMPARE(o.TipoListado, tipoListado);
        QCOMPARE(o.OrdenadoPor, ordenadoPor);
        // The listing code is the same for all sixteen combinations; type and field change only
        // the clause and the labels.
        QCOMPARE(o.CodigoListado, 9106);
        SeleccionAcumuladosPedidos s = todos();
        s.OrderBy = orderBy;
        const ConsultaLineas c = ConsultaAcumuladosPedidos(s, 1);
        // The clause is taken over as it was given and must close the query text, after all
        // conditions.
        QCOMPARE(c.lineas().last(), orderBy);
        auto q = m_base.abrir(c);
        // The column that leads the order for each type, by code or by name. Type 0 has none, so
        // its rows all get an empty group and only the article field is compared.
        const char *grupo[4][2] = {{nullptr, nullptr}, {"CODIGOFAMILIA", "NOMBREFAMILIA"}, {"CODIGOGAMA", "NOMBREGAMA"},
                                   {"CODIGOMARCA", "NOMBREMARCA"}};
        QList<QPair<QString, QString>> filas;
        for (q->first(); !q->eof(); q->next())
            filas.append({grupo[tipo][porNombre] ? q->fieldByName(QLatin1String(grupo[tipo][porNombre]))->asString() : QString(),
                          q->fieldByName(porNombre ? "NOMBRE" : "CODIGO")->asString()});
        // With very few rows almost any order would look right.
        QVERIFY(filas.size() > 3);
        // Becomes true once two neighbouring rows of the same group differ in the article field.
        // If none did, ascending and descending would both pass and the test would say nothing
        // about the direction.
        bool alguno = false;
        for (int i = 1; i < filas.size(); ++i) {
            const auto &a = filas[i - 1], &b = filas[i];
            // nulls (no family) first: the engine sorts them so ascending
            if (a.first != b.first) {
                // The group must ascend even in the descending cases. An empty group passes only
                // in front: once a filled one has been seen, a later empty one fails the
                // comparison.
                QVERIFY2(a.first.isEmpty() || a.first < b.first, qPrintable(a.first + " " + b.first));
                continue;
            }
            if (a.second != b.second)
                alguno = true;
            // Equal neighbours are allowed, because one article can have several rows that differ
            // only in line name or shelf.
            QVERIFY2(desc ? a.second >= b.second : a.second <= b.second, qPrintable(a.second + " " + b.second));
        }
        QVERIFY(alguno);
    }

    // A listing type outside the group's four (before or past its ends) orders as the articles'.
    void tipoFueraDelGrupoOrdenaPorArticulos()
    {
        // -1 and 4 lie just outside the valid indexes 0 to 3, and 40 lies far beyond them. The
        // choice between code and name must still be respected.
        for (int tipo : {-1, 4, 40})
            for (bool porNombre : {false, true}) {
                const OpcionOrden o = OrdenAcumulados(tipo, porNombre);
                QCOMPARE(o.OrderBy, QString::fromLatin1(porNombre ? "ORDER BY Articulos.Nombre" : "ORDER BY Articulos.Codigo"));
                QCOMPARE(o.TipoListado, QString::fromUtf8("Por Artículos"));
                QCOMPARE(o.OrdenadoPor, QString::fromUtf8("Artículos"));
                // The fallback carries the articles' single caption as well, so labels and order
                // agree.
                QCOMPARE(o.Captions, QStringList{QString::fromUtf8("Artículos")});
            }
    }

    // The printed selection carries both ends of every range, codes and names, each from its own
    // end of the selection.
    void rangosDelListado()
    {
        // Each of the sixteen texts is different, so a value copied from the wrong end or the
        // wrong range shows up in the comparison.
        SeleccionAcumuladosPedidos s;
        s.ArticuloDesde = "A1", s.ArticuloHasta = "A2", s.NombreArticuloDesde = "Art 1", s.NombreArticuloHasta = "Art 2";
        s.FamiliaDesde = "F1", s.FamiliaHasta = "F2", s.NombreFamiliaDesde = "Fam 1", s.NombreFamiliaHasta = "Fam 2";
        s.GamaDesde = "G1", s.GamaHasta = "G2", s.NombreGamaDesde = "Gama 1", s.NombreGamaHasta = "Gama 2";
        s.MarcaDesde = "M1", s.MarcaHasta = "M2", s.NombreMarcaDesde = "Marca 1", s.NombreMarcaHasta = "Marca 2";
        const ArgumentosSeleccion a = ArgumentosListadoAcumulados(s, AcumuladosPorArticulos, QStringLiteral("Artículos"));
        const QStringList obtenidos = {a.CodigoArticuloDesde, a.CodigoArticuloHasta, a.NombreArticuloDesde,
                                       a.NombreArticuloHasta, a.CodigoFamiliaDesde,  a.CodigoFamiliaHasta,
                                       a.NombreFamiliaDesde,  a.NombreFamiliaHasta,  a.CodigoGamaDesde,
                                       a.CodigoGamaHasta,     a.NombreGamaDesde,     a.NombreGamaHasta,
                                       a.CodigoMarcaDesde,    a.CodigoMarcaHasta,    a.NombreMarcaDesde,
                                       a.NombreMarcaHasta};
        // The extra parentheses are needed because the preprocessor would otherwise take the
        // commas inside the braces as separators between macro arguments.
        QCOMPARE(obtenidos, (QStringList{"A1", "A2", "Art 1", "Art 2", "F1", "F2", "Fam 1", "Fam 2", "G1", "G2",
                                         "Gama 1", "Gama 2", "M1", "M2", "Marca 1", "Marca 2"}));
        // each of the four days on its own end
        s.FechasDesde = QDate(2024, 1, 1), s.FechasHasta = QDate(2024, 1, 2);
        s.FechasEntregaDesde = QDate(2024, 2, 3), s.FechasEntregaHasta = QDate(2024, 2, 4);
        const ArgumentosSeleccion d = ArgumentosListadoAcumulados(s, AcumuladosPorArticulos, QStringLiteral("Artículos"));
        // The printed arguments carry each day at its start, the upper ends included: here 2
        // January stays at 00:00. This differs from the query's parameters, where the last day is
        // extended to 23:59:59.999.
        QCOMPARE(d.FechaDesde, QDate(2024, 1, 1).startOfDay());
        QCOMPARE(d.FechaHasta, QDate(2024, 1, 2).startOfDay());
        QCOMPARE(d.FechaEntregaDesde, QDate(2024, 2, 3).startOfDay());
        QCOMPARE(d.FechaEntregaHasta, QDate(2024, 2, 4).startOfDay());
    }
};

// Creates a main function with a QCoreApplication, so the test needs no display. The moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_ConsultaAcumulados)
#include "tst_consultaacumulados.moc"
