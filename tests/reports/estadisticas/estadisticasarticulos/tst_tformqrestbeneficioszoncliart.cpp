/*
 * Runs the benefit report by zone, customer and article, and the summary derived from it, and
 * compares the printed lines or the prepared table with rows read by an independent query. Those
 * rows come sorted by zone, customer and article, and the helpers rely on that order to build the
 * groups. The detailed report counts an article in its own stock unit and the summary in the
 * first, a choice carried through the helpers as a flag. Each test prepares the database, opens a
 * session and only then creates the report, which reads its selection through a pointer.
 */
#include "core/components/tqnibquery.h"
#include "core/data/mensajesimple.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/modules/tdatoscomunes.h"
#include "platform/dataset/field.h"
#include "reports/estadisticas/estadisticasarticulos/tformqrestbeneficioszoncliartresumido.h"
#include "tests/core/modules/entornomodulos.h"
#include "tests/reports/estadisticas/estadisticasarticulos/paginasestadisticas.h"

#include <QTest>

namespace {

// These dates are repeated as literals in the query of filas(), so the two must change together.
// Customer and article limits are left at their defaults.
SeleccionEstadisticas todo()
{
    SeleccionEstadisticas s;
    s.FechaInicial = QDateTime(QDate(2023, 1, 1), QTime(0, 0));
    s.FechaFinal = QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59));
    return s;
}

// A row of zone, customer and article as the test reads it, or the sums of a customer, a zone
// or the whole report.
struct Fila
{
    QString zona, cliente, nombreCliente, articulo, nombre;
    // Used to look up the zone and customer data for the headings of the customers' list.
    int idCliente = 0;
    bool doble = false;
    // In rows from filas() the cost already excludes the commissions.
    double unidades = 0, unidades2 = 0, importe = 0, importe2 = 0, costo = 0, comisiones = 0;

    // The units and amount the detailed report counts: the second unit's for a second-unit article.
    double u() const { return doble ? unidades2 : unidades; }
    double i() const { return doble ? importe2 : importe; }
    // Sums are stored in the first-unit fields and doble stays false on them, so u() and i() also
    // work on a sum. A second-unit article with unidades = 12 and unidades2 = 3 adds 3 to a
    // detailed sum and 12 to a summary one.
    void sumar(const Fila &f, bool detallado)
    {
        unidades += detallado ? f.u() : f.unidades;
        importe += detallado ? f.i() : f.importe;
        costo += f.costo;
        comisiones += f.comisiones;
    }
};

// The detailed report on short pages, so that the sample fills several.
class PaginasCortas : public TFormQREstBeneficiosZonCliArt
{
protected:
    report::Layout Diseno() override
    {
        // Only the paper length changes; the bands stay those of the base report, so what is
        // tested is the real layout broken over more pages.
        report::Layout l = TFormQREstBeneficiosZonCliArt::Diseno();
        l.page.paperLength = 110;
        return l;
    }
};

// The detailed report or its summary.
std::unique_ptr<TFormQREstBeneficiosZonCliArt> informe(bool detallado)
{
    // The summary derives from the detailed report, so one pointer type serves both and the tests
    // can run the same steps on either.
    if (detallado)
        return std::make_unique<TFormQREstBeneficiosZonCliArt>();
    return std::make_unique<TFormQREstBeneficiosZonCliArtResumido>();
}

// Keeps the printed order and drops the caption, so a result can be compared directly with a list
// of figures. value(0) gives an empty text for a line without cells, which needs no separate
// check.
QList<QStringList> lineasCon(const QList<QStringList> &lineas, const QString &primera)
{
    QList<QStringList> r;
    for (const QStringList &l : lineas)
        if (l.value(0) == primera)
            r << l.mid(1);
    return r;
}

} // namespace

// The benefit statistics by zone, customer and article and its summary on the sample database:
// each article's line, each customer's, zone's and the grand totals against figures the test
// works out itself from the delivery-note lines; the commissions apart from the cost; the second
// stock unit; customers without zone; the customers' list; the detail table prepared without
// printing.
class tst_TFormQREstBeneficiosZonCliArt : public QObject
{
    Q_OBJECT

    EntornoModulos m;
    // Filled by the handler set in initTestCase() and expected to be empty after each test.
    QStringList m_simples;
    // Loaded by preparar() and used for the percentages of article lines. A test that skips
    // preparar() must not depend on it.
    int m_decPorcentaje = 2;

    // The rows of `empresas` in the report's order (customers without zone first), from
    // `condicion` on the lines.
    QList<Fila> filas(const QString &empresas, const QString &condicion = QStringLiteral("1 = 1"))
    {
        // Both arguments go into the SQL as plain text: `empresas` is a comma-separated list for
        // IN, and `condicion` a predicate that can use the aliases L, AV, A, C and Z. The left
        // joins keep notes whose customer has no zone. The order, with null zones first, is what
        // comprobar() and the tests of the table and the headings expect.
        return m.leer(
            QStringLiteral(
                "SELECT Z.CODIGO, C.CODIGO, C.NOMBRE, C.IDCLIENTES, A.CODIGO, A.NOMBRE, COALESCE(A.DOBLESTOCK, 0), "
                "SUM(COALESCE(L.CANTIDADSTOCK1, 0)), SUM(COALESCE(L.CANTIDADSTOCK2, 0)), "
                "SUM(L.PRECIO * L.CANTIDADSTOCK1 - L.IMPORTEDESCUENTOS), "
                "SUM(L.PRECIO * L.CANTIDADSTOCK2 - L.IMPORTEDESCUENTOS), "
                "SUM(COALESCE(L.PRECIOMEDIOCOSTE, 0)), SUM(COALESCE(L.IMPORTECOMISIONES, 0)) "
                "FROM LINEASALBARANVENTA L JOIN ALBARANESVENTA AV ON AV.IDALBARANESVENTA = L.ALBARANVENTA "
                "JOIN ARTICULOS A ON A.IDARTICULOS = L.ARTICULO "
                "LEFT JOIN CLIENTES C ON C.IDCLIENTES = AV.CLIENTE LEFT JOIN ZONAS Z ON Z.IDZONAS = C.ZONA "
                "WHERE AV.EMPRESA IN (%1) AND AV.FECHAALBARAN BETWEEN '2023-01-01' AND '2024-12-31 23:59:59' "
                "AND (%2) "
                "GROUP BY 1, 2, 3, 4, 5, 6, 7 ORDER BY 1 NULLS FIRST, 2, 5")
                .arg(empresas, condicion),
            {}, [](fb::Statement &st) {
                Fila f;
                f.zona = st.value(0).toString();
                f.cliente = st.value(1).toString();
                f.nombreCliente = st.value(2).toString();
                f.idCliente = st.value(3).toInt();
                f.articulo = st.value(4).toString();
                f.nombre = st.value(5).toString();
                f.doble = st.value(6).toInt() != 0;
                f.unidades = st.value(7).toDouble();
                f.unidades2 = st.value(8).toDouble();
                f.importe = st.value(9).toDouble();
                f.importe2 = st.value(10).toDouble();
                // PRECIOMEDIOCOSTE includes the commissions here, so they are taken out of the
                // cost and kept in their own field: 100 with 10 of commissions gives 90 and 10.
                f.costo = st.value(11).toDouble() - st.value(12).toDouble();
                f.comisiones = st.value(12).toDouble();
                return f;
            });
    }

    // The ten figures of a detailed line (units and amount as given): percentages of a line with
    // the percentage decimals, of a totals line with the currency's.
    QStringList cifras(const FormatoEsperado &f, double unidades, double importe, double costo, double comisiones,
                       bool total) const
    {
        // The commissions are subtracted separately because `costo` no longer contains them;
        // otherwise the profit would come out too high by their amount.
        const double beneficio = importe - costo - comisiones;
        // Divisors of zero or less give 0, so a total over no rows still has its ten figures.
        // Zeros are formatted here and not blanked.
        const double benVen = importe > 0 ? beneficio * 100 / importe : 0;
        const double benCom = costo > 0 ? beneficio * 100 / costo : 0;
        const double pmv = unidades > 0 ? importe / unidades : 0;
        const double pmc = unidades > 0 ? costo / unidades : 0;
        const int decPct = total ? f.decimales : m_decPorcentaje;
        return {f.cantidad(unidades), f.importe(importe), f.importe(costo), f.importe(comisiones),
                f.importe(beneficio), FormatoEsperado::numero(benVen, decPct), FormatoEsperado::numero(benCom, decPct),
                f.importe(pmv), f.importe(pmc), f.importe(pmv - pmc)};
    }
    QStringList cifrasLinea(const FormatoEsperado &f, const Fila &a, bool detallado, bool total = false) const
    {
        // The summary prints just units and amount, and in the first unit even for a second-unit
        // article, so it reads the fields directly instead of through u() and i().
        if (!detallado)
            return {f.cantidad(a.unidades), f.importe(a.importe)};
        return cifras(f, a.u(), a.i(), a.costo, a.comisiones, total);
    }

    // Every article line, the customers' and zones' totals in order and the grand totals.
    void comprobar(const QList<QStringList> &lineas, const QList<Fila> &arts, const FormatoEsperado &f, bool detallado)
    {
        // Groups are opened as the codes change along `arts`, so the rows must arrive sorted; an
        // unsorted list would split a customer or a zone into several groups. With no rows the
        // group lists stay empty and the grand total stays at zero.
        QList<Fila> clientes, zonas;
        Fila total;
        // The lines come in zone, customer and article order.
        qsizetype anterior = -1;
        for (const Fila &a : arts) {
            // Only the last group is compared, which is enough for sorted rows: codes A, A, B open
            // two groups, the second row being added to the first one.
            if (clientes.isEmpty() || clientes.last().cliente != a.cliente) {
                clientes << Fila();
                clientes.last().cliente = a.cliente;
            }
            if (zonas.isEmpty() || zonas.last().zona != a.zona) {
                zonas << Fila();
                zonas.last().zona = a.zona;
            }
            // The pointers are taken after this row's appends, since appending to a QList can move
            // its elements. The row is added to its customer, its zone and the grand total in one
            // pass.
            for (Fila *s : {&clientes.last(), &zonas.last(), &total})
                s->sumar(a, detallado);
            const QStringList esperada = QStringList{a.articulo, a.nombre} + cifrasLinea(f, a, detallado);
            // The search starts after the previous match, so a line printed out of order is not
            // found and indexOf returns -1. After a match at 7 the next search starts at 8, which
            // also keeps two customers with identical article lines from matching the same printed
            // line.
            const qsizetype en = lineas.indexOf(esperada, anterior + 1);
            QVERIFY2(en > anterior, qPrintable(esperada.join(QLatin1Char('|'))));
            anterior = en;
        }
        // Totals are built with `total` set, which selects the currency's decimals for the
        // percentages. Comparing whole lists checks the number and the order of the footers as
        // well as their figures.
        auto pies = [&](const QList<Fila> &grupos) {
            QList<QStringList> r;
            for (const Fila &g : grupos)
                r << cifrasLinea(f, g, detallado, true);
            return r;
        };
        QCOMPARE(lineasCon(lineas, QStringLiteral("TOTALES CLIENTE")), pies(clientes));
        QCOMPARE(lineasCon(lineas, QStringLiteral("TOTALES ZONA")), pies(zonas));
        QCOMPARE(lineasCon(lineas, QStringLiteral("TOTALES GENERALES")), pies({total}));
    }

    static QList<QStringList> generar(TFormQREstadistica &r)
    {
        QString error;
        // A failed preparation is logged and returned as an empty list, which the callers' own
        // checks then reject, so the reason appears next to the failed test.
        if (!r.Preparar(&error)) {
            qWarning("%s", qPrintable(error));
            return {};
        }
        return LineasPaginas(*r.Motor().pages());
    }

    void preparar(int empresa, std::initializer_list<const char *> cambios = {})
    {
        // Changes to the data run before the session is opened, so that whatever the session loads
        // already reflects them. The currency data come last, because the company's currency is
        // known only once the session is open.
        m.preparar();
        if (cambios.size())
            m.ejecutar(cambios);
        m.abrirSesion(empresa);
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
        // Released before the check because QVERIFY2 leaves the function when it fails.
        m.liberar();
        QVERIFY2(m_simples.isEmpty(), qPrintable(m_simples.join(QLatin1Char('\n'))));
        m_simples.clear();
    }

    // Cost 100 of which 10 are commissions, amount 150: cost 90, commissions 10, profit 50,
    // 33.33 % over the sale and 55.56 % over the cost.
    void costoSinComisionesYBeneficioTrasComisiones()
    {
        // The environment is called directly instead of through preparar() because the change
        // needs the identifier read from the prepared database, and it must still be made before
        // the session opens.
        m.preparar();
        // A line of a first-unit article that its customer bought only once in company 1.
        const QString linea = QString::number(
            m.leer(QStringLiteral("SELECT MIN(L.IDLINEASALBARANVENTA) FROM LINEASALBARANVENTA L "
                                  "JOIN ALBARANESVENTA AV ON AV.IDALBARANESVENTA = L.ALBARANVENTA "
                                  "JOIN ARTICULOS A ON A.IDARTICULOS = L.ARTICULO "
                                  "WHERE AV.EMPRESA = 1 AND COALESCE(A.DOBLESTOCK, 0) = 0 "
                                  "GROUP BY AV.CLIENTE, L.ARTICULO HAVING COUNT(*) = 1"),
                   {}, [](fb::Statement &st) { return st.value(0).toInt(); })
                .value(0));
        // value(0) of an empty result gives 0, so "0" means that the sample has no line that
        // qualifies.
        QVERIFY(linea != QLatin1String("0"));
        // The new values give 15 x 10 - 0 = 150 as the amount and 100 - 10 = 90 as the cost, hence
        // 15 and 9 as prices per unit and a difference of 6.
        const QByteArray cambio = QStringLiteral("UPDATE LINEASALBARANVENTA SET PRECIO = 15, CANTIDADSTOCK1 = 10, "
                                                 "IMPORTEDESCUENTOS = 0, PRECIOMEDIOCOSTE = 100, IMPORTECOMISIONES = 10 "
                                                 "WHERE IDLINEASALBARANVENTA = %1")
                                      .arg(linea)
                                      .toUtf8();
        // The bytes are held in a named variable so that the pointer stays valid during the call.
        m.ejecutar(cambio.constData());
        m.abrirSesion(1);
        // The query is narrowed to the changed line only to learn its customer and article; the
        // expected figures below are written out by hand.
        const QList<Fila> una = filas(QStringLiteral("1"), QStringLiteral("L.IDLINEASALBARANVENTA = ") + linea);
        QCOMPARE(una.size(), 1);
        // Only that line: its note's customer and its article.
        SeleccionEstadisticas s = todo();
        s.ClienteInicial = s.ClienteFinal = una[0].cliente;
        s.ArticuloInicial = s.ArticuloFinal = una[0].articulo;
        TFormQREstBeneficiosZonCliArt r;
        r.Seleccion = &s;
        const QList<QStringList> lineas = generar(r);
        const FormatoEsperado f(MonedaEmpresaSesion);
        const QStringList esperada{una[0].articulo, una[0].nombre, f.cantidad(10), f.importe(150), f.importe(90),
                                   f.importe(10), f.importe(50), FormatoEsperado::numero(33.33, 2),
                                   FormatoEsperado::numero(55.56, 2), f.importe(15), f.importe(9), f.importe(6)};
        QVERIFY2(lineas.contains(esperada), qPrintable(esperada.join(QLatin1Char('|'))));
        // lineasCon() has removed the caption, so the first seven cells run from the units to the
        // percentage over the cost; the prices per unit are left out.
        QCOMPARE(lineasCon(lineas, QStringLiteral("TOTALES GENERALES")).value(0).mid(0, 7),
                 (QStringList{f.cantidad(10), f.importe(150), f.importe(90), f.importe(10), f.importe(50),
                              FormatoEsperado::numero(33.33, 2), FormatoEsperado::numero(55.56, 2)}));
    }

    void lineasYTotales_data()
    {
        QTest::addColumn<bool>("detallado");
        QTest::addColumn<int>("empresa");
        QTest::addColumn<bool>("consolidar");
        QTest::addColumn<bool>("secundaria");
        QTest::addColumn<QString>("empresas");
        // Four cases for each of the two reports make eight rows. `empresas` must name the
        // companies the report covers in that case, because it decides which rows the expected
        // figures are read from.
        for (bool detallado : {true, false}) {
            const char *modo = detallado ? "detailed" : "summary";
            QTest::addRow("%s, company 1 (second-unit articles)", modo) << detallado << 1 << false << false << "1";
            QTest::addRow("%s, company 3 (customer without zone)", modo) << detallado << 3 << false << false << "3";
            QTest::addRow("%s, consolidated: companies 1 to 3", modo) << detallado << 1 << true << false << "1, 2, 3";
            QTest::addRow("%s, secondary currency", modo) << detallado << 1 << false << true << "1";
        }
    }

    void lineasYTotales()
    {
        QFETCH(bool, detallado);
        QFETCH(int, empresa);
        QFETCH(bool, consolidar);
        QFETCH(bool, secundaria);
        QFETCH(QString, empresas);
        preparar(empresa);
        SeleccionEstadisticas s = todo();
        // The session's currencies are read after preparar(), which opens the session.
        s.Moneda = secundaria ? MonedaSecundariaSesion : MonedaEmpresaSesion;
        const std::unique_ptr<TFormQREstBeneficiosZonCliArt> r = informe(detallado);
        // The report holds the address of s, which is declared earlier and therefore destroyed
        // later.
        r->Seleccion = &s;
        r->ConsolidarEmpresas = consolidar;
        const QList<QStringList> lineas = generar(*r);
        QVERIFY(!lineas.isEmpty());
        const QList<Fila> arts = filas(empresas);
        // Guards the sample: with almost no rows the comparison of groups and order would prove
        // little.
        QVERIFY(arts.size() > 3);
        comprobar(lineas, arts, FormatoEsperado(s.Moneda), detallado);
        // Without a second-unit article whose two quantities differ, using the wrong unit would
        // give the same figures and pass unnoticed.
        if (empresa == 1)
            QVERIFY(std::any_of(arts.begin(), arts.end(), [](const Fila &a) { return a.doble && a.unidades2 != a.unidades; }));
        if (empresa == 3) {
            // CZ0001 prints under a zone with empty code and name, first: the first zone totals
            // compared above are its own sums.
            QCOMPARE(arts.first().zona, QString());
            QCOMPARE(arts.first().cliente, QStringLiteral("CZ0001"));
            QVERIFY(arts.last().zona != QString());
            QVERIFY(std::any_of(lineas.begin(), lineas.end(),
                                [](const QStringList &l) { return l.value(0) == QLatin1String("CZ0001"); }));
        }
        // Printing again (from the preview) gives the same pages.
        QVERIFY(!r->qListado->isActive());
        // The same object is run again, so rows or sums left over from the first run would show up
        // as a difference.
        QCOMPARE(generar(*r), lineas);
    }

    void seleccionVaciaImprimeCabecerasYTotalesACero_data()
    {
        QTest::addColumn<bool>("detallado");
        QTest::newRow("detailed") << true;
        QTest::newRow("summary") << false;
    }

    void seleccionVaciaImprimeCabecerasYTotalesACero()
    {
        QFETCH(bool, detallado);
        preparar(1);
        SeleccionEstadisticas s = todo();
        // The same code closes the range at both ends, and the test relies on no customer having
        // it.
        s.ClienteInicial = s.ClienteFinal = QStringLiteral("ZZZZZZ");
        const std::unique_ptr<TFormQREstBeneficiosZonCliArt> r = informe(detallado);
        r->Seleccion = &s;
        const QList<QStringList> lineas = generar(*r);
        bool titulo = false;
        for (const QStringList &l : lineas)
            titulo = titulo || l.contains(QStringLiteral("ESTADISTICA DE BENEFICIOS"));
        QVERIFY(titulo);
        QVERIFY(lineas.contains(QStringList{"Desde Cliente:", "ZZZZZZ", "Hasta Cliente:", "ZZZZZZ"}));
        // An empty Fila gives the expected figures: zero quantities and amounts, and zero
        // percentages and prices thanks to the guards in cifras(). Comparing with a list of one
        // also requires a single grand totals line.
        QCOMPARE(lineasCon(lineas, QStringLiteral("TOTALES GENERALES")),
                 QList<QStringList>{cifrasLinea(FormatoEsperado(MonedaEmpresaSesion), Fila(), detallado, true)});
        // Zone totals belong to a zone group, and without rows no group is opened.
        QVERIFY(lineasCon(lineas, QStringLiteral("TOTALES ZONA")).isEmpty());
    }

    // Without printing: one detail row per zone, customer and article, carrying the customer, in
    // both modes of the detailed report and in the summary, consolidated or not.
    void datosSinImprimir_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<bool>("consolidar");
        QTest::addColumn<QString>("empresas");
        // Modes 0 and 1 use the detailed class, mode 1 with SinDetallePorArticulo set, and mode 2
        // uses the summary.
        for (int modo : {0, 1, 2}) {
            const char *nombre = modo == 0 ? "detailed" : modo == 1 ? "customers' list" : "summary";
            QTest::addRow("%s, company 1", nombre) << modo << false << "1";
            QTest::addRow("%s, consolidated", nombre) << modo << true << "1, 2, 3";
        }
    }

    void datosSinImprimir()
    {
        QFETCH(int, modo);
        QFETCH(bool, consolidar);
        QFETCH(QString, empresas);
        preparar(1);
        SeleccionEstadisticas s = todo();
        const std::unique_ptr<TFormQREstBeneficiosZonCliArt> r = informe(modo != 2);
        r->SinDetallePorArticulo = modo == 1;
        r->Seleccion = &s;
        r->ConsolidarEmpresas = consolidar;
        QString error;
        QVERIFY2(r->PrepararDatos(&error), qPrintable(error));
        // PrepararDatos() fills the tables and stops there, so the engine must have no pages yet.
        QVERIFY(!r->Motor().pages());
        const QList<Fila> arts = filas(empresas);
        QStringList esperadas, leidas;
        // The units follow the mode: the first unit for the summary, the article's own for the
        // other two. Formatting both sides with three decimals hides differences from
        // floating-point sums.
        for (const Fila &a : arts)
            esperadas << QStringLiteral("%1|%2|%3|%4|%5|%6")
                             .arg(a.zona, a.cliente)
                             .arg(a.idCliente)
                             .arg(a.nombreCliente, a.articulo, FormatoEsperado::numero(modo == 2 ? a.unidades : a.u(), 3));
        data::DataSet &d = *r->RxMDListado;
        QVERIFY(d.isActive());
        // The table is read in its own record order, so comparing the two lists also checks that
        // it is sorted by zone, customer and article.
        for (d.first(); !d.eof(); d.next())
            leidas << QStringLiteral("%1|%2|%3|%4|%5|%6")
                          .arg(d.fieldByName(QStringLiteral("CODIGOZONA"))->asString(),
                               d.fieldByName(QStringLiteral("CODIGOCLIENTE"))->asString())
                          .arg(d.fieldByName(QStringLiteral("IDCLIENTE"))->asInteger())
                          .arg(d.fieldByName(QStringLiteral("NOMBRECLIENTE"))->asString(),
                               d.fieldByName(QStringLiteral("CODIGOARTICULO"))->asString(),
                               FormatoEsperado::numero(d.fieldByName(QStringLiteral("UNIDADES"))->asFloat(), 3));
        QCOMPARE(leidas, esperadas);
        // A second call while the data are open changes nothing; the totals are there.
        QVERIFY(r->PrepararDatos());
        // A second fill on top of the first would double the records, and a repeated total would
        // leave more than one grand totals record.
        QCOMPARE(r->RxMDListado->recordCount(), arts.size());
        QCOMPARE(r->qnMTTotalesGenerales->recordCount(), 1);
    }

    // The customers' list: each zone's heading followed by its customers' headings, no article
    // lines, no heads under the zones, no totals; the page header of the later pages keeps its heads.
    void listaDeClientes()
    {
        preparar(1);
        SeleccionEstadisticas s = todo();
        PaginasCortas r;
        r.SinDetallePorArticulo = true;
        r.Seleccion = &s;
        r.ConsolidarEmpresas = true;
        QString error;
        QVERIFY2(r.Preparar(&error), qPrintable(error));
        const QList<QList<QStringList>> paginas = LineasPorPagina(*r.Motor().pages());
        // With a single page the branch below for later page headers would not run, hence the
        // shortened paper.
        QVERIFY2(paginas.size() >= 2, qPrintable(QString::number(paginas.size())));
        const QList<Fila> arts = filas(QStringLiteral("1, 2, 3"));
        // The zone and customer headings the rows give, in order.
        QList<QStringList> esperadas;
        // The starting zone is "-" and not an empty text because the first rows can belong to
        // customers without a zone; with an empty start their heading would be missed.
        QString zona = QStringLiteral("-"), cliente;
        for (const Fila &a : arts) {
            if (a.zona != zona) {
                zona = a.zona;
                const QList<QStringList> z = m.leer(
                    QStringLiteral("SELECT FIRST 1 Z.CODIGO, Z.NOMBRE FROM CLIENTES C LEFT JOIN ZONAS Z ON Z.IDZONAS = "
                                   "C.ZONA WHERE C.IDCLIENTES = %1")
                        .arg(a.idCliente),
                    {}, [](fb::Statement &st) { return QStringList{st.value(0).toString(), st.value(1).toString()}; });
                // A customer without zone: a heading with empty code and name.
                esperadas << z.value(0);
            }
            // Rows repeat the customer once per article, so a heading is expected only when the
            // code changes.
            if (a.cliente != cliente) {
                cliente = a.cliente;
                esperadas << m.leer(QStringLiteral("SELECT C.CODIGO, C.NOMBRE, C.NIF, C.CODIGOPOSTAL, C.LOCALIDAD, "
                                                   "C.TELEFONO1 FROM CLIENTES C WHERE C.IDCLIENTES = %1")
                                        .arg(a.idCliente),
                                    {}, [](fb::Statement &st) {
                                        QStringList l;
                                        for (int i = 0; i < 6; ++i) {
                                            // The fixed texts are cells of their own in the
                                            // printed heading: "-" stands between postal code and
                                            // town, and "Telf." before the telephone. Six columns
                                            // thus become eight cells.
                                            if (i == 4)
                                                l << QStringLiteral("-");
                                            if (i == 5)
                                                l << QStringLiteral("Telf.");
                                            l << st.value(i).toString();
                                        }
                                        return l;
                                    })
                                 .value(0);
            }
        }
        QList<QStringList> cuerpo;
        // This line of heads marks where the page header ends. It can serve as a marker because
        // the customers' list prints no heads under its zones.
        const QStringList cabecera{"Artículo", "Unidades", "Importe", "Costo", "Beneficio", "%BenVen", "%BenCom",
                                   "P.M.V.", "P.M.C.", "Diferencia"};
        for (int i = 0; i < paginas.size(); ++i) {
            const QList<QStringList> &p = paginas[i];
            // From page 2 the page header, with its heads, opens the page.
            int desde = 0;
            if (i > 0) {
                while (desde < p.size() && p[desde] != cabecera)
                    ++desde;
                QVERIFY2(desde < p.size(), qPrintable(QString::number(i)));
                ++desde;
            } else {
                // The first page has no such header; its body starts after the line with the
                // selected dates, which is skipped too.
                while (desde < p.size() && p[desde].value(0) != QLatin1String("Desde Fecha:"))
                    ++desde;
                ++desde;
            }
            // The bodies are joined in page order, so the result does not depend on where the
            // pages break.
            cuerpo += p.mid(desde);
        }
        // Full equality also shows that no article line, heads or totals were printed between the
        // headings.
        QCOMPARE(cuerpo, esperadas);
    }
};

QTEST_MAIN(tst_TFormQREstBeneficiosZonCliArt)
#include "tst_tformqrestbeneficioszoncliart.moc"
