#include "reports/estadisticas/acumuladosporlitros/tformacumuladosporlitrosdearticulos.h"
#include "reports/estadisticas/acumuladosporlitros/tformqracumuladosporlitrodearticulo.h"

#include "controls/grid/tqndbgrid.h"
#include "core/data/tqnrxmemorydata.h"
#include "platform/dataset/memorydata.h"
#include "platform/report/render/preparedpages.h"
#include "platform/text/formatsettings.h"
#include "tests/core/modules/entornomodulos.h"
#include "tests/reports/estadisticas/estadisticasarticulos/paginasestadisticas.h"
#include "tests/reports/estadisticas/acumuladosporlitros/seriesgrafico.h"

#include <QAbstractButton>
#include <QAreaSeries>
#include <QBarSet>
#include <QBarSeries>
#include <QChart>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QXYSeries>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>

#include <numeric>

#include <memory>

using seriesgrafico::color;
using seriesgrafico::marcas;
using seriesgrafico::valores;

namespace {

const char *const kMeses[] = {"ENERO", "FEBRERO", "MARZO", "ABRIL", "MAYO", "JUNIO", "JULIO",
                              "AGOSTO", "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};
const char *const kNombres[] = {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio",
                                "Agosto", "Septiembre", "Octubre", "Noviembre", "Diciembre"};

// A month's purchases in a row of the article view.
struct Compra
{
    int mes;
    double cantidad, importe;
};

// A row of the article view of the purchases by month, with the fields the window reads: the
// months given (the others 0), their totals as the accumulation adds them up, the three prices
// and the last purchase (the last sale unknown).
std::unique_ptr<data::MemoryData> fila(const QList<Compra> &compras, double mejor = 0, double peor = 0)
{
    auto t = std::make_unique<data::MemoryData>();
    for (const char *c : {"CODIGO", "NOMBRE", "CODIGOPROVEEDORHABITUAL", "NOMBREPROVEEDORHABITUAL"})
        t->addField(QLatin1String(c), data::FieldType::String, 60);
    for (const char *m : kMeses)
        for (const char *x : {"_CANTIDADCOMPRADA", "_IMPORTE"})
            t->addField(QLatin1String(m) + QLatin1String(x), data::FieldType::Float);
    for (const char *c : {"TOTAL_CANTIDADCOMPRADA", "TOTAL_IMPORTE", "PRECIOCOMPRA_MEJOR", "PRECIOCOMPRA_PEOR",
                          "PRECIOCOMPRA_MEDIO"})
        t->addField(QLatin1String(c), data::FieldType::Float);
    t->addField(QStringLiteral("FECHAULTIMACOMPRA"), data::FieldType::DateTime);
    t->addField(QStringLiteral("FECHAULTIMAVENTA"), data::FieldType::DateTime);
    t->open();
    t->append();
    const auto poner = [&](const QString &campo, const QVariant &v) { t->fieldByName(campo)->setValue(v); };
    poner(QStringLiteral("CODIGO"), QStringLiteral("AR0007"));
    poner(QStringLiteral("NOMBRE"), QStringLiteral("Aceite de oliva 5 l"));
    poner(QStringLiteral("CODIGOPROVEEDORHABITUAL"), QStringLiteral("0000003"));
    poner(QStringLiteral("NOMBREPROVEEDORHABITUAL"), QStringLiteral("Almazara Ñora"));
    double cantidad = 0, importe = 0;
    for (const Compra &c : compras) {
        poner(QLatin1String(kMeses[c.mes - 1]) + QStringLiteral("_CANTIDADCOMPRADA"), c.cantidad);
        poner(QLatin1String(kMeses[c.mes - 1]) + QStringLiteral("_IMPORTE"), c.importe);
        cantidad += c.cantidad;
        importe += c.importe;
    }
    poner(QStringLiteral("TOTAL_CANTIDADCOMPRADA"), cantidad);
    poner(QStringLiteral("TOTAL_IMPORTE"), importe);
    poner(QStringLiteral("PRECIOCOMPRA_MEJOR"), mejor);
    poner(QStringLiteral("PRECIOCOMPRA_PEOR"), peor);
    poner(QStringLiteral("PRECIOCOMPRA_MEDIO"), (mejor + peor) / 2);
    poner(QStringLiteral("FECHAULTIMACOMPRA"), QDateTime(QDate(2023, 5, 17), QTime(10, 30)));
    t->post();
    return t;
}

// March and May bought, December's amounts below what the decimals show; the prices have more
// decimals than the currency.
QList<Compra> dosMeses()
{
    return {{3, 10.005, 123.4565}, {5, 2, 20}, {12, 0.004, 0.0004}};
}

// The window's months: month name, units and amount as the grid shows them.
QList<QStringList> meses(TFormAcumuladosPorLitrosDeArticulos &v)
{
    QList<QStringList> l;
    TqnRxMemoryData &t = *v.RxAcumulados;
    for (t.first(); !t.eof(); t.next())
        l << QStringList{t.fieldByName(QStringLiteral("MesTexto"))->displayText(),
                         t.fieldByName(QStringLiteral("Unidades"))->displayText(),
                         t.fieldByName(QStringLiteral("Importe"))->displayText()};
    t.first();
    return l;
}


QStringList lineaQueEmpieza(const QList<QStringList> &l, const QString &primero)
{
    for (const QStringList &linea : l)
        if (!linea.isEmpty() && linea.first() == primero)
            return linea;
    return {};
}

bool contiene(const QList<QStringList> &l, const QString &texto)
{
    for (const QStringList &linea : l)
        if (linea.contains(texto))
            return true;
    return false;
}

} // namespace

// One article's months of purchases: the window opened for a row (months rounded to the
// currency's decimals, a zero shown empty, totals, prices, dates, titles), the chart's six kinds,
// its series boxes, marks, steps and zoom, Esc, and the printed report's lines, totals and chart.
class tst_TFormAcumuladosPorLitrosDeArticulos : public QObject
{
    Q_OBJECT

    EntornoModulos e;

    // The window opened for `f` through the opening, looked at while it would be shown.
    void abrir(data::DataSet &f, const std::function<void(TFormAcumuladosPorLitrosDeArticulos &)> &mirar)
    {
        int veces = 0;
        TFormAcumuladosPorLitrosDeArticulos::EjecutarVentana = [&](TFormAcumuladosPorLitrosDeArticulos &v) {
            ++veces;
            mirar(v);
            return int(QDialog::Accepted);
        };
        QVERIFY(TFormAcumuladosPorLitrosDeArticulos::Abrir(f, 2023));
        TFormAcumuladosPorLitrosDeArticulos::EjecutarVentana = nullptr;
        QCOMPARE(veces, 1);
    }

private slots:
    void initTestCase() { text::applyRegionalSettings(QLocale::c()); }
    void cleanup()
    {
        TFormAcumuladosPorLitrosDeArticulos::EjecutarVentana = nullptr;
        TFormAcumuladosPorLitrosDeArticulos::MostrarInforme = nullptr;
        e.liberar();
    }

    // Company 1 keeps 2 quantity and 3 price decimals, company 2 none and 2: the months are
    // rounded to them as loaded, a month that rounds to 0 shows empty.
    void mesesDeLaFila_data()
    {
        QTest::addColumn<int>("empresa");
        QTest::addColumn<QStringList>("marzo");
        QTest::addColumn<QStringList>("totales");  // units, amount, best, worst and mean price
        QTest::addColumn<QList<double>>("unidades");  // March, May
        QTest::newRow("2 y 3 decimales") << 1 << QStringList{"Marzo", "10,01", "123,457"}
                                         << QStringList{"12,01", "143,457", "1,235", "0,000", "0,617"}
                                         << QList<double>{10.01, 2};
        QTest::newRow("0 y 2 decimales") << 2 << QStringList{"Marzo", "10", "123,46"}
                                         << QStringList{"12", "143,46", "1,23", "0,00", "0,62"}
                                         << QList<double>{10, 2};
    }
    void mesesDeLaFila()
    {
        QFETCH(int, empresa);
        QFETCH(QStringList, marzo);
        QFETCH(QStringList, totales);
        QFETCH(QList<double>, unidades);
        e.preparar();
        e.abrirSesion(empresa);
        auto f = fila(dosMeses(), 1.23456, 0);
        abrir(*f, [&](TFormAcumuladosPorLitrosDeArticulos &v) {
            QCOMPARE(v.RxAcumulados->recNo(), 1);  // on the first month
            const QList<QStringList> m = meses(v);
            QCOMPARE(m.size(), 12);
            for (int k = 0; k < 12; ++k) {
                QCOMPARE(m[k][0], QLatin1String(kNombres[k]));
                if (k == 2)
                    QCOMPARE(m[k], marzo);
                else if (k == 4)
                    QCOMPARE(m[k], (QStringList{"Mayo", empresa == 1 ? "2,00" : "2", empresa == 1 ? "20,000" : "20,00"}));
                else
                    QCOMPARE(m[k], (QStringList{QLatin1String(kNombres[k]), QString(), QString()}));
            }
            QCOMPARE(v.ListaSeries.size(), 2);
            const QList<double> u = valores(v.ListaSeries[0]);
            QCOMPARE(u.size(), 12);
            QCOMPARE(u[2], unidades[0]);
            QCOMPARE(u[4], unidades[1]);
            QCOMPARE(u[11], 0.0);  // a point at 0
            QCOMPARE(valores(v.ListaSeries[1])[2], empresa == 1 ? 123.457 : 123.46);
            QCOMPARE(v.qnDBEditUnidades->text(), totales[0]);
            QCOMPARE(v.qnDBEditImportes->text(), totales[1]);
            QCOMPARE(v.lblPrecio_Mejor->text(), totales[2]);
            QCOMPARE(v.lblPrecio_Peor->text(), totales[3]);
            QCOMPARE(v.lblPrecio_Medio->text(), totales[4]);
            QCOMPARE(v.lblFechaUltimaCompra->text(), QStringLiteral("17/05/2023"));
            QCOMPARE(v.lblFechaUltimaVenta->text(), QString());
            QCOMPARE(v.fcLabelTitulo->text(), QStringLiteral("Artículo:   AR0007 - Aceite de oliva 5 l"));
            QCOMPARE(v.lblProveedor->text(), QStringLiteral("Prov. Habitual: 0000003 - Almazara Ñora"));
            QCOMPARE(v.windowTitle(), QStringLiteral("Acumulados por Litros de Artículos"));
            QCOMPARE(v.Grafico()->title(), QStringLiteral("Acumulados por Mes / Año...:  2023"));
            QCOMPARE(v.Anio, QStringLiteral("2023"));
            QCOMPARE(v.Tipo_Entrada, 1);
            // The grid shows the months as the table does.
            const QAbstractItemModel *modelo = v.qnDBGridAcumuladosMes->model();
            QCOMPARE(modelo->columnCount(), 3);
            QCOMPARE(modelo->index(2, 1).data().toString(), marzo[1]);
            QCOMPARE(modelo->index(3, 2).data().toString(), QString());
        });
    }

    // An article not bought in the year: twelve empty months, its prices and dates as stored.
    void sinCompras()
    {
        e.preparar();
        e.abrirSesion(2);
        auto f = fila({}, 2.5, 3.5);
        abrir(*f, [&](TFormAcumuladosPorLitrosDeArticulos &v) {
            for (const QStringList &m : meses(v))
                QCOMPARE(m.mid(1), (QStringList{QString(), QString()}));
            QCOMPARE(v.lblPrecio_Medio->text(), QStringLiteral("3,00"));
            QCOMPARE(v.qnDBEditUnidades->text(), QString());  // "#,###" for no decimals
            QCOMPARE(v.lblFechaUltimaCompra->text(), QStringLiteral("17/05/2023"));
            QCOMPARE(valores(v.ListaSeries[0]), QList<double>(12, 0.0));
        });
    }

    // Without a current row nothing opens.
    void sinFilaNoAbre()
    {
        e.preparar();
        e.abrirSesion(2);
        int veces = 0;
        TFormAcumuladosPorLitrosDeArticulos::EjecutarVentana = [&](TFormAcumuladosPorLitrosDeArticulos &) {
            ++veces;
            return 0;
        };
        auto f = fila({});
        f->first();
        f->deleteRecord();
        QVERIFY(!TFormAcumuladosPorLitrosDeArticulos::Abrir(*f, 2023));
        f->close();
        QVERIFY(!TFormAcumuladosPorLitrosDeArticulos::Abrir(*f, 2023));
        QCOMPARE(veces, 0);
    }

    // The six kind buttons give the six series types with the same data and colours; the series
    // boxes hide and restore their series whatever the kind; the marks and the zoom.
    void controlesDelGrafico()
    {
        e.preparar();
        e.abrirSesion(1);
        auto f = fila(dosMeses());
        abrir(*f, [&](TFormAcumuladosPorLitrosDeArticulos &v) {
            const QList<double> u = valores(v.ListaSeries[0]), i = valores(v.ListaSeries[1]);
            const QColor azul(0, 64, 128), naranja(255, 128, 0);
            const char *const clases[] = {"QLineSeries", "QBarSeries", "QLineSeries", "QAreaSeries", "QHorizontalBarSeries",
                                          "QScatterSeries"};
            QCOMPARE(v.BotonesGrafico.size(), 6);
            for (int tipo : {3, 1, 5, 4, 2, 0}) {
                v.BotonesGrafico[tipo]->click();
                QCOMPARE(v.TipoGraficoSeleccionado, tipo);
                QCOMPARE(v.ListaSeries.size(), 2);
                QVERIFY(v.Grafico()->series() == v.ListaSeries);
                for (QAbstractSeries *s : v.ListaSeries)
                    QCOMPARE(QString::fromLatin1(s->metaObject()->className()), QString::fromLatin1(clases[tipo]));
                QCOMPARE(v.ListaSeries[0]->name(), QStringLiteral("Unidades"));
                QCOMPARE(v.ListaSeries[1]->name(), QStringLiteral("Importe"));
                QCOMPARE(valores(v.ListaSeries[0]), u);
                QCOMPARE(valores(v.ListaSeries[1]), i);
                QCOMPARE(color(v.ListaSeries[0]), azul);
                QCOMPARE(color(v.ListaSeries[1]), naranja);
                // Reading the months for the chart leaves the grid following the table.
                QVERIFY(!v.RxAcumulados->controlsDisabled());
            }
            // The totals are shown, not typed.
            QVERIFY(v.qnDBEditUnidades->isReadOnly() && v.qnDBEditImportes->isReadOnly());
            // The line tells itself from the fast line by its points.
            QVERIFY(qobject_cast<QXYSeries *>(v.ListaSeries[0])->pointsVisible());
            v.BotonesGrafico[2]->click();
            QVERIFY(!qobject_cast<QXYSeries *>(v.ListaSeries[0])->pointsVisible());

            v.chkUnidades->click();
            QVERIFY(!v.ListaSeries[0]->isVisible());
            QVERIFY(v.ListaSeries[1]->isVisible());
            v.BotonesGrafico[1]->click();
            QVERIFY(!v.ListaSeries[0]->isVisible());
            v.chkImporte->click();
            QVERIFY(!v.ListaSeries[1]->isVisible());  // an empty chart
            v.chkUnidades->click();
            v.chkImporte->click();
            QVERIFY(v.ListaSeries[0]->isVisible() && v.ListaSeries[1]->isVisible());

            for (int tipo : {1, 3, 0}) {
                v.BotonesGrafico[tipo]->click();
                QVERIFY(v.chkCotas->isChecked());
                QVERIFY(marcas(v.ListaSeries[0]) && marcas(v.ListaSeries[1]));
                v.chkCotas->click();
                QVERIFY(!marcas(v.ListaSeries[0]) && !marcas(v.ListaSeries[1]));
                v.chkCotas->click();
                QVERIFY(marcas(v.ListaSeries[0]));
            }

            // Steps on: the line goes through the step points; off again: the months alone.
            QVERIFY(!v.chkEscalonado->isChecked());
            v.chkEscalonado->click();
            QCOMPARE(valores(v.ListaSeries[0]).size(), 23);
            v.BotonesGrafico[3]->click();
            QCOMPARE(valores(v.ListaSeries[1]).size(), 23);
            v.BotonesGrafico[5]->click();
            QCOMPARE(valores(v.ListaSeries[0]).size(), 12);
            v.BotonesGrafico[0]->click();
            v.chkEscalonado->click();
            QCOMPARE(valores(v.ListaSeries[0]), u);

            // The zoom shows the whole drawing at its size, around its centre.
            v.show();
            QVERIFY(QTest::qWaitForWindowExposed(&v));
            QCOMPARE(v.lblZoom->text(), QStringLiteral("100%"));
            QCOMPARE(v.ScrollBarZoom->minimum(), 1);
            QCOMPARE(v.ScrollBarZoom->maximum(), 500);
            graficoacumulados::VistaGrafico &vista = *v.DBChartAcumuladosMes;
            auto enPantalla = [&vista] {
                return vista.mapFromScene(vista.chart()->mapRectToScene(vista.chart()->plotArea())).boundingRect();
            };
            const QRect normal = enPantalla();
            v.ScrollBarZoom->setValue(250);
            QCoreApplication::processEvents();
            QCOMPARE(v.lblZoom->text(), QStringLiteral("250%"));
            QVERIFY2(qAbs(enPantalla().width() - normal.width() * 2.5) <= 4,
                     qPrintable(QStringLiteral("%1 -> %2").arg(normal.width()).arg(enPantalla().width())));
            QVERIFY(qAbs(enPantalla().center().x() - normal.center().x()) < normal.width());
            v.ScrollBarZoom->setValue(50);
            QCoreApplication::processEvents();
            QVERIFY(qAbs(enPantalla().width() - normal.width() * 0.5) <= 3);
            v.ScrollBarZoom->setValue(7);
            QCOMPARE(v.lblZoom->text(), QStringLiteral("7%"));
            v.ScrollBarZoom->setValue(100);
            QCoreApplication::processEvents();
            QCOMPARE(enPantalla(), normal);

            // "% 3D": the back wall stands that share of the chart's smaller side behind the plot, up
            // and to the right, and the box shows between them; a new kind keeps the depth.
            QCOMPARE(v.SpinEdit3D->value(), 20);
            auto pared = [&vista, &enPantalla] {
                // Half way from the plot's top right corner to the back wall's.
                const QImage imagen = vista.grab().toImage();
                const QPointF v3 = vista.fondo() / 2;
                return QColor(imagen.pixel(enPantalla().topRight() + QPoint(int(v3.x()), int(v3.y()))));
            };
            for (int tipo : {1, 0, 3, 4, 5}) {
                v.BotonesGrafico[tipo]->click();
                QCoreApplication::processEvents();
                const QPointF veinte = vista.fondo();
                QVERIFY(veinte.x() >= 10 && veinte.y() <= -10);
                QVERIFY2(pared() != QColor(Qt::white), qPrintable(QString::number(tipo)));
                v.SpinEdit3D->setValue(60);
                QCOMPARE(v.SpinEdit3D->value(), 60);
                QCoreApplication::processEvents();
                QVERIFY(qAbs(vista.fondo().x() - 3 * veinte.x()) < 1.5);
                QVERIFY(pared() != QColor(Qt::white));
                v.SpinEdit3D->setValue(20);
            }
        });
    }

    // Esc closes the window from its grid; "&Aceptar" closes it with OK; showing it again keeps
    // the kind the user chose.
    void cerrar()
    {
        e.preparar();
        e.abrirSesion(2);
        auto f = fila(dosMeses());
        TFormAcumuladosPorLitrosDeArticulos v;
        v.Tipo_Entrada = 1;
        v.CargarDatos(*f, 2023);
        v.BotonesGrafico[4]->click();
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        // Showing the window the first time draws the first kind.
        QCOMPARE(v.TipoGraficoSeleccionado, 0);
        QVERIFY(qobject_cast<QLineSeries *>(v.ListaSeries.value(0)));
        QVERIFY(v.BotonesGrafico[0]->isChecked());
        v.qnDBGridAcumuladosMes->setFocus();
        QTest::keyClick(v.qnDBGridAcumuladosMes, Qt::Key_Escape);
        QVERIFY(!v.isVisible());
        QCOMPARE(v.result(), int(QDialog::Rejected));
        v.BotonesGrafico[3]->click();
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        QCOMPARE(v.TipoGraficoSeleccionado, 3);
        v.BitBtnAceptar->click();
        QVERIFY(!v.isVisible());
        QCOMPARE(v.result(), int(QDialog::Accepted));
    }

    // "Imprimir": the titles, a line per month as the window shows it, "TOTALES..:" with the sums
    // of the printed lines (each rounded as loaded, not the row's own totals) in the columns'
    // formats, and a chart of two lines.
    void imprimir_data()
    {
        QTest::addColumn<int>("empresa");
        QTest::addColumn<QStringList>("totales");
        QTest::addColumn<double>("unidades");
        QTest::addColumn<double>("importe");
        QTest::newRow("2 y 3 decimales") << 1 << QStringList{"TOTALES..:", "12,01", "143,457"} << 12.01 << 143.457;
        QTest::newRow("0 y 2 decimales") << 2 << QStringList{"TOTALES..:", "12", "143,46"} << 12.0 << 143.46;
    }
    void imprimir()
    {
        QFETCH(int, empresa);
        QFETCH(QStringList, totales);
        QFETCH(double, unidades);
        QFETCH(double, importe);
        e.preparar();
        e.abrirSesion(empresa);
        auto f = fila(dosMeses());
        int impresos = 0;
        abrir(*f, [&](TFormAcumuladosPorLitrosDeArticulos &v) {
            TFormAcumuladosPorLitrosDeArticulos::MostrarInforme = [&](TFormQRAcumuladosPorLitroDeArticulo &informe, QWidget *) {
                ++impresos;
                QString error;
                QVERIFY2(informe.Preparar(&error), qPrintable(error));
                const QList<QStringList> l = LineasPaginas(*informe.Motor().pages());
                QVERIFY(contiene(l, QStringLiteral("Acumulados Ventas por Mes / Año 2023")));
                QVERIFY(contiene(l, QStringLiteral("Artículo:   AR0007 - Aceite de oliva 5 l")));
                QVERIFY(contiene(l, QStringLiteral("Prov. Habitual: 0000003 - Almazara Ñora")));
                QVERIFY(contiene(l, QStringLiteral("Fecha Impresión:")));
                QVERIFY(contiene(l, QStringLiteral("DEMO")));
                QCOMPARE(lineaQueEmpieza(l, QStringLiteral("Mes")), (QStringList{"Mes", "Unidades", "Importe"}));
                const QList<QStringList> m = meses(v);
                for (const QStringList &mes : m)
                    QCOMPARE(lineaQueEmpieza(l, mes[0]), mes);  // a month of 0 prints empty
                QCOMPARE(lineaQueEmpieza(l, QStringLiteral("TOTALES..:")), totales);
                // The figures and their titles against the right edge of their columns, the month
                // against the left.
                QMap<QString, report::Alignment> alineacion;
                for (const report::Band &b : informe.Motor().layout().bands)
                    for (const report::ReportItem &i : b.items)
                        if (!i.dataField.isEmpty() || i.name.startsWith(QLatin1String("QRLabelColumna")))
                            alineacion.insert(i.dataField.isEmpty() ? i.caption : i.dataField, i.alignment);
                for (const char *c : {"Unidades", "Importe"})
                    QCOMPARE(alineacion.value(QLatin1String(c), report::Alignment::Left), report::Alignment::Right);
                QCOMPARE(alineacion.value(QStringLiteral("Mes"), report::Alignment::Right), report::Alignment::Left);
                QCOMPARE(alineacion.value(QStringLiteral("MesTexto"), report::Alignment::Right), report::Alignment::Left);
                QCOMPARE(informe.Unidades(), unidades);
                QCOMPARE(informe.Importe(), importe);
                // Prepared twice (as a preview that counts its pages does), the sums count once.
                QVERIFY(informe.Preparar(&error));
                QCOMPARE(informe.Unidades(), unidades);

                const std::unique_ptr<QChart> g = informe.CrearGrafico();
                QCOMPARE(g->series().size(), 2);
                for (QAbstractSeries *s : g->series())
                    QVERIFY(qobject_cast<QLineSeries *>(s));
                QCOMPARE(g->series()[0]->name(), QStringLiteral("Unidades"));
                QCOMPARE(g->series()[1]->name(), QStringLiteral("Importes"));
                for (QAbstractSeries *s : g->series())
                    QVERIFY(s->isVisible() && marcas(s));
                // Each line's points drawn with its own mark: circles for the units, crosses for
                // the amounts.
                const QImage circulo = static_cast<QXYSeries *>(g->series()[0])->lightMarker();
                const QImage aspa = static_cast<QXYSeries *>(g->series()[1])->lightMarker();
                QVERIFY(!circulo.isNull() && !aspa.isNull());
                QVERIFY(circulo != aspa);
                QVERIFY(!v.RxAcumulados->controlsDisabled());
                QCOMPARE(color(g->series()[0]), QColor(0, 0, 160));
                QCOMPARE(color(g->series()[1]), QColor(255, 128, 64));
                QCOMPARE(valores(g->series()[0])[2], unidades - 2);
                // The amounts line holds every month's printed amount.
                const QList<double> importes = valores(g->series()[1]);
                QCOMPARE(importes.size(), valores(g->series()[0]).size());
                QVERIFY(qAbs(std::accumulate(importes.cbegin(), importes.cend(), 0.0) - importe) < 1e-9);
                // Its picture is the one the page prints, once.
                QCOMPARE(ImagenesPaginas(*informe.Motor().pages()), QList<QImage>{informe.GraficoImpreso()});
            };
            // The window's kind, steps and hidden series do not reach the print.
            v.BotonesGrafico[1]->click();
            v.chkEscalonado->click();
            v.chkImporte->click();
            v.SpeedButtonImprimir->click();
        });
        QCOMPARE(impresos, 1);
    }
};

QTEST_MAIN(tst_TFormAcumuladosPorLitrosDeArticulos)
#include "tst_tformacumuladosporlitrosdearticulos.moc"
