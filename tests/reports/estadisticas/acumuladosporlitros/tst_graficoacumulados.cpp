#include "reports/estadisticas/acumuladosporlitros/graficoacumulados.h"
#include "tests/reports/estadisticas/acumuladosporlitros/seriesgrafico.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QHorizontalBarSeries>
#include <QLegend>
#include <QLineSeries>
#include <QScatterSeries>
#include <QTest>
#include <QValueAxis>

using namespace graficoacumulados;

using seriesgrafico::color;
using seriesgrafico::marcas;
using seriesgrafico::colorMarcas;
using seriesgrafico::valores;

namespace {

// Two series over the twelve months: units bought in March and May only, amounts in every month.
QList<Serie> series()
{
    Serie u{QStringLiteral("Unidades"), QColor(0, 64, 128), {}, true, true, {}};
    Serie i{QStringLiteral("Importe"), QColor(255, 128, 0), {}, false, false, {}};
    for (int m = 1; m <= 12; ++m) {
        u.puntos.append(QPointF(m, m == 3 ? 10 : m == 5 ? 2 : 0));
        i.puntos.append(QPointF(m, m * 100.0));
    }
    return {u, i};
}


} // namespace

// The month chart's series: each kind gives its own series type over the same data, colours,
// visibility and marks; stepped drawing inserts the step points in the kinds that join their
// points, and only the data points carry a value mark.
class tst_GraficoAcumulados : public QObject
{
    Q_OBJECT

private slots:
    void puntosEscalonados()
    {
        QCOMPARE(PuntosEscalonados({}), QList<QPointF>{});
        QCOMPARE(PuntosEscalonados({{1, 5}}), (QList<QPointF>{{1, 5}}));
        QCOMPARE(PuntosEscalonados({{1, 5}, {2, 0}, {3, 7}}),
                 (QList<QPointF>{{1, 5}, {2, 5}, {2, 0}, {3, 0}, {3, 7}}));
    }

    void tipos_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("clase");
        QTest::addColumn<bool>("categorias");  // the months on a category axis
        QTest::newRow("línea") << 0 << "QLineSeries" << false;
        QTest::newRow("barras") << 1 << "QBarSeries" << true;
        QTest::newRow("línea rápida") << 2 << "QLineSeries" << false;
        QTest::newRow("área") << 3 << "QAreaSeries" << false;
        QTest::newRow("barras horizontales") << 4 << "QHorizontalBarSeries" << true;
        QTest::newRow("puntos") << 5 << "QScatterSeries" << false;
    }
    void tipos()
    {
        QFETCH(int, tipo);
        QFETCH(QString, clase);
        QFETCH(bool, categorias);
        QChart g;
        // Drawn twice: the second drawing replaces the first's series and axes.
        Dibujar(g, TipoGrafico::Puntos, series(), false);
        const QList<QAbstractSeries *> s = Dibujar(g, TipoGrafico(tipo), series(), false);
        QCOMPARE(g.series().size(), 2);
        QCOMPARE(g.axes().size(), 2);
        QVERIFY(s == g.series());
        const QList<Serie> datos = series();
        for (int k = 0; k < 2; ++k) {
            QCOMPARE(QString::fromLatin1(s[k]->metaObject()->className()), clase);
            QCOMPARE(int(TipoDeSerie(*s[k])), tipo);
            QCOMPARE(s[k]->name(), datos[k].titulo);
            QCOMPARE(color(s[k]), datos[k].color);
            QCOMPARE(s[k]->isVisible(), datos[k].visible);
            QCOMPARE(marcas(s[k]), datos[k].marcas);
            // Written dark, so that they show on the chart's white beside the bars as beside the lines.
            QVERIFY2(colorMarcas(s[k]).lightness() < 100, qPrintable(colorMarcas(s[k]).name()));
            QList<double> esperados;
            for (const QPointF &p : datos[k].puntos)
                esperados << p.y();
            QCOMPARE(valores(s[k]), esperados);
            // Drawn against both axes.
            QCOMPARE(s[k]->attachedAxes().size(), 2);
            for (QAbstractAxis *eje : g.axes())
                QVERIFY(s[k]->attachedAxes().contains(eje));
        }
        // The months' axis is titled "Meses" and runs from 1 to 12.
        const Qt::Orientation orientacion = tipo == 4 ? Qt::Vertical : Qt::Horizontal;
        QAbstractAxis *meses = g.axes(orientacion).value(0);
        QVERIFY(meses);
        QCOMPARE(meses->titleText(), QStringLiteral("Meses"));
        if (categorias) {
            auto *c = qobject_cast<QBarCategoryAxis *>(meses);
            QVERIFY(c);
            QCOMPARE(c->categories().size(), 12);
            QCOMPARE(c->categories().first(), QStringLiteral("1"));
        } else {
            auto *v = qobject_cast<QValueAxis *>(meses);
            QVERIFY(v);
            QCOMPARE(v->min(), 1.0);
            QCOMPARE(v->max(), 12.0);
            QCOMPARE(v->tickCount(), 12);  // a mark and a number for every month
        }
        // The values fit under the value axis' top.
        auto *eje = qobject_cast<QValueAxis *>(g.axes(orientacion == Qt::Vertical ? Qt::Horizontal : Qt::Vertical).value(0));
        QVERIFY(eje);
        QCOMPARE(eje->min(), 0.0);
        QVERIFY(eje->max() > 1200);
        QCOMPARE(g.legend()->alignment(), Qt::AlignBottom);
    }

    // Steps: the line and the area go through the inserted points, whose marks and markers do not
    // show; the fast line, the points and the bars keep their twelve values.
    void escalonado_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("puntos");
        QTest::newRow("línea") << 0 << 23;
        QTest::newRow("barras") << 1 << 12;
        QTest::newRow("línea rápida") << 2 << 12;
        QTest::newRow("área") << 3 << 23;
        QTest::newRow("barras horizontales") << 4 << 12;
        QTest::newRow("puntos") << 5 << 12;
    }
    void escalonado()
    {
        QFETCH(int, tipo);
        QFETCH(int, puntos);
        QChart g;
        const QList<QAbstractSeries *> s = Dibujar(g, TipoGrafico(tipo), series(), true);
        QCOMPARE(valores(s[0]).size(), puntos);
        QCOMPARE(DibujaEscalonado(TipoGrafico(tipo)), puntos == 23);
        if (puntos == 23) {
            // March (10) holds across to April before falling to 0.
            QCOMPARE(valores(s[0]).mid(4, 3), (QList<double>{10, 10, 0}));
            auto *linea = qobject_cast<QAreaSeries *>(s[0]) ? qobject_cast<QAreaSeries *>(s[0])->upperSeries()
                                                             : qobject_cast<QXYSeries *>(s[0]);
            for (int k = 0; k < linea->count(); ++k) {
                const QHash<QXYSeries::PointConfiguration, QVariant> c = linea->pointConfiguration(k);
                QCOMPARE(c.value(QXYSeries::PointConfiguration::LabelVisibility, true).toBool(), k % 2 == 0);
            }
        }
    }

    // The printed chart's points: a circle and a cross, each in its colour on a clear ground.
    void marcadores()
    {
        const QColor azul(0, 0, 160);
        const QImage circulo = Marcador(FormaPunto::Circulo, azul, 13);
        const QImage aspa = Marcador(FormaPunto::Aspa, azul, 13);
        QCOMPARE(circulo.size(), QSize(13, 13));
        QCOMPARE(circulo.pixelColor(6, 6), azul);   // a filled circle
        QCOMPARE(aspa.pixelColor(0, 6).alpha(), 0);  // the cross leaves the sides' middles clear
        QCOMPARE(aspa.pixelColor(6, 6).rgb(), azul.rgb());
        QCOMPARE(circulo.pixelColor(0, 0).alpha(), 0);
    }
};

QTEST_MAIN(tst_GraficoAcumulados)
#include "tst_graficoacumulados.moc"
