/*
 * Checks the statement builders of the purchase-order summary from two sides: first the text and
 * bound values they give, then the rows they return on sample orders. Most cases are table rows
 * that carry a function; it changes a fresh selection, which then goes to both the detail and the
 * totals builder. The expected results come from SQL written separately here, with its own joins
 * and filters, so a mistake in a builder is not repeated in what it is compared with. The sample
 * database is prepared once and shared by the test functions.
 */
#include "platform/dataset/field.h"
#include "reports/compras/resumenpedidoscompra/consultaresumenpedidoscompra.h"
#include "tests/reports/pedidos/basepruebaspedidos.h"

#include <QTest>

#include <functional>

namespace {

using Cambio = std::function<void(SeleccionResumenPedidosCompra &)>;
using Valores = QList<QPair<QString, QVariant>>;

// One order line as the test reads it apart, with the figures the statements add up.
struct Linea
{
    // Filled by position in lineasAparte, so the members must keep the order of that SELECT: id,
    // ordered and received in stock unit 1, the same in unit 2, price.
    int id = 0;
    double pedida1 = 0, recibida1 = 0, pedida2 = 0, recibida2 = 0, precio = 0;
};

// The lines after the statement's WHERE line.
QStringList trasWhere(const ConsultaLineas &c)
{
    // The search stops at the first line LineaConWhere accepts. The result is empty both when
    // nothing follows that line and when no line is accepted.
    const QStringList &l = c.lineas();
    for (int i = 0; i < l.size(); ++i)
        if (LineaConWhere(l[i]))
            return l.mid(i + 1);
    return {};
}

} // namespace

// The data tables carry these two types inside QVariant, so they must be known to the metatype
// system, at global scope, before the first addColumn or QFETCH that uses them.
Q_DECLARE_METATYPE(Cambio)
Q_DECLARE_METATYPE(Valores)

// The purchase-order summary's statements: each criterion's lines and bound values in both
// statements, then each criterion, the header state and the day bounds run on the sample orders
// against lines and sums the test reads with statements of its own; the edge rows (a line
// received beyond its order, an article without family, lines outside the group or without a
// warehouse, an order without lines, orders of two companies).
class tst_ConsultaResumenPedidosCompra : public QObject
{
    Q_OBJECT

    BasePruebasPedidos m_base;

    // The group's lines by the test's own statement (the line's warehouse in the group) and an
    // extra condition over P (order), A (article), F (family), S (supplier), W (warehouse), SD.
    QList<Linea> lineasAparte(const QString &condicion, int grupo = 1) const
    {
        // The plain joins drop lines whose order or warehouse does not exist; the left joins keep
        // a line without article, family, supplier or series. A condition on a left-joined table
        // still drops the lines where it is null, as F.CODIGO = 'ALI' does with an article without
        // family. The condition is pasted in as SQL text, so it must use the aliases of this
        // statement.
        auto q = m_base.leer(
            "SELECT L.IDLINEASPEDIDOCOMPRA, L.CANTIDADPEDIDASTOCK1, L.CANTIDADRECIBIDASTOCK1,"
            " L.CANTIDADPEDIDASTOCK2, L.CANTIDADRECIBIDASTOCK2, L.PRECIO FROM LINEASPEDIDOCOMPRA L"
            " JOIN PEDIDOSCOMPRA P ON P.IDPEDIDOSCOMPRA = L.PEDIDOCOMPRA"
            " JOIN ALMACENES W ON W.IDALMACENES = L.ALMACEN"
            " LEFT JOIN ARTICULOS A ON A.IDARTICULOS = L.ARTICULO"
            " LEFT JOIN FAMILIASARTICULOS F ON F.IDFAMILIASARTICULOS = A.FAMILIA"
            " LEFT JOIN PROVEEDORES S ON S.IDPROVEEDORES = P.PROVEEDOR"
            " LEFT JOIN SERIESDOCUMENTOS SD ON SD.IDSERIESDOCUMENTOS = P.SERIEDOCUMENTO"
            " WHERE W.GRUPOEMPRESAS = "
            + QString::number(grupo) + (condicion.isEmpty() ? QString() : " AND " + condicion)
            + " ORDER BY L.IDLINEASPEDIDOCOMPRA");
        QList<Linea> l;
        // Fields are read by their position in the SELECT. Reordering its columns would put
        // quantities into the wrong members without an error.
        for (; !q->eof(); q->next())
            l << Linea{q->field(0)->asInteger(), q->field(1)->asFloat(), q->field(2)->asFloat(),
                       q->field(3)->asFloat(),   q->field(4)->asFloat(), q->field(5)->asFloat()};
        return l;
    }

private slots:
    // Runs once for the whole class, so a test that changed the sample data would change what the
    // later ones read.
    void initTestCase() { m_base.preparar(); }
    void cleanupTestCase() { m_base.cerrar(); }

    // Each criterion alone: the lines it adds after the WHERE line and the values it binds, the
    // same in the detail and the totals statements.
    void cadaCriterioEnAmbasConsultas_data()
    {
        QTest::addColumn<Cambio>("cambio");
        QTest::addColumn<QStringList>("lineas");
        QTest::addColumn<Valores>("valores");
        // Builds the two lines and two values expected of a closed range. For ARTICULOS.CODIGO and
        // ParArticulo the first line is "AND (ARTICULOS.CODIGO >= :ParArticuloDesde)" and the
        // second has "<=" and ":ParArticuloHasta".
        auto rango = [](const char *columna, const char *parametro, const QVariant &d, const QVariant &h) {
            const QString p = QLatin1String(parametro);
            return std::pair{QStringList{QStringLiteral("AND (%1 >= :%2Desde)").arg(QLatin1String(columna), p),
                                         QStringLiteral("AND (%1 <= :%2Hasta)").arg(QLatin1String(columna), p)},
                             Valores{{p + "Desde", d}, {p + "Hasta", h}}};
        };
        // An untouched selection must filter nothing: no line after WHERE, and the company group
        // as the one bound value.
        QTest::newRow("nada") << Cambio([](auto &) {}) << QStringList() << Valores();
        // Codes are expected back as text but order numbers as integers: "2100" and " 2102", with
        // its leading blank, must be bound as 2100 and 2102.
        const struct
        {
            const char *nombre;
            Cambio cambio;
            const char *columna, *parametro;
            QVariant desde, hasta;
        } rangos[] = {
            {"artículos", [](auto &s) { s.ArticuloDesde = "AR0002", s.ArticuloHasta = "AR0003"; }, "ARTICULOS.CODIGO",
             "ParArticulo", "AR0002", "AR0003"},
            {"familias", [](auto &s) { s.FamiliaDesde = "ALI", s.FamiliaHasta = "BEB"; }, "FAMILIASARTICULOS.CODIGO",
             "ParFamilia", "ALI", "BEB"},
            {"proveedores", [](auto &s) { s.ProveedorDesde = "02", s.ProveedorHasta = "03"; }, "PROVEEDORES.CODIGO",
             "ParProveedor", "02", "03"},
            {"almacenes", [](auto &s) { s.AlmacenDesde = "02", s.AlmacenHasta = "03"; }, "ALMACENES.CODIGO",
             "ParAlmacen", "02", "03"},
            {"series", [](auto &s) { s.SerieDesde = "A", s.SerieHasta = "B"; }, "SERIESDOCUMENTOS.CODIGO", "ParSerie",
             "A", "B"},
            {"pedidos", [](auto &s) { s.AlbaranDesde = "2100", s.AlbaranHasta = " 2102"; }, "PEDIDOSCOMPRA.NUMERO",
             "ParPedido", 2100, 2102},
        };
        for (const auto &r : rangos) {
            const auto [lineas, valores] = rango(r.columna, r.parametro, r.desde, r.hasta);
            QTest::newRow(r.nombre) << r.cambio << lineas << valores;
        }
        // The two ends are independent: with the lower one left empty, only the upper line and its
        // value may appear.
        QTest::newRow("sólo hasta") << Cambio([](auto &s) { s.ProveedorHasta = "01"; })
                                    << QStringList{"AND (PROVEEDORES.CODIGO <= :ParProveedorHasta)"}
                                    << Valores{{"ParProveedorHasta", "01"}};
        // The upper day is bound at its last millisecond, so an order of 2024-01-03 at 10:00 falls
        // inside a range ending that day; bound at midnight it would be lost. The dates are
        // captured by copy because the function runs after this one has returned.
        const QDate d(2023, 12, 27), h(2024, 1, 3);
        QTest::newRow("fechas") << Cambio([d, h](auto &s) {
            s.FechasTodas = false, s.FechasDesde = d, s.FechasHasta = h;
        }) << QStringList{"AND (PEDIDOSCOMPRA.FECHAPEDIDO >= :ParFechaPedidoDesde)",
                          "AND (PEDIDOSCOMPRA.FECHAPEDIDO <= :ParFechaPedidoHasta)"}
                                << Valores{{"ParFechaPedidoDesde", QDateTime(d, QTime(0, 0))},
                                           {"ParFechaPedidoHasta", QDateTime(h, QTime(23, 59, 59, 999))}};
        // Dates are filled in but FechasTodas keeps its default, and the range must then be
        // ignored.
        QTest::newRow("fechas todas") << Cambio([d, h](auto &s) { s.FechasDesde = d, s.FechasHasta = h; })
                                      << QStringList() << Valores();
        const char *estados[] = {"P", "S", "R", "X"};
        // Enum values 1 to 4 stand for the letters by position, so value 3 is "R". The letter is
        // written into the line itself, hence no bound value is expected.
        for (int e = 1; e <= 4; ++e)
            QTest::newRow(qPrintable(QStringLiteral("estado %1").arg(QLatin1String(estados[e - 1]))))
                << Cambio([e](auto &s) { s.Estado = EstadoPedidosCompra(e); })
                << QStringList{QStringLiteral("AND (PEDIDOSCOMPRA.ESTADO = \"%1\")").arg(QLatin1String(estados[e - 1]))}
                << Valores();
    }
    void cadaCriterioEnAmbasConsultas()
    {
        QFETCH(Cambio, cambio);
        QFETCH(QStringList, lineas);
        QFETCH(Valores, valores);
        SeleccionResumenPedidosCompra s;
        cambio(s);
        s.OrderBy = "ORDER BY ARTICULOS.CODIGO DESC";
        // The group number is arbitrary because these statements are not run; 7 only has to come
        // back as ParGrupoEmpresas.
        const ConsultaLineas detalle = ConsultaLineasResumenPedidos(s, 7);
        const ConsultaLineas totales = ConsultaTotalesResumenPedidos(s, 7);
        // The whole list is compared, so an extra, missing or misplaced condition fails. The ORDER
        // BY line must be the last one of the detail statement and absent from the totals.
        QCOMPARE(trasWhere(detalle), lineas + QStringList{s.OrderBy});
        QCOMPARE(trasWhere(totales), lineas);
        const Valores esperados = Valores{{"ParGrupoEmpresas", 7}} + valores;
        // Comparing the count first rules out surplus parameters; the lookup by name then leaves
        // their order free.
        for (const ConsultaLineas *c : {&detalle, &totales}) {
            QCOMPARE(c->parametros().size(), esperados.size());
            for (const auto &[nombre, valor] : esperados)
                QCOMPARE(c->parametro(nombre), valor);
        }
        // both statements scope the group through the line's warehouse
        QVERIFY(detalle.lineas().contains(
            "  LEFT OUTER JOIN ALMACENES ON LINEASPEDIDOCOMPRA.ALMACEN = ALMACENES.IDALMACENES"));
        // The list is searched for a whole element, so the two leading spaces and the exact
        // wording of the join are part of the check.
        QVERIFY(totales.lineas().contains(
            "  LEFT OUTER JOIN ALMACENES ON LINEASPEDIDOCOMPRA.ALMACEN = ALMACENES.IDALMACENES"));
    }

    // Each criterion run on the sample orders: the lines listed and the totals row are those
    // the test reads and adds up apart.
    void cadaCriterioEnLosPedidos_data()
    {
        // The condition says in SQL what the change says through the selection, so the two must be
        // edited together.
        QTest::addColumn<Cambio>("cambio");
        QTest::addColumn<QString>("condicion");
        QTest::addColumn<int>("grupo");
        QTest::newRow("todo") << Cambio([](auto &) {}) << QString() << 1;
        QTest::newRow("grupo 2") << Cambio([](auto &) {}) << QString() << 2;
        QTest::newRow("artículos") << Cambio([](auto &s) { s.ArticuloDesde = "AR0002", s.ArticuloHasta = "AR0003"; })
                                   << "A.CODIGO BETWEEN 'AR0002' AND 'AR0003'" << 1;
        // With no lower end the range is open below, and lines whose article code is null drop out
        // on both sides.
        QTest::newRow("artículos hasta")
            << Cambio([](auto &s) { s.ArticuloHasta = "AR0001"; }) << "A.CODIGO <= 'AR0001'" << 1;
        // The same code at both ends must select exactly that family, which shows that both ends
        // are inclusive.
        QTest::newRow("familias") << Cambio([](auto &s) { s.FamiliaDesde = "ALI", s.FamiliaHasta = "ALI"; })
                                  << "F.CODIGO = 'ALI'" << 1;
        // IN names the codes outright while the selection is a range. They agree only while the
        // sample suppliers have no other code between 02 and 03.
        QTest::newRow("proveedores") << Cambio([](auto &s) { s.ProveedorDesde = "02", s.ProveedorHasta = "03"; })
                                     << "S.CODIGO IN ('02', '03')" << 1;
        QTest::newRow("almacenes") << Cambio([](auto &s) { s.AlmacenDesde = "02", s.AlmacenHasta = "03"; })
                                   << "W.CODIGO IN ('02', '03')" << 1;
        // The upper end is free text and need not be the code of an existing series.
        QTest::newRow("series") << Cambio([](auto &s) { s.SerieDesde = "B", s.SerieHasta = "Z"; })
                                << "SD.CODIGO BETWEEN 'B' AND 'Z'" << 1;
        // Order numbers must be compared as numbers: 3 lies between 2 and 2101, but as text "3"
        // would come after "2101".
        QTest::newRow("pedidos") << Cambio([](auto &s) { s.AlbaranDesde = "2", s.AlbaranHasta = "2101"; })
                                 << "P.NUMERO BETWEEN 2 AND 2101" << 1;
        // The order of 5 days before at 10:00 is in a range that ends that day; the one of 2
        // days before is not.
        QTest::newRow("días") << Cambio([](auto &s) {
            // The separate condition gives the same span with an open end: before 2024-01-04
            // covers 2024-01-03 at whatever hour.
            s.FechasTodas = false, s.FechasDesde = QDate(2023, 12, 27), s.FechasHasta = QDate(2024, 1, 3);
        }) << "P.FECHAPEDIDO >= '2023-12-27' AND P.FECHAPEDIDO < '2024-01-04'" << 1;
        const char *estados[] = {"P", "S", "R", "X"};
        for (int e = 1; e <= 4; ++e)
            QTest::newRow(estados[e - 1]) << Cambio([e](auto &s) { s.Estado = EstadoPedidosCompra(e); })
                                          << QStringLiteral("P.ESTADO = '%1'").arg(QLatin1String(estados[e - 1])) << 1;
    }
    void cadaCriterioEnLosPedidos()
    {
        QFETCH(Cambio, cambio);
        QFETCH(QString, condicion);
        QFETCH(int, grupo);
        SeleccionResumenPedidosCompra s;
        cambio(s);
        // Gives the rows the order lineasAparte uses, so the two lists of ids can be compared
        // position by position.
        s.OrderBy = "ORDER BY LINEASPEDIDOCOMPRA.IDLINEASPEDIDOCOMPRA";
        const QList<Linea> aparte = lineasAparte(condicion, grupo);
        // Two empty results would agree without proving anything, so each case must select at
        // least one line.
        QVERIFY(!aparte.isEmpty());
        // A criterion must also leave out at least one line of group 1; otherwise a builder that
        // ignored it would pass. Cases without a condition are exempt.
        QVERIFY(aparte.size() < lineasAparte({}, 1).size() || condicion.isEmpty());
        auto q = m_base.abrir(ConsultaLineasResumenPedidos(s, grupo));
        QList<int> ids;
        for (; !q->eof(); q->next()) {
            ids << q->fieldByName("IDLINEASPEDIDOCOMPRA")->asInteger();
            const double p1 = q->fieldByName("CANTIDADPEDIDASTOCK1")->asFloat();
            const double r1 = q->fieldByName("CANTIDADRECIBIDASTOCK1")->asFloat();
            const double precio = q->fieldByName("PRECIO")->asFloat();
            // The computed columns are worked out again row by row. With 2 received beyond the
            // order at a price of 2, this gives -2 still to receive and -4 pending.
            QCOMPARE(q->fieldByName("TOTALSINRECIBIRSTOCK1")->asFloat(), p1 - r1);
            QCOMPARE(q->fieldByName("TOTALPENDIENTESTOCK1")->asFloat(), (p1 - r1) * precio);
            QCOMPARE(q->fieldByName("TOTALPEDIDOSTOCK1")->asFloat(), p1 * precio);
            QCOMPARE(q->fieldByName("TOTALRECIBIDOSTOCK1")->asFloat(), r1 * precio);
        }
        QList<int> esperados;
        for (const Linea &l : aparte)
            esperados << l.id;
        // Comparing full lists also catches a line returned twice, as a join matching several rows
        // would do.
        QCOMPARE(ids, esperados);

        double sumas[13] = {};
        for (const Linea &l : aparte) {
            // The thirteen values must stand in the same order as the names in campos below, since
            // both are walked with one index. The seventh is the plain sum of prices, not weighted
            // by quantity.
            const double v[13] = {l.pedida1, l.pedida2, l.recibida1, l.recibida2, l.pedida1 - l.recibida1,
                                  l.pedida2 - l.recibida2, l.precio, (l.pedida1 - l.recibida1) * l.precio,
                                  (l.pedida2 - l.recibida2) * l.precio, l.pedida1 * l.precio, l.pedida2 * l.precio,
                                  l.recibida1 * l.precio, l.recibida2 * l.precio};
            for (int i = 0; i < 13; ++i)
                sumas[i] += v[i];
        }
        auto t = m_base.abrir(ConsultaTotalesResumenPedidos(s, grupo));
        const char *campos[13] = {"TOTALCANTIDADPEDIDA1",   "TOTALCANTIDADPEDIDA2",   "TOTALCANTIDADRECIBIDA1",
                                  "TOTALCANTIDADRECIBIDA2", "TOTALPENDIENTERECIBIR1", "TOTALPENDIENTERECIBIR2",
                                  "TOTALPRECIO",            "TOTALPENDIENTESTOCK1",   "TOTALPENDIENTESTOCK2",
                                  "TOTALPEDIDOSTOCK1",      "TOTALPEDIDOSTOCK2",      "TOTALRECIBIDOSTOCK1",
                                  "TOTALRECIBIDOSTOCK2"};
        // qFuzzyCompare measures a relative difference and is of no use against zero, so 1 is
        // added to both sides. A sum of 0 against a tiny rounding remainder then still counts as
        // equal.
        for (int i = 0; i < 13; ++i)
            QVERIFY2(qFuzzyCompare(1 + t->fieldByName(campos[i])->asFloat(), 1 + sumas[i]), campos[i]);
    }

    // The rows at the edges: received beyond the order (negative still to receive and pending
    // amount), an article without family, lines out of the group or without warehouse and an
    // order without lines not listed, the orders of companies 2 and 3 listed together; the other
    // group sees company 3's line received into its warehouse.
    void filasDeLosBordes()
    {
        // The range reaches 2104, yet no row of that order is expected in the list below.
        SeleccionResumenPedidosCompra s;
        s.AlbaranDesde = "2100";
        s.AlbaranHasta = "2104";
        s.OrderBy = "ORDER BY PEDIDOSCOMPRA.NUMERO, LINEASPEDIDOCOMPRA.NUMEROLINEA";
        auto q = m_base.abrir(ConsultaLineasResumenPedidos(s, 1));
        QStringList filas;
        // The first arg call fills %1 to %6 with texts in one pass, and the three chained calls
        // fill %7, %8 and %9 with the numbers.
        for (; !q->eof(); q->next())
            filas << QStringLiteral("%1/%2 %3 %4 [%5] %6 %7 %8 e%9")
                         .arg(q->fieldByName("NUMERO")->asString(), q->fieldByName("NUMEROLINEA")->asString(),
                              q->fieldByName("CODIGOARTICULO")->asString(), q->fieldByName("CODIGOALMACEN")->asString(),
                              q->fieldByName("CODIGOFAMILIA")->asString(), q->fieldByName("NOMBREFAMILIA")->asString())
                         .arg(q->fieldByName("TOTALSINRECIBIRSTOCK1")->asFloat())
                         .arg(q->fieldByName("TOTALPENDIENTESTOCK1")->asFloat())
                         .arg(q->fieldByName("EMPRESA")->asInteger());
        // The amounts are the quantity still to receive times the price: 5 at 3.5 gives 17.5, and
        // 7 at 2.25 gives 15.75. A missing family shows an empty code but the name "Sin Familia".
        QCOMPARE(filas, (QStringList{"2100/1 AR0001 01 [ALI] Alimentación seca -2 -4 e3",
                                     "2100/2 AR0005 02 [] Sin Familia 5 17.5 e3",
                                     "2101/1 AR0003 02 [BEB] Bebidas – Cervezas y vinos 0 0 e3",
                                     "2102/1 AR0002 01 [ALI] Alimentación seca 3 4.5 e3",
                                     "2103/1 AR0004 03 [BEB] Bebidas – Cervezas y vinos 7 15.75 e2"}));
        // The same selection for group 2 must return a single row. Order 2100 is thus split by the
        // warehouse of each line: AR0001 and AR0005 go to group 1 and AR0002 to group 2.
        auto otro = m_base.abrir(ConsultaLineasResumenPedidos(s, 2));
        QVERIFY(!otro->eof());
        QCOMPARE(otro->fieldByName("NUMERO")->asInteger(), 2100);
        QCOMPARE(otro->fieldByName("CODIGOARTICULO")->asString(), "AR0002");
        otro->next();
        QVERIFY(otro->eof());
    }

    // A listing type out of the eight orders as the first.
    void unTipoFueraDeLosOcho()
    {
        // The values lie just below the valid range, just above it and far beyond it.
        for (int item : {-1, 8, 100})
            QCOMPARE(OrdenResumenPedidos(item).OrderBy, OrdenResumenPedidos(0).OrderBy);
        // The last valid type must keep an order of its own, so the fallback may not begin one too
        // early.
        QVERIFY(OrdenResumenPedidos(7).OrderBy != OrdenResumenPedidos(0).OrderBy);
    }

    // The grid's first statement: the orders of the group by the order's warehouse, every line
    // and the order without lines.
    void laConsultaInicial()
    {
        auto q = m_base.abrir(ConsultaInicialResumenPedidos(1));
        // The rows as "article/order number", in the grid's order: by article, then number.
        QStringList filas;
        // An order without lines has no article, so its row is just the slash and the number.
        for (; !q->eof(); q->next())
            filas << q->fieldByName("CODIGOARTICULO")->asString() + u'/' + q->fieldByName("NUMERO")->asString();
        // The group is taken from P.ALMACEN, the warehouse of the order, whereas lineasAparte
        // takes it from the line. The left join to the lines keeps an order that has none.
        auto c = m_base.leer("SELECT A.CODIGO, P.NUMERO FROM PEDIDOSCOMPRA P JOIN ALMACENES W ON W.IDALMACENES = P.ALMACEN"
                             " LEFT JOIN LINEASPEDIDOCOMPRA L ON L.PEDIDOCOMPRA = P.IDPEDIDOSCOMPRA"
                             " LEFT JOIN ARTICULOS A ON A.IDARTICULOS = L.ARTICULO"
                             " WHERE W.GRUPOEMPRESAS = 1 ORDER BY A.CODIGO, P.NUMERO");
        QStringList esperadas;
        for (; !c->eof(); c->next())
            esperadas << c->field(0)->asString() + u'/' + c->field(1)->asString();
        // Rows with equal article and number give equal strings, so the order among them cannot
        // upset the comparison.
        QCOMPARE(filas, esperadas);
        // Asks for at least three different rows, so that agreeing on the order means something.
        QVERIFY(QSet<QString>(esperadas.begin(), esperadas.end()).size() > 2);
        auto t = m_base.abrir(ConsultaTotalesInicialResumenPedidos(1));
        // The total must follow the same rule as the opening rows, so this sum also goes by the
        // order's warehouse.
        auto s = m_base.leer("SELECT SUM(L.CANTIDADPEDIDASTOCK1) FROM LINEASPEDIDOCOMPRA L"
                             " JOIN PEDIDOSCOMPRA P ON P.IDPEDIDOSCOMPRA = L.PEDIDOCOMPRA"
                             " JOIN ALMACENES W ON W.IDALMACENES = P.ALMACEN WHERE W.GRUPOEMPRESAS = 1");
        QCOMPARE(t->fieldByName("TOTALCANTIDADPEDIDA1")->asFloat(), s->field(0)->asFloat());
    }
};

// The class is declared in a source file, so its moc output has to be included after it for the
// Q_OBJECT code to be built.
QTEST_MAIN(tst_ConsultaResumenPedidosCompra)
#include "tst_consultaresumenpedidoscompra.moc"
