/*
 * Runs the simple sales statistic and compares the text of its printed pages with figures summed
 * by a separate SQL statement. A test first calls preparar(), which loads the sample and opens the
 * company's session, then fills a selection and hands the report a pointer to it. generar() turns
 * the pages into lists of cells, articulos() reads the expected articles, and comprobar() builds
 * the expected lines from them and looks for them among the printed ones. Simple messages raised
 * on the way gather in m_simples, and cleanup() fails the test if there are any.
 */
#include "core/components/tqnibquery.h"
#include "core/data/mensajesimple.h"
#include "reports/estadisticas/estadisticasarticulos/tformqrestadisticasencillaventas.h"
#include "tests/core/modules/entornomodulos.h"
#include "tests/reports/estadisticas/estadisticasarticulos/paginasestadisticas.h"

#include <QTest>

namespace {

// The end is the last second of the day, so that a delivery note with a time on 31 December still
// falls inside. articulos() puts no date condition in its statement, so the expected sums agree
// with the report as long as the sample's notes lie within these two years.
SeleccionEstadisticas todo()
{
    SeleccionEstadisticas s;
    s.FechaInicial = QDateTime(QDate(2023, 1, 1), QTime(0, 0));
    s.FechaFinal = QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59));
    return s;
}

// One article of the test's own reading: its family and its sums.
struct Articulo
{
    QString familia, codigo, nombre;
    // The zeros matter: comprobar() adds onto default-built values, and the empty selection
    // expects the figures of an untouched Articulo.
    double u1 = 0, u2 = 0, importe = 0, bruta = 0, dtos = 0;
};

// A statement that the database refuses.
class EstadisticaRota : public TFormQREstadisticaSencillaVentas
{
public:
    // The base statement stays as it is except for one unknown column added to the end of the last
    // select piece, hence the leading comma. The invented name is what the test later looks for in
    // the error text.
    PartesConsultaEstadisticas Partes() const override
    {
        PartesConsultaEstadisticas p = TFormQREstadisticaSencillaVentas::Partes();
        p.select.last() += QStringLiteral(", LAV.NOHAYTALCOLUMNA");
        return p;
    }
};

} // namespace

// The simple sales statistic on the sample database: its lines, family footers and grand totals
// against sums the test reads itself, consolidated and not, a company with and without a second
// stock unit, the secondary currency, an empty selection and a statement the database refuses.
class tst_TFormQREstadisticaSencillaVentas : public QObject
{
    Q_OBJECT

    EntornoModulos m;
    // Filled by the handler set in initTestCase() and checked and emptied in cleanup(), so one
    // test's messages don't count against the next.
    QStringList m_simples;

    void preparar(int empresa, const QStringList &mas = {})
    {
        m.preparar();
        // The extra statements run after the sample is in place and before the session opens, so
        // whatever opening the session reads already reflects them.
        for (const QString &s : mas)
            m.ejecutar(s.toUtf8().constData());
        m.abrirSesion(empresa);
    }

    // The articles of the companies `empresas` in the selection's dates, read apart, in the
    // report's order (family, article).
    QList<Articulo> articulos(const QString &empresas, const QString &mas = QStringLiteral("1 = 1"))
    {
        // The left join keeps articles without a family, whose code comes back null and is read as
        // an empty string. `mas` goes in as raw SQL and may use the aliases L, AV, A and F; its
        // default, 1 = 1, leaves the set unchanged.
        return m.leer(QStringLiteral("SELECT F.CODIGO, A.CODIGO, A.NOMBRE, SUM(L.CANTIDADSTOCK1), SUM(L.CANTIDADSTOCK2), "
                                     "SUM(L.IMPORTELINEA), SUM(L.IMPORTEBRUTO), SUM(L.IMPORTEDESCUENTOS) "
                                     "FROM LINEASALBARANVENTA L JOIN ALBARANESVENTA AV ON AV.IDALBARANESVENTA = L.ALBARANVENTA "
                                     "JOIN ARTICULOS A ON A.IDARTICULOS = L.ARTICULO "
                                     "LEFT JOIN FAMILIASARTICULOS F ON F.IDFAMILIASARTICULOS = A.FAMILIA "
                                     "WHERE AV.EMPRESA IN (%1) AND %2 GROUP BY F.CODIGO, A.CODIGO, A.NOMBRE "
                                     "ORDER BY F.CODIGO, A.CODIGO")
                          .arg(empresas, mas),
                      {}, [](fb::Statement &st) {
                          // Values are taken by position, so this order has to follow the select
                          // list above.
                          Articulo a;
                          a.familia = st.value(0).toString();
                          a.codigo = st.value(1).toString();
                          a.nombre = st.value(2).toString();
                          a.u1 = st.value(3).toDouble();
                          a.u2 = st.value(4).toDouble();
                          a.importe = st.value(5).toDouble();
                          a.bruta = st.value(6).toDouble();
                          a.dtos = st.value(7).toDouble();
                          return a;
                      });
    }

    // Lines are compared as whole lists, so the second unit must be left out, not left blank, when
    // the company works with one: five figures with `doble`, four without.
    static QStringList cifras(const FormatoEsperado &f, const Articulo &a, bool doble)
    {
        QStringList l{f.cantidad(a.u1)};
        if (doble)
            l << f.cantidad(a.u2);
        l << f.importe(a.importe) << f.importe(a.bruta) << f.importe(a.dtos);
        return l;
    }

    // The report's lines against the articles: one line per article, a footer per family and
    // the grand totals, each with the figures in the columns' order.
    static void comprobar(const QList<QStringList> &lineas, const QList<Articulo> &arts, const FormatoEsperado &f,
                          bool doble)
    {
        // Keyed by family code, so articles without a family share the empty key, which sorts
        // first.
        QMap<QString, Articulo> familias;
        Articulo total;
        for (const Articulo &a : arts) {
            Articulo &fa = familias[a.familia];
            // One pass feeds both the family and the grand total. The sums stay unrounded here and
            // are formatted once, in cifras().
            for (Articulo *s : {&fa, &total}) {
                s->u1 += a.u1;
                s->u2 += a.u2;
                s->importe += a.importe;
                s->bruta += a.bruta;
                s->dtos += a.dtos;
            }
            // The whole line must match, cell by cell, but its position is not checked; order is
            // checked for the footers below.
            const QStringList esperada = QStringList{a.codigo, a.nombre} + cifras(f, a, doble);
            QVERIFY2(lineas.contains(esperada), qPrintable(esperada.join(QLatin1Char('|'))));
        }
        QStringList pies;
        for (const QStringList &l : lineas)
            if (l.value(0) == QLatin1String("TOTALES FAMILIA"))
                pies << l.mid(1).join(QLatin1Char('|'));
        // Comparing complete lists also catches a missing, repeated or misplaced family footer,
        // which a search for single lines would miss.
        QStringList esperados;
        for (const Articulo &fa : familias)  // the map's order is the families' code order
            esperados << cifras(f, fa, doble).join(QLatin1Char('|'));
        QCOMPARE(pies, esperados);
        const QStringList totales = QStringList{QStringLiteral("TOTALES GENERALES")} + cifras(f, total, doble);
        QVERIFY2(lineas.contains(totales), qPrintable(totales.join(QLatin1Char('|'))));
    }

    // A failed preparation gives a warning and an empty list, so the caller's own checks on the
    // lines are what make the test fail.
    static QList<QStringList> generar(TFormQREstadistica &r)
    {
        QString error;
        if (!r.Preparar(&error)) {
            qWarning("%s", qPrintable(error));
            return {};
        }
        return LineasPaginas(*r.Motor().pages());
    }

    // The text has to equal a whole cell; a cell that merely includes it doesn't count.
    static bool contiene(const QList<QStringList> &lineas, const QString &texto)
    {
        for (const QStringList &l : lineas)
            if (l.contains(texto))
                return true;
        return false;
    }

private slots:
    void initTestCase()
    {
        setManejadorMensajeSimple([this](const QString &t) { m_simples << t; });
    }
    void cleanup()
    {
        // Comes first because QVERIFY2 returns from the function when it fails, and the release
        // has to happen in that case too.
        m.liberar();
        QVERIFY2(m_simples.isEmpty(), qPrintable(m_simples.join(QLatin1Char('\n'))));
        m_simples.clear();
    }

    void lineasPiesYTotales_data()
    {
        QTest::addColumn<int>("empresa");
        QTest::addColumn<bool>("consolidar");
        QTest::addColumn<bool>("zonas");
        QTest::addColumn<QString>("empresas");
        QTest::addColumn<QString>("mas");
        QTest::addColumn<bool>("doble");
        QTest::newRow("company 1, two stock units") << 1 << false << false << "1" << "1 = 1" << true;
        QTest::newRow("company 1 consolidated: companies 1 to 3") << 1 << true << false << "1, 2, 3" << "1 = 1" << true;
        // The condition stands in for the range 01 to 04 set in the test: a customer whose zone is
        // null can't lie within any range, so its lines must drop out of the expected sums as
        // well.
        QTest::newRow("a zone range drops the customer without zone (company 3's)")
            << 1 << true << true << "1, 2, 3"
            << "EXISTS (SELECT 1 FROM CLIENTES C WHERE C.IDCLIENTES = AV.CLIENTE AND C.ZONA IS NOT NULL)" << true;
        QTest::newRow("company 2, one stock unit") << 2 << false << false << "2" << "1 = 1" << false;
    }

    void lineasPiesYTotales()
    {
        QFETCH(int, empresa);
        QFETCH(bool, consolidar);
        QFETCH(bool, zonas);
        QFETCH(QString, empresas);
        QFETCH(QString, mas);
        QFETCH(bool, doble);
        preparar(empresa);
        // Confirms that the opened company really has the number of stock units the row claims,
        // before the columns are judged by it.
        QCOMPARE(TFormQREstadistica::DobleStock(), doble);
        SeleccionEstadisticas s = todo();
        s.Moneda = MonedaEmpresaSesion;
        s.Subtitulo = QStringLiteral("Subtítulo de prueba");
        if (zonas) {
            s.ZonaInicial = QStringLiteral("01");
            s.ZonaFinal = QStringLiteral("04");
        }
        TFormQREstadisticaSencillaVentas r;
        r.Seleccion = &s;
        r.ConsolidarEmpresas = consolidar;
        const QList<QStringList> lineas = generar(r);
        QVERIFY(!lineas.isEmpty());
        const QList<Articulo> arts = articulos(empresas, mas);
        // Guards against a reading with few or no articles, with which comprobar() would have next
        // to nothing to compare.
        QVERIFY(arts.size() > 3);
        comprobar(lineas, arts, FormatoEsperado(MonedaEmpresaSesion), doble);
        QVERIFY(contiene(lineas, QStringLiteral("ESTADISTICA SENCILLA DE VENTAS")));
        QVERIFY(contiene(lineas, QStringLiteral("Subtítulo de prueba")));
        // The heading shows either the company's name or the consolidated caption, so the two
        // checks below expect opposite results.
        const QString nombre = DatosComunes->qEmpresas->fieldByName(QStringLiteral("NOMBRE"))->asString();
        QCOMPARE(contiene(lineas, QStringLiteral("Listado Consolidado de todas las Empresas")), consolidar);
        QCOMPARE(contiene(lineas, nombre), !consolidar);
        // The second stock's heading only with two stock units.
        const QString stock2 = DatosComunes->qEmpresas->fieldByName(QStringLiteral("NOMBRESTOCK2"))->asString();
        // Without a name for the second unit there is no heading text to look for, so the check is
        // skipped.
        if (!stock2.isEmpty())
            QCOMPARE(contiene(lineas, stock2), doble);
        // The statement and the tables are closed afterwards, so the next generation builds again.
        QVERIFY(!r.qListado->isActive());
        QVERIFY(!r.qnMTTotalesGenerales->isActive());
        // The same object is generated twice: totals or rows left over from the first run would
        // make the second differ.
        const QList<QStringList> otra = generar(r);
        QCOMPARE(otra, lineas);
    }

    void sinSegundaUnidadNiColumnaNiCabeceraNiTotales()
    {
        // Company 1 without its second unit: its heading "Unidades" (NOMBRESTOCK2) disappears.
        preparar(1, {QStringLiteral("UPDATE EMPRESAS SET DOBLESTOCK = 0 WHERE IDEMPRESAS = 1")});
        QVERIFY(!TFormQREstadistica::DobleStock());
        SeleccionEstadisticas s = todo();
        TFormQREstadisticaSencillaVentas r;
        r.Seleccion = &s;
        const QList<QStringList> lineas = generar(r);
        comprobar(lineas, articulos(QStringLiteral("1")), FormatoEsperado(MonedaEmpresaSesion), false);
        QVERIFY(contiene(lineas, QStringLiteral("Cajas")));
        QVERIFY(!contiene(lineas, QStringLiteral("Unidades")));
    }

    void monedaSecundaria()
    {
        preparar(1);
        SeleccionEstadisticas s = todo();
        s.Moneda = MonedaSecundariaSesion;
        // These guards keep the test meaningful: with the same currency, a rate of 1 or no symbol,
        // an amount left unconverted could pass.
        QVERIFY(s.Moneda != MonedaEmpresaSesion);
        TFormQREstadisticaSencillaVentas r;
        r.Seleccion = &s;
        const FormatoEsperado f(MonedaSecundariaSesion);
        QVERIFY(f.cambio != 1.0);
        QVERIFY(!f.simbolo.isEmpty());
        // Amounts divided by the sales rate, with that currency's decimals and symbol; units as they are.
        comprobar(generar(r), articulos(QStringLiteral("1")), f, true);
    }

    void seleccionVaciaImprimeCabeceraYTotalesACero()
    {
        preparar(1);
        SeleccionEstadisticas s;
        s.FechaInicial = QDateTime(QDate(2020, 1, 1), QTime(0, 0));
        s.FechaFinal = QDateTime(QDate(2020, 12, 31), QTime(23, 59, 59));
        TFormQREstadisticaSencillaVentas r;
        r.Seleccion = &s;
        const QList<QStringList> lineas = generar(r);
        QCOMPARE(r.Motor().pages()->pageCount(), 1);
        QVERIFY(contiene(lineas, QStringLiteral("ESTADISTICA SENCILLA DE VENTAS")));
        // The selection above sets no currency, so this also expects the default to print as the
        // company's own.
        const FormatoEsperado f(MonedaEmpresaSesion);
        QVERIFY(lineas.contains(QStringList{QStringLiteral("TOTALES GENERALES")} + cifras(f, Articulo{}, true)));
        // No rows means no family group to close, so the grand totals stand without footers before
        // them.
        QVERIFY(!contiene(lineas, QStringLiteral("TOTALES FAMILIA")));
    }

    void sentenciaRotaMuestraElErrorSinPaginas()
    {
        preparar(1);
        SeleccionEstadisticas s = todo();
        EstadisticaRota r;
        r.Seleccion = &s;
        QString error;
        QVERIFY(!r.Preparar(&error));
        QVERIFY(error.contains(QStringLiteral("NOHAYTALCOLUMNA"), Qt::CaseInsensitive));
        // After a failed statement the engine must hold no pages at all, not an empty set.
        QVERIFY(!r.Motor().pages());
        // Exactly one message must reach the recorder, with the column's name in its text or its
        // title. It must not arrive as a simple message, since cleanup() would then fail.
        QCOMPARE(m.grabador->mensajes.size(), 1);
        QVERIFY(m.grabador->mensajes[0].texto.contains(QStringLiteral("NOHAYTALCOLUMNA"), Qt::CaseInsensitive)
                || m.grabador->mensajes[0].titulo.contains(QStringLiteral("NOHAYTALCOLUMNA"), Qt::CaseInsensitive));
        QVERIFY(!r.qListado->isActive());
    }
};

QTEST_MAIN(tst_TFormQREstadisticaSencillaVentas)
#include "tst_tformqrestadisticasencillaventas.moc"
