/*
 * Runs layouts built in code through the real ReportEngine over rows held in memory, and reads the
 * outcome from the prepared pages. Two helpers work through band hooks: SumasEnBandas adds up
 * values as detail bands print and writes them into summary labels, and GraficoEnBanda hands a
 * picture drawn beforehand to a band of its own. Layout, dataset and hooks are all in place before
 * prepare(), which is when the hooks fire.
 */
#include "platform/report/render/reportengine.h"
#include "reports/comun/disenoencodigo.h"
#include "reports/comun/graficoenbanda.h"
#include "tests/platform/report/support/memorydataset.h"

#include <QGraphicsScene>
#include <QtTest>

using namespace report;
using report::test::MemoryDataSet;

// The pieces of the layouts built in code: the bold item, the layout's start, the logo, and the
// totals the detail band adds up into labels of the summary.
class tst_DisenoEnCodigo : public QObject
{
    Q_OBJECT

private slots:
    void piezasDelDiseno();
    void sumasDelDetalleEnElResumen();
    void elGraficoSeImprimeEnSuBanda();
};

void tst_DisenoEnCodigo::piezasDelDiseno()
{
    const Layout l = disenoencodigo::Diseno(u"L"_qs, u"Título"_qs, u"qLineas"_qs, 7);
    QCOMPARE(l.name, u"L"_qs);
    QCOMPARE(l.title, u"Título"_qs);
    QCOMPARE(l.masterDataSet, u"qLineas"_qs);
    QVERIFY(l.printIfEmpty);
    QCOMPARE(l.font.pointSize, 7.0);
    // An item's font is optional; Negrita gives it one of its own, bold and in the size asked for.
    const ReportItem n = disenoencodigo::Negrita(ReportItem::label(u"E"_qs, {0, 0, 10, 5}, u"X"_qs), 12);
    QVERIFY(n.font.has_value());
    QVERIFY(n.font->bold);
    QCOMPARE(n.font->pointSize, 12.0);
    const ReportItem logo = disenoencodigo::Logo(u"tEmpresas"_qs);
    QCOMPARE(logo.kind, ItemKind::DataImage);
    QCOMPARE(logo.dataSet, u"tEmpresas"_qs);
    QCOMPARE(logo.dataField, u"LOGOTIPO"_qs);
    QCOMPARE(logo.geometry, QRectF(0, 0, 30, 18));
}

void tst_DisenoEnCodigo::sumasDelDetalleEnElResumen()
{
    // Enough rows for several pages, and a header that reads the page count, so the engine lays
    // the layout out twice: every row must still count once, and once again after a new run.
    MemoryDataSet lineas(u"qLineas"_qs);
    lineas.addField(u"BASE"_qs);
    lineas.addField(u"IVA"_qs);
    double base = 0, iva = 0;
    // The values of i add up to 7260, so the totals are 10890 and 1815. Multiples of 0.25 are
    // exact in binary, so no rounding creeps into the comparison.
    for (int i = 1; i <= 120; ++i) {
        lineas.addRow({i * 1.5, i * 0.25});
        base += i * 1.5;
        iva += i * 0.25;
    }
    ReportEngine motor;
    Layout l = disenoencodigo::Diseno(u"Sumas"_qs, u"Sumas"_qs, u"qLineas"_qs, 8);
    Band cabecera = Band::make(BandKind::PageHeader, u"Cabecera"_qs, 10);
    cabecera.add(ReportItem::expr(u"Paginas"_qs, {0, 0, 40, 5}, u"PAGECOUNT"_qs));
    Band detalle = Band::make(BandKind::Detail, u"Detalle"_qs, 5);
    detalle.add(ReportItem::field(u"Base"_qs, {0, 0, 30, 5}, u"qLineas"_qs, u"BASE"_qs));
    Band resumen = Band::make(BandKind::Summary, u"Resumen"_qs, 10);
    // The labels start empty and are found by name: the names given to Sumar below must match
    // them.
    resumen.add(ReportItem::label(u"SumaBase"_qs, {0, 0, 40, 5}, QString()));
    resumen.add(ReportItem::label(u"SumaIva"_qs, {50, 0, 40, 5}, QString()));
    l.bands = {cabecera, detalle, resumen};
    motor.layout() = l;
    motor.offerDataSet(u"qLineas"_qs, &lineas);
    motor.setMasterDataSet(&lineas);

    disenoencodigo::SumasEnBandas sumas;
    // Returns a reader that fetches the column from whatever row is current when it is called. The
    // column is captured by value because the outer parameter is gone by then.
    const auto valor = [&lineas](int columna) { return [&lineas, columna] { return lineas.value(columna).toDouble(); }; };
    // The order of these calls sets the index for Total: 0 is the base, 1 the tax.
    sumas.Sumar(u"SumaBase"_qs, valor(0));
    sumas.Sumar(u"SumaIva"_qs, valor(1));
    int detalles = 0;
    sumas.Enganchar(motor, u"Cabecera"_qs, u"Detalle"_qs, u"Resumen"_qs,
                    [](double v) { return QString::number(v, 'f', 2); }, {}, [&](BandPrintEvent &) { ++detalles; });

    // The second run would show doubled totals if the sums were not started afresh.
    for (int vez = 0; vez < 2; ++vez) {
        motor.discardPages();
        QString error;
        QVERIFY2(motor.prepare(&error), qPrintable(error));
        QVERIFY(motor.pages()->pageCount() > 1);
        QCOMPARE(sumas.Total(0), base);
        QCOMPARE(sumas.Total(1), iva);
        QStringList textos;
        // The summary prints after the last detail row, so its labels are on the last page.
        const int ultima = motor.pages()->pageCount() - 1;
        for (const auto &t : motor.pages()->textRuns(ultima))
            textos << t.text;
        QVERIFY2(textos.contains(QString::number(base, 'f', 2)), qPrintable(textos.join(u'|')));
        QVERIFY2(textos.contains(QString::number(iva, 'f', 2)), qPrintable(textos.join(u'|')));
    }
    // 120 rows in 2 runs make 240. It is a minimum, since laying out a run twice fires the hook
    // more often.
    QVERIFY(detalles >= 240);
    sumas.Reiniciar();
    QCOMPARE(sumas.Total(0), 0.0);
}

void tst_DisenoEnCodigo::elGraficoSeImprimeEnSuBanda()
{
    // The picture drawn before the pages are made is what the band's image item prints.
    MemoryDataSet lineas(u"qLineas"_qs);
    lineas.addField(u"N"_qs);
    lineas.addRow({1});
    disenoencodigo::GraficoEnBanda grafico(u"Grafico"_qs, QRectF(0, 0, 40, 20));
    QGraphicsScene escena(0, 0, 400, 200);
    // No outline, and the scene has the same 2:1 shape as the 40 by 20 picture, so red reaches the
    // pixel checked at the end.
    escena.addRect(0, 0, 400, 200, QPen(Qt::NoPen), QBrush(Qt::red));
    grafico.Dibujar(escena);
    QCOMPARE(grafico.Imagen().size(), grafico.Pixeles());

    ReportEngine motor;
    Layout l = disenoencodigo::Diseno(u"Grafico"_qs, u"Grafico"_qs, u"qLineas"_qs, 8);
    Band detalle = Band::make(BandKind::Detail, u"Detalle"_qs, 5);
    detalle.add(ReportItem::field(u"N"_qs, {0, 0, 30, 5}, u"qLineas"_qs, u"N"_qs));
    Band resumen = Band::make(BandKind::Summary, u"Resumen"_qs, 5);
    // The picture's band hangs from the summary, and its height of 25 leaves room for the 20 of
    // the picture.
    l.bands = {detalle, resumen, grafico.BandaHija(u"BandaGrafico"_qs, u"Resumen"_qs, 25)};
    motor.layout() = l;
    motor.offerDataSet(u"qLineas"_qs, &lineas);
    motor.setMasterDataSet(&lineas);
    // The hook is tied to the band by name. It refers to grafico, which therefore has to outlive
    // prepare().
    motor.setBandHook(u"BandaGrafico"_qs, [&grafico](BandPrintEvent &e) { grafico.Entregar(e); });
    QString error;
    QVERIFY2(motor.prepare(&error), qPrintable(error));
    const auto &imagenes = motor.pages()->images;
    QCOMPARE(imagenes.size(), std::size_t(1));
    QCOMPARE(imagenes.front().size(), grafico.Pixeles());
    QCOMPARE(QColor(imagenes.front().pixel(10, 10)), QColor(Qt::red));
}

QTEST_MAIN(tst_DisenoEnCodigo)
#include "tst_disenoencodigo.moc"
