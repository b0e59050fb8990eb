/*
 * Builds the purchases against sales by family report on a sample database and compares the text
 * on its pages with figures worked out by separate SQL. A data row carries both a change to the
 * report's selection and the equivalent SQL conditions: the first goes to the report, the second
 * to the test's own queries, and the two results must agree. The other tests follow the build
 * itself through two global hooks, one called at each step of the progress window and one at
 * executed statements. Each test opens its session before it sets up the report, and the cleanup
 * removes the hooks and fails on messages that a test did not expect and clear.
 */
#include "core/components/tqnibquery.h"
#include "core/data/mensajesimple.h"
#include "core/data/tqnrxmemorydata.h"
#include "platform/sqldata/executehook.h"
#include "reports/estadisticas/estadisticasarticulos/tforminformacionlistado.h"
#include "reports/estadisticas/estadisticasarticulos/tformqrestcompraventafamilias.h"
#include "tests/core/modules/entornomodulos.h"
#include "tests/reports/estadisticas/estadisticasarticulos/paginasestadisticas.h"

#include <QCheckBox>
#include <QLabel>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QTimer>

namespace {

// Sets only the period, so every other field keeps its default and restricts nothing. The period
// is the same as the default `desde` and `hasta` of Caso; change both together, or the cases
// without dates of their own would compare different periods.
SeleccionEstadisticas todo()
{
    SeleccionEstadisticas s;
    s.FechaInicial = QDateTime(QDate(2020, 1, 1), QTime(0, 0));
    s.FechaFinal = QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59));
    return s;
}

// What the test reads of an article apart from the report.
struct Articulo
{
    QString codigo, nombre, familia;
    // Both prices are read for every article, and the `puc` flag of esperado() picks the one that
    // values the stock. With `doble` set, the units bought and sold are taken from the second
    // quantity instead of the first.
    double pmc = 0, puc = 0;
    bool doble = false;
};

// Sums of one source per article code: amount, cost, first and second units.
struct Sumas
{
    // The stock query reuses `importe` for the units in the warehouses and fills the other three
    // with zeros, so there it is a quantity and not money.
    double importe = 0, costo = 0, u1 = 0, u2 = 0;
};

// A selection and the conditions that say the same in SQL of the test's own, on the aliases
// L (sales line), AV (sales note), C (customer), LC (purchase line), AC (purchase note), P
// (the purchase note's supplier), A, F, GF, M (brand), G (range), FB (manufacturer); `veces`
// counts a sales line once per supplier of its article in the supplier range.
struct Caso
{
    std::function<void(SeleccionEstadisticas &)> seleccion;
    // "1 = 1" leaves a query unrestricted while keeping its AND valid. A case may leave `stock` at
    // this even when it bounds the articles: stock sums are only looked up for articles that had
    // sales or purchases, so extra rows there change nothing.
    QString ventas = QStringLiteral("1 = 1"), compras = QStringLiteral("1 = 1"), stock = QStringLiteral("1 = 1");
    QString veces = QStringLiteral("1");
    QDate desde = QDate(2020, 1, 1), hasta = QDate(2025, 12, 31);
};

} // namespace

// Lets QTest carry a Caso through addColumn and QFETCH. The macro specialises a Qt template, so it
// has to stand at global scope, after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Caso)

// The purchases against sales by family report on the sample database: each article's line,
// each family's totals and the general totals against figures the test works out itself from the
// sales and purchase lines and the warehouse rows, for each range, the valuation, the
// consolidation and the currency; the progress window through the build; the pages' bands.
class tst_TFormQREstCompraVentaFamilias : public QObject
{
    Q_OBJECT

    EntornoModulos m;
    // Filled by the message handler for the whole run. A test that provokes a message must empty
    // it before it ends, because cleanup() takes whatever is left as a failure.
    QStringList m_simples;
    int m_decPorcentaje = 2;
    QList<int> m_pasos;

    // The session is opened before the currency data is asked for, because that call is given the
    // session's company currency. Of the values it returns only the decimals of percentages are
    // kept; esperado() rounds its percentages with them.
    void preparar(int empresa)
    {
        m.preparar();
        m.abrirSesion(empresa);
        double cambio;
        int decMoneda, decCambio, decCantidad, decPrecio;
        QString sufijo;
        ObtenerDatosMonedas(MonedaEmpresaSesion, MonedaEmpresaSesion, cambio, decMoneda, decCambio, sufijo,
                            m_decPorcentaje, decCantidad, decPrecio, false);
    }

    // Runs a query that yields, in this order, article code, amount, cost, first units and second
    // units. The parameters D1 and D2 are bound for every query, from midnight of the first day to
    // 23:59:59 of the last, so each statement passed in has to mention both.
    QMap<QString, Sumas> sumas(const QString &sql, const QDate &desde, const QDate &hasta)
    {
        QMap<QString, Sumas> r;
        const auto filas = m.leer(sql,
                                  {{QStringLiteral("D1"), QDateTime(desde, QTime(0, 0))},
                                   {QStringLiteral("D2"), QDateTime(hasta, QTime(23, 59, 59))}},
                                  [](fb::Statement &st) {
                                      Sumas s;
                                      s.importe = st.value(1).toDouble();
                                      s.costo = st.value(2).toDouble();
                                      s.u1 = st.value(3).toDouble();
                                      s.u2 = st.value(4).toDouble();
                                      return qMakePair(st.value(0).toString(), s);
                                  });
        for (const auto &[codigo, s] : filas)
            r[codigo] = s;
        return r;
    }

    // Takes the column that holds the article's id and joins the tables behind the aliases of
    // Caso. The joins after the article are LEFT so that an article without family, brand, range
    // or manufacturer still counts; an inner join would drop its lines from the expected figures.
    static QString uniones(const char *articulo)
    {
        return QStringLiteral(" JOIN ARTICULOS A ON A.IDARTICULOS = ") + QLatin1String(articulo)
               + QStringLiteral(" "
                              "LEFT JOIN FAMILIASARTICULOS F ON F.IDFAMILIASARTICULOS = A.FAMILIA "
                              "LEFT JOIN GRUPOSFAMILIAS GF ON GF.IDGRUPOSFAMILIAS = F.GRUPOFAMILIA "
                              "LEFT JOIN MARCAS M ON M.IDMARCAS = A.MARCA LEFT JOIN GAMAS G ON G.IDGAMAS = A.GAMA "
                              "LEFT JOIN FABRICANTES FB ON FB.IDFABRICANTES = A.FABRICANTE ");
    }

    // The report's lines, family footers and general totals as the test works them out.
    struct Esperado
    {
        QList<QStringList> lineas;
        QStringList pies;
        QStringList totales;
        QStringList codigos;
    };

    // Works in three stages: sums by article from the sales, purchases and stock, then one printed
    // line per article, then totals by family and overall. The results are already formatted as
    // text, since the comparison is with what the pages show.
    Esperado esperado(const Caso &c, const QString &empresasVentas, bool puc, const FormatoEsperado &f)
    {
        // The amount is price by first stock units less discounts, and the cost is added as the
        // line stores it, not multiplied by units. `veces` multiplies every sum: price 10, 3 units
        // and discount 2 give 28, or 56 when it is 2. A line for which it is 0 is left out by the
        // last condition.
        const QMap<QString, Sumas> ventas = sumas(
            (QStringLiteral("SELECT A.CODIGO, SUM((L.PRECIO * L.CANTIDADSTOCK1 - L.IMPORTEDESCUENTOS) * (%3)), "
                           "SUM(L.PRECIOMEDIOCOSTE * (%3)), SUM(L.CANTIDADSTOCK1 * (%3)), SUM(L.CANTIDADSTOCK2 * (%3)) "
                           "FROM LINEASALBARANVENTA L JOIN ALBARANESVENTA AV ON AV.IDALBARANESVENTA = L.ALBARANVENTA "
                           "LEFT JOIN CLIENTES C ON C.IDCLIENTES = AV.CLIENTE")
                + uniones("L.ARTICULO")
                + QStringLiteral("WHERE AV.EMPRESA IN (%1) AND AV.FECHAALBARAN BETWEEN :D1 AND :D2 AND (%2) AND (%3) > 0 "
                                 "GROUP BY A.CODIGO"))
                      .arg(empresasVentas, c.ventas, c.veces),
            c.desde, c.hasta);
        // Purchases are those of the session's company even when the sales cover several. The
        // chained arg() calls fill the lowest marker left each time, so the company has to come
        // before the condition.
        const QMap<QString, Sumas> compras = sumas(
            (QStringLiteral("SELECT A.CODIGO, SUM(LC.IMPORTEBRUTO), 0, SUM(LC.CANTIDADSTOCK1), SUM(LC.CANTIDADSTOCK2) "
                           "FROM LINEASALBARANCOMPRA LC JOIN ALBARANESCOMPRA AC ON AC.IDALBARANESCOMPRA = LC.ALBARANCOMPRA "
                           "LEFT JOIN PROVEEDORES P ON P.IDPROVEEDORES = AC.PROVEEDOR")
                + uniones("LC.ARTICULO")
                + QStringLiteral("WHERE AC.EMPRESA = %1 AND AC.FECHAALBARAN BETWEEN :D1 AND :D2 AND (%2) GROUP BY A.CODIGO"))
                      .arg(IdEmpresaSesion)
                      .arg(c.compras),
            c.desde, c.hasta);
        // Stock belongs to the group of companies and has no period. The comparison of D1 with D2
        // is there only so that the parameters bound by sumas() exist, and the casts give them a
        // type; it holds whenever the period is not reversed.
        const QMap<QString, Sumas> stock = sumas(
            (QStringLiteral("SELECT A.CODIGO, SUM(AA.STOCKACTUAL1), 0, 0, 0 FROM ARTICULOSALMACEN AA")
                + uniones("AA.ARTICULOCARACTERISTICA")
                + QStringLiteral("WHERE A.GRUPOEMPRESAS = %1 AND (%2) AND CAST(:D1 AS TIMESTAMP) <= CAST(:D2 AS TIMESTAMP) "
                                 "GROUP BY A.CODIGO"))
                      .arg(IdGrupoEmpresasSesion)
                      .arg(c.stock),
            c.desde, c.hasta);
        QMap<QString, Articulo> articulos;
        for (const Articulo &a : m.leer(QStringLiteral("SELECT A.CODIGO, A.NOMBRE, F.CODIGO, A.PRECIOMEDIOCOSTE, "
                                                       "A.PRECIOULTIMACOMPRA, A.DOBLESTOCK FROM ARTICULOS A "
                                                       "LEFT JOIN FAMILIASARTICULOS F ON F.IDFAMILIASARTICULOS = A.FAMILIA "
                                                       "WHERE A.GRUPOEMPRESAS = %1")
                                            .arg(IdGrupoEmpresasSesion),
                                        {}, [](fb::Statement &st) {
                                            Articulo a;
                                            a.codigo = st.value(0).toString();
                                            a.nombre = st.value(1).toString();
                                            a.familia = st.value(2).toString();
                                            a.pmc = st.value(3).toDouble();
                                            a.puc = st.value(4).toDouble();
                                            a.doble = st.value(5).toInt() != 0;
                                            return a;
                                        }))
            articulos[a.codigo] = a;

        // Per family (ordered by code, no family first): value, units bought, purchases, units
        // sold, sales, cost, benefit.
        struct Total
        {
            double valor = 0, ub = 0, compras = 0, uv = 0, ventas = 0, costo = 0;
        };
        // QMap iterates in key order, so the footers come out by family code without a sort. An
        // article without family reads as an empty code, which sorts before the others.
        QMap<QString, Total> familias;
        Total general;
        Esperado e;
        QSet<QString> codigos;
        for (auto it = ventas.begin(); it != ventas.end(); ++it)
            codigos.insert(it.key());
        for (auto it = compras.begin(); it != compras.end(); ++it)
            codigos.insert(it.key());
        // A base of zero or less prints 0 and avoids the division. A benefit of 25 gives 25 % on
        // sales of 100 and 50 % on purchases of 50; a loss on a positive base gives a negative
        // percentage.
        auto pct = [this](double parte, double base) {
            return FormatoEsperado::numero(base > 0 ? parte * 100 / base : 0, m_decPorcentaje);
        };
        for (const QString &codigo : codigos) {
            const Articulo &a = articulos[codigo];
            // An amount within a millionth of zero discards the whole side, units and cost
            // included. Five units sold at price 0 therefore add nothing to the units sold, and an
            // article with nothing else has no line at all.
            const Sumas v = std::abs(ventas.value(codigo).importe) > 1e-6 ? ventas.value(codigo) : Sumas();
            const Sumas cmp = std::abs(compras.value(codigo).importe) > 1e-6 ? compras.value(codigo) : Sumas();
            if (v.importe == 0 && cmp.importe == 0)
                continue;
            // `importe` is units here: 12 in stock at a price of 2.5 are worth 30. An article
            // without warehouse rows gets an empty Sumas and so a value of 0.
            const double valor = stock.value(codigo).importe * (puc ? a.puc : a.pmc);
            const double ub = a.doble ? cmp.u2 : cmp.u1, uv = a.doble ? v.u2 : v.u1;
            const double beneficio = v.importe - v.costo;
            e.codigos << codigo;
            // The order of these texts is the order of the printed columns. The lines themselves
            // come out in the arbitrary order of a QSet, which is why the caller sorts them before
            // comparing.
            e.lineas << QStringList{codigo,          a.nombre,       f.importe(valor),   f.cantidad(ub),
                                    f.importe(cmp.importe),        f.cantidad(uv),     f.importe(v.importe),
                                    f.importe(v.costo),            f.importe(beneficio), pct(beneficio, v.importe),
                                    pct(beneficio, cmp.importe)};
            // The family's total is created the first time one of its articles reaches this point,
            // so a family whose articles were all skipped gets no footer. Unrounded figures are
            // added, not the formatted texts of the lines.
            for (Total *t : {&familias[a.familia], &general}) {
                t->valor += valor;
                t->ub += ub;
                t->compras += cmp.importe;
                t->uv += uv;
                t->ventas += v.importe;
                t->costo += v.costo;
            }
        }
        // Gives the order in which the articles must be printed: family code first, article code
        // within the same family. With AR0002 in family LIM and CV0001 in family BEB, CV0001 comes
        // first.
        std::sort(e.codigos.begin(), e.codigos.end(), [&articulos](const QString &a, const QString &b) {
            const QString fa = articulos[a].familia, fb = articulos[b].familia;
            return fa != fb ? fa < fb : a < b;
        });
        // Percentages are worked out again from the summed amounts, not averaged. Benefits of 10
        // on sales of 100 and 30 on sales of 50 give 40 on 150, that is 26.67 %, not the mean of
        // 10 % and 60 %. Units use two fixed decimals here, unlike the article lines.
        auto textos = [&](const Total &t) {
            const double beneficio = t.ventas - t.costo;
            return QStringList{f.importe(t.valor),   FormatoEsperado::numero(t.ub, 2), f.importe(t.compras),
                               FormatoEsperado::numero(t.uv, 2), f.importe(t.ventas), f.importe(t.costo),
                               f.importe(beneficio), pct(beneficio, t.ventas), pct(beneficio, t.compras)};
        };
        for (const Total &t : familias)
            e.pies << textos(t).join(QLatin1Char('|'));
        e.totales = QStringList{QStringLiteral("TOTALES GENERALES")} + textos(general);
        return e;
    }

    // Builds the report and returns the text lines of all its pages. A failed build is logged and
    // gives an empty list, so a caller that needs pages has to check for that or for lines it
    // expects.
    static QList<QStringList> generar(TFormQREstadistica &r)
    {
        QString error;
        if (!r.Preparar(&error)) {
            qWarning("%s", qPrintable(error));
            return {};
        }
        return LineasPaginas(*r.Motor().pages());
    }

    // The printed article lines: those whose first text is an article code of the database.
    static QList<QStringList> lineasArticulos(const QList<QStringList> &lineas, const QStringList &codigos)
    {
        // Keeps the printed order and any repeated line, so the caller can check both. An empty
        // line yields an empty first text, which is not among the codes.
        QList<QStringList> r;
        for (const QStringList &l : lineas)
            if (codigos.contains(l.value(0)))
                r << l;
        return r;
    }

private slots:
    void initTestCase()
    {
        setManejadorMensajeSimple([this](const QString &t) { m_simples << t; });
    }
    void init()
    {
        m_pasos.clear();
        // The hook is static and shared by all windows. Recording the steps is the default for
        // each test; a test that installs its own replaces this one and must append to `m_pasos`
        // itself.
        TFormInformacionListado::AlActualizar = [this](TFormInformacionListado &, int paso) { m_pasos << paso; };
    }
    void cleanup()
    {
        // Tests install lambdas that capture their local variables by reference. Both hooks must
        // be gone once the test has returned, or a later build or statement would call into
        // variables that no longer exist.
        TFormInformacionListado::AlActualizar = {};
        data::setExecuteHook({});
        m.liberar();
        QVERIFY2(m_simples.isEmpty(), qPrintable(m_simples.join(QLatin1Char('\n'))));
        m_simples.clear();
    }

    void lineasFamiliasYTotales_data()
    {
        QTest::addColumn<Caso>("caso");
        QTest::addColumn<bool>("consolidar");
        QTest::addColumn<bool>("puc");
        QTest::addColumn<bool>("secundaria");
        QTest::addColumn<QString>("empresasVentas");
        // Makes the change for a range from pointers to its two fields. The inner lambda copies
        // the pointers to the bounds and runs long after this function has ended, so the bounds
        // must be string literals or otherwise live as long.
        auto rango = [](QString SeleccionEstadisticas::*desde, QString SeleccionEstadisticas::*hasta, const char *d,
                        const char *h) {
            return [=](SeleccionEstadisticas &s) {
                s.*desde = QLatin1String(d);
                s.*hasta = QLatin1String(h);
            };
        };
        const auto nada = [](SeleccionEstadisticas &) {};
        // The last column goes as it stands into the IN list of the sales query. It also decides
        // the session: exactly "3" opens company 3, anything else company 1, so the consolidated
        // row still buys as company 1.
        QTest::newRow("company 1, P.M.C.") << Caso{nada} << false << false << false << "1";
        QTest::newRow("P.U.C.: the stock at the last purchase price") << Caso{nada} << false << true << false << "1";
        QTest::newRow("consolidated: sales of the group, purchases of the company, stock of the group")
            << Caso{nada} << true << false << false << "1, 2, 3";
        QTest::newRow("company 3 (transport articles bought only)") << Caso{nada} << false << false << false << "3";
        QTest::newRow("secondary currency") << Caso{nada} << false << false << true << "1";
        {
            Caso c{rango(&SeleccionEstadisticas::ArticuloInicial, &SeleccionEstadisticas::ArticuloFinal, "AR0003", "CV0001")};
            c.ventas = c.compras = c.stock = QStringLiteral("A.CODIGO BETWEEN 'AR0003' AND 'CV0001'");
            QTest::newRow("articles AR0003 to CV0001") << c << false << false << false << "1";
        }
        {
            Caso c{rango(&SeleccionEstadisticas::FamiliaInicial, &SeleccionEstadisticas::FamiliaFinal, "BEB", "LIM")};
            c.ventas = c.compras = c.stock = QStringLiteral("F.CODIGO BETWEEN 'BEB' AND 'LIM'");
            QTest::newRow("families BEB to LIM") << c << false << false << false << "1";
        }
        {
            Caso c{rango(&SeleccionEstadisticas::GrupoFamiliaInicial, &SeleccionEstadisticas::GrupoFamiliaFinal, "02", "02")};
            c.ventas = c.compras = QStringLiteral("GF.CODIGO = '02'");
            QTest::newRow("family group 02") << c << false << false << false << "1";
        }
        {
            Caso c{rango(&SeleccionEstadisticas::MarcaInicial, &SeleccionEstadisticas::MarcaFinal, "02", "02")};
            c.ventas = c.compras = c.stock = QStringLiteral("M.CODIGO = '02'");
            QTest::newRow("brand 02") << c << false << false << false << "1";
        }
        {
            Caso c{rango(&SeleccionEstadisticas::GamaInicial, &SeleccionEstadisticas::GamaFinal, "01", "01")};
            c.ventas = c.compras = c.stock = QStringLiteral("G.CODIGO = '01'");
            QTest::newRow("range 01") << c << false << false << false << "1";
        }
        {
            Caso c{rango(&SeleccionEstadisticas::FabricanteInicial, &SeleccionEstadisticas::FabricanteFinal, "02", "02")};
            c.ventas = c.compras = QStringLiteral("FB.CODIGO = '02'");
            QTest::newRow("manufacturer 02") << c << false << false << false << "1";
        }
        {
            // The sales count a line once per supplier of its article in the range; the
            // purchases are those of the note's supplier.
            Caso c{rango(&SeleccionEstadisticas::ProveedorInicial, &SeleccionEstadisticas::ProveedorFinal, "02", "02")};
            c.veces = QStringLiteral("(SELECT COUNT(*) FROM ARTICULOSPROVEEDORES AP JOIN PROVEEDORES PR ON "
                                     "PR.IDPROVEEDORES = AP.PROVEEDOR WHERE AP.ARTICULO = L.ARTICULO AND PR.CODIGO = '02')");
            c.compras = QStringLiteral("P.CODIGO = '02'");
            QTest::newRow("supplier 02") << c << false << false << false << "1";
        }
        {
            // Customers bound the sales only.
            Caso c{rango(&SeleccionEstadisticas::ClienteInicial, &SeleccionEstadisticas::ClienteFinal, "0000001", "0000002")};
            c.ventas = QStringLiteral("C.CODIGO BETWEEN '0000001' AND '0000002'");
            QTest::newRow("customers 0000001 to 0000002") << c << false << false << false << "1";
        }
        {
            // The rows fix the meaning of the values: 1 keeps the notes that have an invoice and 2
            // those that have none, for both sales and purchases.
            Caso c{[](SeleccionEstadisticas &s) { s.Facturados = 1; }};
            c.ventas = QStringLiteral("AV.FACTURAVENTA IS NOT NULL");
            c.compras = QStringLiteral("AC.FACTURACOMPRA IS NOT NULL");
            QTest::newRow("invoiced notes") << c << false << false << false << "1";
        }
        {
            Caso c{[](SeleccionEstadisticas &s) { s.Facturados = 2; }};
            c.ventas = QStringLiteral("AV.FACTURAVENTA IS NULL");
            c.compras = QStringLiteral("AC.FACTURACOMPRA IS NULL");
            QTest::newRow("notes not invoiced") << c << false << false << false << "1";
        }
        {
            // The last day counts to its end; the day after the period does not count.
            Caso c{[](SeleccionEstadisticas &s) {
                // The final date is passed at midnight on purpose, while the expected sums run to
                // 23:59:59 of that day. A note of the 29th at 18:00 must count, which it does only
                // if the report itself extends the period to the end of the day.
                s.FechaInicial = QDateTime(QDate(2023, 12, 1), QTime(0, 0));
                s.FechaFinal = QDateTime(QDate(2023, 12, 29), QTime(0, 0));
            }};
            c.desde = QDate(2023, 12, 1);
            c.hasta = QDate(2023, 12, 29);
            QTest::newRow("December 2023 up to the 29th") << c << false << false << false << "1";
        }
    }

    void lineasFamiliasYTotales()
    {
        QFETCH(Caso, caso);
        QFETCH(bool, consolidar);
        QFETCH(bool, puc);
        QFETCH(bool, secundaria);
        QFETCH(QString, empresasVentas);
        preparar(empresasVentas == QLatin1String("3") ? 3 : 1);
        SeleccionEstadisticas s = todo();
        caso.seleccion(s);
        // The session's currencies are read after preparar() has opened the session. The same
        // value later formats the expected figures, so both sides use one currency.
        s.Moneda = secundaria ? MonedaSecundariaSesion : MonedaEmpresaSesion;
        TFormQREstCompraVentaFamilias r;
        // The report is given a pointer to the selection, so `s` is declared before `r` and
        // outlives it.
        r.Seleccion = &s;
        r.ConsolidarEmpresas = consolidar;
        r.PMC_SN = !puc;
        r.PUC_SN = puc;
        const QList<QStringList> lineas = generar(r);
        QVERIFY(!lineas.isEmpty());
        const Esperado e = esperado(caso, empresasVentas, puc, FormatoEsperado(s.Moneda));
        // Guards against a case whose restriction matches next to nothing: with no expected lines,
        // the comparisons below could pass without having checked anything.
        QVERIFY2(e.lineas.size() >= 2, qPrintable(QString::number(e.lineas.size())));

        // Contents are compared first, with both lists sorted, so that a wrong figure is told
        // apart from a wrong order. As lists and not sets, they also reveal an article printed
        // twice.
        QList<QStringList> impresas = lineasArticulos(lineas, e.codigos);
        QList<QStringList> esperadas = e.lineas;
        std::sort(esperadas.begin(), esperadas.end());
        std::sort(impresas.begin(), impresas.end());
        QCOMPARE(impresas, esperadas);
        // Printed by family, then by article code.
        QStringList orden;
        for (const QStringList &l : lineasArticulos(lineas, e.codigos))
            orden << l.value(0);
        QCOMPARE(orden, e.codigos);
        QStringList pies;
        for (const QStringList &l : lineas)
            if (l.value(0) == QLatin1String("TOTALES FAMILIA"))
                pies << l.mid(1).join(QLatin1Char('|'));
        QCOMPARE(pies, e.pies);
        QVERIFY2(lineas.contains(e.totales), qPrintable(e.totales.join(QLatin1Char('|'))));
        // Printing again (from the preview) gives the same pages.
        QCOMPARE(generar(r), lineas);
    }

    // The progress window: shown from the start, steps 1 to 7 in order, each step ending the one
    // before (regular type, greyed, ticked) and starting its own (enabled, bold); each statement
    // runs after its step is shown; the event loop takes a turn at each step; hidden when the
    // build ends and freed once the pages are made.
    void ventanaDeProgreso()
    {
        preparar(1);
        SeleccionEstadisticas s = todo();
        TFormQREstCompraVentaFamilias r;
        r.Seleccion = &s;
        r.PMC_SN = true;
        // Steps and statements go into one list, because two separate lists could not show which
        // came first.
        QStringList sucesos;
        bool turno = false;
        // A timer of zero only fires when events are processed. Nothing in this test does so
        // itself, so `turno` can be true at a step only if the build let the event loop run.
        QTimer::singleShot(0, this, [&turno] { turno = true; });
        QPointer<TFormInformacionListado> ventana;
        // A failed check in here returns from the lambda only: the test is marked as failed but
        // the build continues.
        TFormInformacionListado::AlActualizar = [&](TFormInformacionListado &v, int paso) {
            m_pasos << paso;
            sucesos << QStringLiteral("paso %1").arg(paso);
            if (paso == 1) {
                ventana = &v;
                QCOMPARE(FormInformacionListado.data(), &v);
                QVERIFY(v.isVisible());
                QVERIFY(v.windowFlags() & Qt::WindowStaysOnTopHint);
                QVERIFY(v.windowFlags() & Qt::Tool);
                QCOMPARE(v.windowTitle(), QStringLiteral("Procesando datos de la estadística"));
                // Each step's text stands right beside its box, whatever the note under them.
                const QCheckBox *const cajas[] = {v.CBVentas, v.CBCompras, v.CBStocks, v.CBLineas,
                                                  v.CBAcumuladosFamilia, v.CBAcumuladosGenerales};
                const QLabel *const textos[] = {v.LabelVentas, v.LabelCompras, v.LabelStocks, v.LabelLineas,
                                                v.LabelAcumuladosFamilia, v.LabelAcumuladosGenerales};
                for (int i = 0; i < 6; ++i) {
                    // The gap runs from the right edge of the box's natural width to the left edge
                    // of the text. A box at 10 with a width of 18 and a text at 34 leave 6 pixels;
                    // a negative gap would mean they overlap.
                    const int hueco = textos[i]->geometry().left()
                                      - (cajas[i]->geometry().left() + cajas[i]->sizeHint().width());
                    QVERIFY2(hueco >= 0 && hueco <= 12, qPrintable(QStringLiteral("%1: %2 px").arg(textos[i]->text()).arg(hueco)));
                }
            }
            // The event loop took a turn at the step.
            QVERIFY(turno);
            QLabel *const etiquetas[] = {v.LabelVentas, v.LabelCompras, v.LabelStocks, v.LabelLineas,
                                         v.LabelAcumuladosFamilia, v.LabelAcumuladosGenerales, v.LabelGenerandoInforme};
            QCheckBox *const casillas[] = {v.CBVentas, v.CBCompras, v.CBStocks, v.CBLineas, v.CBAcumuladosFamilia,
                                           v.CBAcumuladosGenerales};
            // There are seven texts but six boxes, since the last step has none. At step 3 only
            // the third text is enabled and bold, boxes 1 and 2 are ticked and boxes 3 to 6 are
            // not.
            for (int i = 0; i < 7; ++i) {
                const int numero = i + 1;
                QCOMPARE(etiquetas[i]->isEnabled(), numero == paso);
                QCOMPARE(etiquetas[i]->font().bold(), numero == paso);
                if (i < 6)
                    QCOMPARE(casillas[i]->isChecked(), numero < paso);
            }
        };
        // Only objects whose name begins with qListado are noted, so other statements run during
        // the build do not disturb the expected sequence.
        data::setExecuteHook([&sucesos](QObject &origen) {
            if (origen.objectName().startsWith(QLatin1String("qListado")))
                sucesos << origen.objectName();
        });
        QString error;
        QVERIFY2(r.Preparar(&error), qPrintable(error));
        QCOMPARE(m_pasos, (QList<int>{1, 2, 3, 4, 5, 6, 7}));
        // The first three steps are each followed by one statement. From step 4 on no statement of
        // this kind may run.
        QCOMPARE(sucesos, (QStringList{"paso 1", "qListadoVentas", "paso 2", "qListadoCompras", "paso 3",
                                       "qListadoStock", "paso 4", "paso 5", "paso 6", "paso 7"}));
        // Freed after printing.
        QVERIFY(ventana.isNull());
        QVERIFY(FormInformacionListado.isNull());
    }

    // Closing the window mid-build only hides it: the build goes on and completes; the window is
    // still freed after printing.
    void cerrarLaVentanaNoDetieneElListado()
    {
        preparar(1);
        SeleccionEstadisticas s = todo();
        TFormQREstCompraVentaFamilias r;
        r.Seleccion = &s;
        r.PMC_SN = true;
        QPointer<TFormInformacionListado> ventana;
        bool ocultaTrasCerrar = false;
        TFormInformacionListado::AlActualizar = [&](TFormInformacionListado &v, int paso) {
            m_pasos << paso;
            if (paso == 3) {
                // The pointer is taken before closing, so that step 5 can tell whether the window
                // is still the same object. QPointer turns null by itself when the window is
                // destroyed.
                ventana = &v;
                v.close();
                ocultaTrasCerrar = !v.isVisible();
            }
            if (paso == 5) {
                // Still the same window, not freed.
                QCOMPARE(FormInformacionListado.data(), ventana.data());
            }
        };
        const QList<QStringList> lineas = generar(r);
        QVERIFY(ocultaTrasCerrar);
        QCOMPARE(m_pasos, (QList<int>{1, 2, 3, 4, 5, 6, 7}));
        bool totales = false;
        for (const QStringList &l : lineas)
            totales = totales || l.value(0) == QLatin1String("TOTALES GENERALES");
        QVERIFY(totales);
        // This would also hold if the pointer had never been set; the earlier check of
        // `ocultaTrasCerrar` proves that step 3 was reached.
        QVERIFY(ventana.isNull());
    }

    // A statement the database refuses ends the build with its error shown; the window goes.
    void errorDeBaseDeDatos()
    {
        preparar(1);
        SeleccionEstadisticas s = todo();
        TFormQREstCompraVentaFamilias r;
        r.Seleccion = &s;
        // Without this column the purchases statement fails while the sales one still runs, so the
        // build must stop at step 2.
        m.ejecutar("ALTER TABLE LINEASALBARANCOMPRA DROP IMPORTEBRUTO");
        QString error;
        QVERIFY(!r.Preparar(&error));
        QVERIFY2(error.contains(QStringLiteral("IMPORTEBRUTO"), Qt::CaseInsensitive), qPrintable(error));
        QCOMPARE(m_pasos, (QList<int>{1, 2}));
        QVERIFY(FormInformacionListado.isNull());
        // The error may reach the user through either of two channels, and one is enough. The
        // simple messages are then emptied because cleanup() would take them as unexpected.
        QVERIFY(!m.grabador->mensajes.isEmpty() || !m_simples.isEmpty());
        m_simples.clear();
    }

    // A merge step that fails for another reason than the database (here a sales amount that is
    // no number) is told and the build goes on with the next steps: the purchases still make
    // their rows, the articles only sold are missing.
    void pasoDeFusionFallidoSigueConElSiguiente()
    {
        // Replaces the second item of the select list, the sales amount, with a text. The database
        // accepts the statement, and the failure comes only when the value is used as a number.
        // The alias and the position must stay those of the list that PartesCompraVentaFamilias()
        // returns.
        class VentasIlegibles : public TFormQREstCompraVentaFamilias
        {
        public:
            PartesConsultaEstadisticas Partes() const override
            {
                PartesConsultaEstadisticas p = PartesCompraVentaFamilias();
                p.select[1] = QStringLiteral("    CAST('x' AS VARCHAR(5)) AS ImporteVenta,");
                return p;
            }
        };
        preparar(1);
        SeleccionEstadisticas s = todo();
        VentasIlegibles r;
        r.Seleccion = &s;
        r.PMC_SN = true;
        const QList<QStringList> lineas = generar(r);
        QStringList avisos = m_simples;
        for (const auto &mensaje : m.grabador->mensajes)
            avisos << mensaje.texto;
        QVERIFY2(avisos.join(QLatin1Char('\n')).contains(QStringLiteral("Error al abrir consulta ...")),
                 qPrintable(avisos.join(QLatin1Char('\n'))));
        m_simples.clear();
        m.grabador->mensajes.clear();
        QCOMPARE(m_pasos, (QList<int>{1, 2, 3, 4, 5, 6, 7}));
        QStringList codigos;
        for (const QStringList &l : lineas)
            codigos << l.value(0);
        // CV0001 and CV0002 have purchases, so they appear although the sales step failed. AR0004
        // was only sold and has nothing left to print.
        QVERIFY(codigos.contains(QStringLiteral("CV0001")));
        QVERIFY(codigos.contains(QStringLiteral("CV0002")));
        QVERIFY(!codigos.contains(QStringLiteral("AR0004")));
        QVERIFY(codigos.contains(QStringLiteral("TOTALES GENERALES")));
    }

    // The page header from page 2, the title band with the selection block on page 1.
    void titulosYCabeceras()
    {
        preparar(1);
        SeleccionEstadisticas s = todo();
        s.Subtitulo = QStringLiteral("COMPRAS - VENTAS");
        s.FamiliaInicial = QStringLiteral("ALI");
        s.FamiliaFinal = QStringLiteral("VAR");
        TFormQREstCompraVentaFamilias r;
        r.Seleccion = &s;
        r.PMC_SN = true;
        const QList<QList<QStringList>> paginas = [&] {
            QString error;
            // QVERIFY2 leaves its function with a plain return, which a lambda that returns a list
            // cannot contain. The inner lambda without a result gives the macro a place to return
            // from.
            [&] { QVERIFY2(r.Preparar(&error), qPrintable(error)); }();
            return LineasPorPagina(*r.Motor().pages());
        }();
        QVERIFY(!paginas.isEmpty());
        auto tiene = [](const QList<QStringList> &pagina, const QString &texto) {
            for (const QStringList &l : pagina)
                if (l.contains(texto))
                    return true;
            return false;
        };
        const QList<QStringList> &primera = paginas.first();
        QVERIFY(tiene(primera, QStringLiteral("LISTADO COMPRAS/VENTAS POR FAMILIAS")));
        QVERIFY(tiene(primera, QStringLiteral("COMPRAS - VENTAS")));
        QVERIFY(primera.contains(QStringList{"Desde Familia:", "ALI", "Hasta Familia:", "VAR"}));
        // The article range was left empty, and the block then prints these words in place of
        // codes.
        QVERIFY(primera.contains(QStringList{"Desde Artículo:", "Primero", "Hasta Artículo:", "Ultimo"}));
        QVERIFY(primera.contains(QStringList{"Desde Fecha:", "01/01/2020", "Hasta Fecha:", "31/12/2025"}));
        // The heads of the family: two lines each, "% Ben Compra" wrapped in its column.
        auto recortadas = [](const QList<QStringList> &pagina) {
            QList<QStringList> r;
            for (QStringList l : pagina) {
                for (QString &t : l)
                    t = t.trimmed();
                r << l;
            }
            return r;
        };
        QVERIFY(recortadas(primera).contains(QStringList{"Valor Stock", "Unidades", "Importe", "Unidades", "Importe",
                                                         "Costo", "Importe", "% Ben", "% Ben"}));
        // Only the first seven texts of the line are compared, so whatever the percentage columns
        // add after them does not matter.
        const QStringList segunda{"Artículo", "Compra", "Compras", "Venta", "Ventas", "Venta", "Beneficio"};
        bool haySegunda = false;
        for (const QStringList &l : recortadas(primera))
            haySegunda = haySegunda || l.mid(0, segunda.size()) == segunda;
        QVERIFY(haySegunda);
        QVERIFY(tiene(paginas.last(), QStringLiteral("TOTALES GENERALES")));
    }
};

// The macro supplies main() and the application object that the widgets need. The class is
// declared in a .cpp file, so the code that moc generates for it has to be included at the end.
QTEST_MAIN(tst_TFormQREstCompraVentaFamilias)
#include "tst_tformqrestcompraventafamilias.moc"
