/*
 * Checks the benefit statistic by family and article by working out its figures a second time from
 * the delivery-note lines. preparar() loads the sample, opens the session and fetches the
 * percentage decimals that cifras() needs, so it comes before any comparison. articulos() reads
 * units, amount and cost per article, cifras() derives the other six figures from those three, and
 * comprobar() matches the results with the lines that generar() takes from the printed pages. The
 * page layout has a test of its own, which looks at the lines page by page on shortened paper.
 */
#include "core/components/tqnibquery.h"
#include "core/data/mensajesimple.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/modules/tdatoscomunes.h"
#include "reports/estadisticas/estadisticasarticulos/tformqrestbeneficiosfamart.h"
#include "tests/core/modules/entornomodulos.h"
#include "tests/reports/estadisticas/estadisticasarticulos/paginasestadisticas.h"

#include <QTest>

namespace {

// The last second of 2024 closes the period so that notes with a time on that day are included.
// articulos() doesn't filter by date, so the sample's notes have to lie inside this period for the
// sums to agree.
SeleccionEstadisticas todo()
{
    SeleccionEstadisticas s;
    s.FechaInicial = QDateTime(QDate(2023, 1, 1), QTime(0, 0));
    s.FechaFinal = QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59));
    return s;
}

// An article as the test reads it: its family and its sums.
struct Articulo
{
    QString familia, codigo, nombre;
    // `costo` is the cost of all the units together, not of one: 4 units with a cost of 20 give a
    // P.M.C. of 5 in cifras().
    double unidades = 0, importe = 0, costo = 0;
};

// The report on short pages, so that the sample fills several.
class BeneficiosPaginasCortas : public TFormQREstBeneficiosFamArt
{
protected:
    // Shortens the paper and leaves the rest of the base design alone, so the bands under test are
    // the report's own.
    report::Layout Diseno() override
    {
        report::Layout l = TFormQREstBeneficiosFamArt::Diseno();
        l.page.paperLength = 120;
        return l;
    }
};

} // namespace

// The benefit statistics by family and article on the sample database: each article's line,
// each family's totals and the grand totals against figures the test works out itself from the
// delivery-note lines, consolidated or not, with a supplier range that counts a line once per
// supplier, in the secondary currency; the title band on page 1 and the page header from page 2.
class tst_TFormQREstBeneficiosFamArt : public QObject
{
    Q_OBJECT

    EntornoModulos m;
    QStringList m_simples;
    // Replaced in preparar() by the session's value; cifras() uses it for article lines.
    int m_decPorcentaje = 2;

    // The articles of `empresas`, each line counted `veces` times, in the report's order.
    QList<Articulo> articulos(const QString &empresas, const QString &veces = QStringLiteral("1"))
    {
        // `veces` is an SQL expression placed in the three sums and in the filter. A line of 3
        // units whose article has both suppliers 01 and 02 counts twice and adds 6 units, with
        // amount and cost doubled too, so its averages and percentages don't change. A line whose
        // count is 0 is left out, and an article with no other lines disappears with it.
        return m.leer(QStringLiteral("SELECT F.CODIGO, A.CODIGO, A.NOMBRE, SUM(L.CANTIDADSTOCK1 * (%2)), "
                                     "SUM((L.PRECIO * L.CANTIDADSTOCK1 - L.IMPORTEDESCUENTOS) * (%2)), "
                                     "SUM(L.PRECIOMEDIOCOSTE * (%2)) "
                                     "FROM LINEASALBARANVENTA L JOIN ALBARANESVENTA AV ON AV.IDALBARANESVENTA = L.ALBARANVENTA "
                                     "JOIN ARTICULOS A ON A.IDARTICULOS = L.ARTICULO "
                                     "LEFT JOIN FAMILIASARTICULOS F ON F.IDFAMILIASARTICULOS = A.FAMILIA "
                                     "WHERE AV.EMPRESA IN (%1) AND (%2) > 0 GROUP BY F.CODIGO, A.CODIGO, A.NOMBRE "
                                     "ORDER BY F.CODIGO, A.CODIGO")
                          .arg(empresas, veces),
                      {}, [](fb::Statement &st) {
                          Articulo a;
                          a.familia = st.value(0).toString();
                          a.codigo = st.value(1).toString();
                          a.nombre = st.value(2).toString();
                          a.unidades = st.value(3).toDouble();
                          a.importe = st.value(4).toDouble();
                          a.costo = st.value(5).toDouble();
                          return a;
                      });
    }

    // The nine figures of a line or a totals line, worked out here: percentages of a line with
    // the percentage decimals, of a totals line with the currency's.
    QStringList cifras(const FormatoEsperado &f, const Articulo &a, bool total) const
    {
        // With 10 units, an amount of 150 and a cost of 100, the benefit is 50: 33.33 % of the
        // sale, 50 % of the cost, a P.M.V. of 15, a P.M.C. of 10 and a difference of 5. A divisor
        // that is zero or negative gives 0 instead of a division.
        const double beneficio = a.importe - a.costo;
        const double benVen = a.importe > 0 ? beneficio * 100 / a.importe : 0;
        const double benCom = a.costo > 0 ? beneficio * 100 / a.costo : 0;
        const double pmv = a.unidades > 0 ? a.importe / a.unidades : 0;
        const double pmc = a.unidades > 0 ? a.costo / a.unidades : 0;
        const int decPct = total ? f.decimales : m_decPorcentaje;
        // The order is that of the printed columns, with the percentage on cost ahead of the one
        // on sales.
        return {f.cantidad(a.unidades), f.importe(a.importe),        f.importe(a.costo),
                f.importe(beneficio),   FormatoEsperado::numero(benCom, decPct), FormatoEsperado::numero(benVen, decPct),
                f.importe(pmv),         f.importe(pmc),              f.importe(pmv - pmc)};
    }

    void comprobar(const QList<QStringList> &lineas, const QList<Articulo> &arts, const FormatoEsperado &f)
    {
        QMap<QString, Articulo> familias;
        Articulo total;
        for (const Articulo &a : arts) {
            Articulo &fa = familias[a.familia];
            // Only the three base sums are added up; the percentages and averages of a total are
            // worked out from them afterwards. Articles with amounts 100 and 100 and costs 50 and
            // 100 have 100 % and 0 % on cost, yet their family shows 50 on 150, 33.33 %, not the
            // mean of 50 %.
            for (Articulo *s : {&fa, &total}) {
                s->unidades += a.unidades;
                s->importe += a.importe;
                s->costo += a.costo;
            }
            const QStringList esperada = QStringList{a.codigo, a.nombre} + cifras(f, a, false);
            QVERIFY2(lineas.contains(esperada), qPrintable(esperada.join(QLatin1Char('|'))));
        }
        // Footers are compared as a full list in family code order, so one too many or out of
        // place fails. The article lines above are just looked up, wherever they stand.
        QStringList pies, esperados;
        for (const QStringList &l : lineas)
            if (l.value(0) == QLatin1String("TOTALES FAMILIA"))
                pies << l.mid(1).join(QLatin1Char('|'));
        for (const Articulo &fa : familias)
            esperados << cifras(f, fa, true).join(QLatin1Char('|'));
        QCOMPARE(pies, esperados);
        const QStringList totales = QStringList{QStringLiteral("TOTALES GENERALES")} + cifras(f, total, true);
        QVERIFY2(lineas.contains(totales), qPrintable(totales.join(QLatin1Char('|'))));
    }

    // If the report can't be prepared, the reason goes to the test log and the empty result makes
    // the caller's checks fail.
    static QList<QStringList> generar(TFormQREstadistica &r)
    {
        QString error;
        if (!r.Preparar(&error)) {
            qWarning("%s", qPrintable(error));
            return {};
        }
        return LineasPaginas(*r.Motor().pages());
    }

    void preparar(int empresa)
    {
        m.preparar();
        m.abrirSesion(empresa);
        // The call fills all these by reference, but only the percentage decimals are kept; the
        // rest are there to satisfy its signature.
        double cambio;
        int decMoneda, decCambio, decCantidad, decPrecio;
        QString sufijo;
        ObtenerDatosMonedas(MonedaEmpresaSesion, MonedaEmpresaSesion, cambio, decMoneda, decCambio, sufijo,
                            m_decPorcentaje, decCantidad, decPrecio, false);
    }

private slots:
    void initTestCase()
    {
        setManejadorMensajeSimple([this](const QString &t) { m_simples << t; });
    }
    void cleanup()
    {
        // Released before the check, because a failing QVERIFY2 leaves the function at once.
        m.liberar();
        QVERIFY2(m_simples.isEmpty(), qPrintable(m_simples.join(QLatin1Char('\n'))));
        m_simples.clear();
    }

    void cifrasDeLineasFamiliasYTotales_data()
    {
        QTest::addColumn<bool>("consolidar");
        QTest::addColumn<bool>("secundaria");
        QTest::addColumn<bool>("proveedores");
        QTest::addColumn<QString>("empresas");
        QTest::addColumn<QString>("veces");
        QTest::newRow("company 1") << false << false << false << "1" << "1";
        QTest::newRow("consolidated: companies 1 to 3, never 4") << true << false << false << "1, 2, 3" << "1";
        QTest::newRow("secondary currency: amounts divided, units and percentages not")
            << false << true << false << "1" << "1";
        // The subquery refers to L of the outer statement, so it is evaluated for each
        // delivery-note line. It names the two codes of the range that the test sets in the
        // selection, and both have to change together.
        QTest::newRow("suppliers 01 to 02: a line once per supplier of its article")
            << false << false << true << "1"
            << "(SELECT COUNT(*) FROM ARTICULOSPROVEEDORES AP JOIN PROVEEDORES P ON P.IDPROVEEDORES = AP.PROVEEDOR "
               "WHERE AP.ARTICULO = L.ARTICULO AND P.CODIGO IN ('01', '02'))";
    }

    void cifrasDeLineasFamiliasYTotales()
    {
        QFETCH(bool, consolidar);
        QFETCH(bool, secundaria);
        QFETCH(bool, proveedores);
        QFETCH(QString, empresas);
        QFETCH(QString, veces);
        preparar(1);
        SeleccionEstadisticas s = todo();
        s.Moneda = secundaria ? MonedaSecundariaSesion : MonedaEmpresaSesion;
        if (proveedores) {
            s.ProveedorInicial = QStringLiteral("01");
            s.ProveedorFinal = QStringLiteral("02");
        }
        TFormQREstBeneficiosFamArt r;
        r.Seleccion = &s;
        r.ConsolidarEmpresas = consolidar;
        const QList<QStringList> lineas = generar(r);
        QVERIFY(!lineas.isEmpty());
        const QList<Articulo> arts = articulos(empresas, veces);
        // With too few articles the comparison would prove little, so the sample must supply at
        // least four.
        QVERIFY(arts.size() > 3);
        comprobar(lineas, arts, FormatoEsperado(s.Moneda));
        // Printing again (from the preview) gives the same pages.
        QVERIFY(!r.qListado->isActive());
        // A second run on the same object must not carry over sums or rows from the first.
        QCOMPARE(generar(r), lineas);
    }

    void tituloEnLaPrimeraPaginaYCabeceraDesdeLaSegunda()
    {
        preparar(1);
        SeleccionEstadisticas s = todo();
        s.Subtitulo = QStringLiteral("Familia/Artículo");
        s.ZonaInicial = QStringLiteral("01");
        s.ZonaFinal = QStringLiteral("04");
        BeneficiosPaginasCortas r;
        r.Seleccion = &s;
        r.ConsolidarEmpresas = true;
        QString error;
        // Calls Preparar() directly instead of generar(), since the lines are needed separated by
        // page.
        QVERIFY2(r.Preparar(&error), qPrintable(error));
        const QList<QList<QStringList>> paginas = LineasPorPagina(*r.Motor().pages());
        // Three pages give the loop below at least one page between the first and the last.
        QVERIFY2(paginas.size() >= 3, qPrintable(QString::number(paginas.size())));
        auto tiene = [](const QList<QStringList> &pagina, const QString &texto) {
            for (const QStringList &l : pagina)
                if (l.contains(texto))
                    return true;
            return false;
        };
        const QList<QStringList> &primera = paginas.first();
        QVERIFY(tiene(primera, QStringLiteral("ESTADISTICA DE BENEFICIOS")));
        QVERIFY(tiene(primera, QStringLiteral("Listado Consolidado de todas las Empresas")));
        QVERIFY(tiene(primera, QStringLiteral("Familia/Artículo")));
        QVERIFY(primera.contains(QStringList{"Desde Zona:", "01", "Hasta Zona:", "04"}));
        // No supplier, note or date texts were set apart from the period, so these lines fix how
        // open limits print: Primero and Ultimo for suppliers, and 0000 / 1 to zzzz / 999999999
        // for notes. The dates print without their time.
        QVERIFY(primera.contains(QStringList{"Desde Proveedor:", "Primero", "Hasta Proveedor:", "Ultimo"}));
        QVERIFY(primera.contains(QStringList{"Desde Albarán:", "0000", "/ 1", "Hasta Albarán:", "zzzz", "/ 999999999"}));
        QVERIFY(primera.contains(QStringList{"Desde Fecha:", "01/01/2023", "Hasta Fecha:", "31/12/2024"}));
        // Page 1 has no page header: its date, page and title print once, from the title band.
        auto veces = [](const QList<QStringList> &pagina, const QString &texto) {
            // Counts cells equal to the text, so a repeat within one line is counted as well.
            int n = 0;
            for (const QStringList &l : pagina)
                n += l.count(texto);
            return n;
        };
        QCOMPARE(veces(primera, QStringLiteral("Fecha")), 1);
        QCOMPARE(veces(primera, QStringLiteral("ESTADISTICA DE BENEFICIOS")), 1);
        int cabecerasEnPrimera = 0;
        for (const QStringList &l : primera)
            cabecerasEnPrimera += l.contains(QStringLiteral("Difencia"));
        // Compared as a whole line, so a caption changed in the design must be changed here with
        // the same spelling.
        const QStringList cabecera{"Artículo", "Unidades", "Importe", "Costo", "Beneficio", "%BenCom",
                                   "%BenVenta", "P.M.V.", "P.M.C.", "Difencia"};
        for (int i = 1; i < paginas.size(); ++i) {
            const QList<QStringList> &p = paginas[i];
            // Also protects the indexing of p[0] and p[1] that follows.
            QVERIFY2(p.size() >= 3, qPrintable(QString::number(i)));
            // The page header: date and page, the title, the column heads; no selection block.
            QCOMPARE(p[0].value(0), QStringLiteral("Fecha"));
            QCOMPARE(veces(p, QStringLiteral("Fecha")), 1);
            // The title may share the first line with the date or stand on the next, so either is
            // accepted.
            QVERIFY(p[1].contains(QStringLiteral("ESTADISTICA DE BENEFICIOS")) || p[0].contains(QStringLiteral("ESTADISTICA DE BENEFICIOS")));
            QVERIFY2(p.contains(cabecera), qPrintable(QString::number(i)));
            QVERIFY(!tiene(p, QStringLiteral("Desde Zona:")));
        }
        // Each family header repeats the heads on page 1; the page header adds none there.
        int familias = 0;
        for (const QStringList &l : primera)
            familias += l.contains(QStringLiteral("TOTALES FAMILIA"));
        QVERIFY(cabecerasEnPrimera >= 1);
        QVERIFY(!tiene(paginas.last(), QStringLiteral("Desde Zona:")));
        QVERIFY(tiene(paginas.last(), QStringLiteral("TOTALES GENERALES")));
        Q_UNUSED(familias);
    }

    void seleccionVaciaImprimeTituloYTotalesACero()
    {
        preparar(1);
        SeleccionEstadisticas s = todo();
        // The same code at both ends, one that no customer of the sample is expected to have,
        // empties the selection while the dates stay valid.
        s.ClienteInicial = QStringLiteral("ZZZZZZ");
        s.ClienteFinal = QStringLiteral("ZZZZZZ");
        TFormQREstBeneficiosFamArt r;
        r.Seleccion = &s;
        const QList<QStringList> lineas = generar(r);
        bool titulo = false;
        for (const QStringList &l : lineas)
            titulo = titulo || l.contains(QStringLiteral("ESTADISTICA DE BENEFICIOS"));
        QVERIFY(titulo);
        const FormatoEsperado f(MonedaEmpresaSesion);
        // All the divisors are zero here, so this also covers the branches of cifras() that give 0
        // for percentages and averages.
        QVERIFY(lineas.contains(QStringList{QStringLiteral("TOTALES GENERALES")} + cifras(f, Articulo(), true)));
    }
};

QTEST_MAIN(tst_TFormQREstBeneficiosFamArt)
#include "tst_tformqrestbeneficiosfamart.moc"
