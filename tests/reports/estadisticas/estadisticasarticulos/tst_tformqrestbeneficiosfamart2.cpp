/*
 * Checks the two-unit benefit report by laying it out for the sample database and comparing the
 * printed text with figures recomputed from the delivery-note lines. One test measures the page
 * geometry; the other reads the articles with its own query, adds them into group, family and
 * grand sums and turns these into the expected lines. Zeros drop out of both sides before the
 * comparison. The session is opened before the currency data are read, and the percentage decimals
 * are loaded before an article's line is built. Messages raised during a test are collected and
 * make its cleanup fail.
 */
#include "core/components/tqnibquery.h"
#include "core/data/mensajesimple.h"
#include "core/modules/tdatoscomunes.h"
#include "reports/estadisticas/estadisticasarticulos/tformqrestbeneficiosfamart2.h"
#include "tests/core/modules/entornomodulos.h"
#include "tests/reports/estadisticas/estadisticasarticulos/paginasestadisticas.h"
#include "tests/support/textosmontados.h"

#include <QTest>

namespace {

// An article or a sum as the test reads it.
struct Articulo
{
    QString familia, codigo, nombre;
    bool doble = false;
    // Amounts are kept for both units, importe from u1 and importe2 from u2, and doble decides
    // which pair counts. The cost is a single figure whichever unit applies.
    double u1 = 0, u2 = 0, importe = 0, importe2 = 0, costo = 0;
};

// The sums of a totals line: each article adds in its own unit.
struct Suma
{
    double u1 = 0, u2 = 0, importe = 0, costo = 0;
    // The conditional yields the member itself, so += writes into u2 for a second-unit article and
    // into u1 otherwise. With doble set, u1 = 12, u2 = 4 and importe2 = 40, the sum gains 4 in u2
    // and 40 in importe, and its u1 stays as it was.
    void sumar(const Articulo &a)
    {
        (a.doble ? u2 : u1) += a.doble ? a.u2 : a.u1;
        importe += a.doble ? a.importe2 : a.importe;
        costo += a.costo;
    }
};

// Printed and expected lines both pass through here, so a blank cell on one side cannot upset the
// comparison. Later cells move left, so an index in the result is not a column number.
QStringList sinVacios(QStringList l)
{
    l.removeAll(QString());
    return l;
}

} // namespace

// The benefit statistics with two stock units on the sample database (company 1 keeps two
// units and every other article is measured in the second): each article's line, each stock
// group's "TOTALES <unit>", each family's and the grand totals against figures the test works
// out itself; the first-unit group before the second-unit one; zeros printed empty.
class tst_TFormQREstBeneficiosFamArt2 : public QObject
{
    Q_OBJECT

    EntornoModulos m;
    QStringList m_simples;
    // linea() reads this, so the test that calls it first loads the value through
    // ObtenerDatosMonedas.
    int m_decPorcentaje = 2;

    QList<Articulo> articulos()
    {
        // The order by family, unit and code matters: the test finds the end of a group by
        // comparing neighbouring rows. Amounts are worked out in both units, so price 5, 10 units
        // and a discount of 3 give 47. The left join keeps articles without a family. There is no
        // date condition, so company 1's notes must lie within the dates the test selects.
        return m.leer(QStringLiteral("SELECT F.CODIGO, A.CODIGO, A.NOMBRE, COALESCE(A.DOBLESTOCK, 0), "
                                     "SUM(L.CANTIDADSTOCK1), SUM(L.CANTIDADSTOCK2), "
                                     "SUM(L.PRECIO * L.CANTIDADSTOCK1 - L.IMPORTEDESCUENTOS), "
                                     "SUM(L.PRECIO * L.CANTIDADSTOCK2 - L.IMPORTEDESCUENTOS), SUM(L.PRECIOMEDIOCOSTE) "
                                     "FROM LINEASALBARANVENTA L JOIN ALBARANESVENTA AV ON AV.IDALBARANESVENTA = L.ALBARANVENTA "
                                     "JOIN ARTICULOS A ON A.IDARTICULOS = L.ARTICULO "
                                     "LEFT JOIN FAMILIASARTICULOS F ON F.IDFAMILIASARTICULOS = A.FAMILIA "
                                     "WHERE AV.EMPRESA = 1 GROUP BY F.CODIGO, A.CODIGO, A.NOMBRE, A.DOBLESTOCK "
                                     "ORDER BY F.CODIGO, A.DOBLESTOCK, A.CODIGO"),
                      {}, [](fb::Statement &st) {
                          Articulo a;
                          a.familia = st.value(0).toString();
                          a.codigo = st.value(1).toString();
                          a.nombre = st.value(2).toString();
                          a.doble = st.value(3).toInt() != 0;
                          a.u1 = st.value(4).toDouble();
                          a.u2 = st.value(5).toDouble();
                          a.importe = st.value(6).toDouble();
                          a.importe2 = st.value(7).toDouble();
                          a.costo = st.value(8).toDouble();
                          return a;
                      });
    }

    // A figure as this report prints it: nothing for a 0.
    static QString o(const QString &texto, double v) { return v == 0 ? QString() : texto; }

    QStringList linea(const FormatoEsperado &f, const Articulo &a) const
    {
        // Both quantities are printed, but amount and prices follow the article's own unit. With
        // u1 = 10, amount 150 and cost 90, the profit is 60, 40 % over the sale and 66.67 % over
        // the cost, and the prices are 15, 9 and 6.
        const double importe = a.doble ? a.importe2 : a.importe, unidades = a.doble ? a.u2 : a.u1;
        const double beneficio = importe - a.costo;
        // A divisor of zero or less gives 0, which o() then turns into an empty text; the same
        // holds for the prices below.
        const double benVen = importe > 0 ? beneficio * 100 / importe : 0;
        const double benCom = a.costo > 0 ? beneficio * 100 / a.costo : 0;
        const double pmv = unidades > 0 ? importe / unidades : 0, pmc = unidades > 0 ? a.costo / unidades : 0;
        // The percentage over the cost comes before the one over the sale. o() looks at the
        // unrounded value, so 0.001 keeps its rounded text and only an exact 0 disappears.
        return sinVacios({a.codigo, a.nombre, o(f.cantidad(a.u1), a.u1), o(f.cantidad(a.u2), a.u2),
                          o(f.importe(importe), importe), o(f.importe(a.costo), a.costo),
                          o(f.importe(beneficio), beneficio),
                          o(FormatoEsperado::numero(benCom, m_decPorcentaje), benCom),
                          o(FormatoEsperado::numero(benVen, m_decPorcentaje), benVen), o(f.importe(pmv), pmv),
                          o(f.importe(pmc), pmc), o(f.importe(pmv - pmc), pmv - pmc)});
    }

    // A totals line: its caption, the seven sums and, for a stock group, the prices of its unit.
    static QStringList total(const FormatoEsperado &f, const QString &rotulo, const Suma &s, bool precios)
    {
        // Percentages come from the sums and are not averages of the articles' own: amounts 100
        // and 300 with costs 50 and 250 give a profit of 100 on 400, that is 25 %.
        const double beneficio = s.importe - s.costo;
        const double pct = s.importe > 0 ? beneficio * 100 / s.importe : 0;
        const double pctCompra = s.costo > 0 ? beneficio * 100 / s.costo : 0;
        QStringList l{rotulo,
                      o(f.cantidad(s.u1), s.u1),
                      o(f.cantidad(s.u2), s.u2),
                      o(f.importe(s.importe), s.importe),
                      o(f.importe(s.costo), s.costo),
                      o(f.importe(beneficio), beneficio),
                      o(FormatoEsperado::numero(pctCompra, f.decimales), pctCompra),
                      o(FormatoEsperado::numero(pct, f.decimales), pct)};
        if (precios) {
            // A stock group holds articles of one unit, so whichever sum is not zero is the
            // divisor. Family and grand totals can mix units, which leaves no meaningful price per
            // unit; they pass precios as false.
            const double u = s.u1 != 0 ? s.u1 : s.u2;
            const double pmv = u > 0 ? s.importe / u : 0, pmc = u > 0 ? s.costo / u : 0;
            l << o(f.importe(pmv), pmv) << o(f.importe(pmc), pmc) << o(f.importe(pmv - pmc), pmv - pmc);
        }
        return sinVacios(l);
    }

private slots:
    void initTestCase()
    {
        setManejadorMensajeSimple([this](const QString &t) { m_simples << t; });
    }
    void cleanup()
    {
        // QVERIFY2 returns from the function when it fails, so the environment is released first.
        m.liberar();
        QVERIFY2(m_simples.isEmpty(), qPrintable(m_simples.join(QLatin1Char('\n'))));
        m_simples.clear();
    }

    // The landscape page: the title centred over the page and the date and page number at its
    // right edge, on the first page's title band and on the later pages' header; no heading or
    // figure runs into its neighbour.
    void paginaApaisada()
    {
        m.preparar();
        m.abrirSesion(1);
        SeleccionEstadisticas s;
        s.FechaInicial = QDateTime(QDate(2023, 1, 1), QTime(0, 0));
        s.FechaFinal = QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59));
        TFormQREstBeneficiosFamArt2 r;
        // The report keeps a pointer to s, so s is declared before r and outlives it.
        r.Seleccion = &s;
        QString error;
        QVERIFY2(r.Preparar(&error), qPrintable(error));
        const report::PreparedPages &pp = *r.Motor().pages();
        QVERIFY(pp.pageSize.width() > pp.pageSize.height());
        QCOMPARE(textosmontados::Montados(pp), QStringList());
        const double centro = pp.pageSize.width() / 2.0;
        for (int p = 0; p < pp.pageCount(); ++p) {
            int titulos = 0, paginas = 0;
            for (const report::TextRun &t : pp.textRuns(p)) {
                if (t.text == TFormQREstBeneficiosFamArt2::Titulo()) {
                    ++titulos;
                    const QRectF tinta = textosmontados::Tinta(pp, t);
                    QVERIFY2(qAbs(tinta.center().x() - centro) < 3 * report::kUnitsPerMm,
                             qPrintable(QStringLiteral("page %1: title at %2 mm").arg(p + 1).arg(tinta.center().x() / 100)));
                }
                if (t.text == QStringLiteral("Página") || t.text == QStringLiteral("Fecha")) {
                    ++paginas;
                    QVERIFY2(t.rect.left() > pp.pageSize.width() * 3 / 4,
                             qPrintable(QStringLiteral("page %1: %2 at %3 mm").arg(p + 1).arg(t.text).arg(t.rect.left() / 100)));
                }
            }
            // The position checks above run only for texts that are found; the counts make a page
            // without its title, date or page number fail too.
            QCOMPARE(titulos, 1);
            QCOMPARE(paginas, 2);
        }
        // The sample fills one page: the later pages' header, as laid out on the 277 mm line.
        const report::Band *cabecera = r.Motor().layout().band(QStringLiteral("QRBand2"));
        QVERIFY(cabecera);
        // Layout geometry is in millimetres along the 277 mm line: the centre is 138.5 and the
        // last quarter starts at 207.75.
        for (const report::ReportItem &it : cabecera->items) {
            if (it.name == QStringLiteral("QRLabelTituloPagina"))
                QCOMPARE(it.geometry.center().x(), 277.0 / 2);
            if (it.name.startsWith(QStringLiteral("QRLabelPagina")) || it.name.startsWith(QStringLiteral("QRLabelFecha")))
                QVERIFY2(it.geometry.left() > 277.0 * 3 / 4, qPrintable(it.name));
        }
    }

    void gruposPorUnidadFamiliasYTotales_data()
    {
        QTest::addColumn<bool>("secundaria");
        QTest::newRow("company currency") << false;
        QTest::newRow("secondary currency") << true;
    }

    void gruposPorUnidadFamiliasYTotales()
    {
        QFETCH(bool, secundaria);
        m.preparar();
        m.abrirSesion(1);
        double cambio;
        int decMoneda, decCambio, decCantidad, decPrecio;
        QString sufijo;
        // Only m_decPorcentaje is used from this call; the other variables just receive its
        // remaining results.
        ObtenerDatosMonedas(MonedaEmpresaSesion, MonedaEmpresaSesion, cambio, decMoneda, decCambio, sufijo,
                            m_decPorcentaje, decCantidad, decPrecio, false);
        SeleccionEstadisticas s;
        s.FechaInicial = QDateTime(QDate(2023, 1, 1), QTime(0, 0));
        s.FechaFinal = QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59));
        s.Moneda = secundaria ? MonedaSecundariaSesion : MonedaEmpresaSesion;
        TFormQREstBeneficiosFamArt2 r;
        r.Seleccion = &s;
        QString error;
        QVERIFY2(r.Preparar(&error), qPrintable(error));
        QList<QStringList> lineas;
        for (const QStringList &l : LineasPaginas(*r.Motor().pages()))
            lineas << sinVacios(l);
        const FormatoEsperado f(s.Moneda);
        const QString u1 = DatosComunes->qEmpresas->fieldByName(QStringLiteral("NOMBRESTOCK1"))->asString().toUpper();
        const QString u2 = DatosComunes->qEmpresas->fieldByName(QStringLiteral("NOMBRESTOCK2"))->asString().toUpper();
        // The unit names form the captions of the group totals, so with equal or empty names the
        // two groups could not be told apart.
        QVERIFY(!u1.isEmpty() && !u2.isEmpty() && u1 != u2);

        // The footers in the order the report prints them, worked out from the articles.
        const QList<Articulo> arts = articulos();
        QList<QStringList> pies;
        Suma grupo, familia, general;
        bool dosClases = false;
        for (int i = 0; i < arts.size(); ++i) {
            const Articulo &a = arts[i];
            QVERIFY2(lineas.contains(linea(f, a)), qPrintable(linea(f, a).join(QLatin1Char('|'))));
            grupo.sumar(a);
            familia.sumar(a);
            general.sumar(a);
            // The test for the last row comes first so that arts[i + 1] is not read past the end;
            // finFamilia protects the next condition in the same way.
            const bool finFamilia = i + 1 == arts.size() || arts[i + 1].familia != a.familia;
            // The end of a family also closes its open stock group. Articles A first-unit, A
            // second-unit and B second-unit give the footers first unit, second unit, family,
            // second unit, family.
            if (finFamilia || arts[i + 1].doble != a.doble) {
                pies << total(f, QStringLiteral("TOTALES ") + (a.doble ? u2 : u1), grupo, true);
                grupo = Suma();
            }
            if (finFamilia) {
                // Records that some family has sums in both units; without one the sample would
                // not exercise the change of group inside a family.
                dosClases = dosClases || (familia.u1 != 0 && familia.u2 != 0);
                pies << total(f, QStringLiteral("TOTALES FAMILIA"), familia, false);
                familia = Suma();
            }
        }
        QVERIFY2(dosClases, "a family holds articles of both units");
        QList<QStringList> impresos;
        // The grand totals share the prefix but are checked on their own below, so they are left
        // out of the sequence of footers.
        for (const QStringList &l : lineas)
            if (l.value(0).startsWith(QLatin1String("TOTALES ")) && l.value(0) != QLatin1String("TOTALES GENERALES"))
                impresos << l;
        QCOMPARE(impresos, pies);
        QVERIFY(lineas.contains(total(f, QStringLiteral("TOTALES GENERALES"), general, false)));
        // The heads carry the company's unit names in capitals.
        bool cabecera = false;
        for (const QStringList &l : lineas)
            cabecera = cabecera || (l.contains(u1) && l.contains(u2) && l.contains(QStringLiteral("%Ben. Compra")));
        QVERIFY(cabecera);
        // Printing again gives the same pages.
        QVERIFY(r.Preparar(&error));
        QList<QStringList> otra;
        for (const QStringList &l : LineasPaginas(*r.Motor().pages()))
            otra << sinVacios(l);
        QCOMPARE(otra, lineas);
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_TFormQREstBeneficiosFamArt2)
#include "tst_tformqrestbeneficiosfamart2.moc"
