#include "platform/dataset/field.h"
#include "platform/dataset/memorydata.h"
#include "platform/report/render/preparedpages.h"
#include "platform/text/formatsettings.h"
#include "reports/estadisticas/rankingventas/tformqracumuladosaniografico.h"
#include "tests/reports/estadisticas/estadisticasarticulos/paginasestadisticas.h"

#include <QChart>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QPieSeries>
#include <QPieSlice>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// The measures a line prints after the name, in the report's column order.
const char *const kColumnas[] = {"RANKING_ANUAL", "VENTABRUTA",  "VENTANETA", "DESCUENTOLINEAS", "DESCUENTOPP",
                                 "COSTEVENTA",    "COMISIONES",  "GASTOS",    "IMPORTEIVA",      "PORTES"};

// A yearly row: the name and the ten printed measures, in column order.
struct Fila
{
    const char *nombre;
    double medidas[10];
};

// The yearly table's fields the report reads (the others do not matter to it), holding `filas`.
std::unique_ptr<data::MemoryData> tabla(const QList<Fila> &filas)
{
    auto t = std::make_unique<data::MemoryData>();
    t->setObjectName(QStringLiteral("RxEstadisticasClientesAnio"));
    t->addField(QStringLiteral("NOMBRECLIENTE"), data::FieldType::String, 50);
    for (const char *c : kColumnas)
        t->addField(QLatin1String(c), data::FieldType::Float);
    t->addField(QStringLiteral("ANIO"), data::FieldType::Integer);
    t->open();
    for (const Fila &f : filas) {
        t->append();
        t->fieldByName(QStringLiteral("NOMBRECLIENTE"))->setAsString(QString::fromUtf8(f.nombre));
        for (int i = 0; i < 10; ++i)
            t->fieldByName(QLatin1String(kColumnas[i]))->setAsFloat(f.medidas[i]);
        t->fieldByName(QStringLiteral("ANIO"))->setAsInteger(2023);
        t->post();
    }
    t->first();
    return t;
}

// The printed lines of the report's pages.
QList<QStringList> lineas(TFormQRAcumuladosAnioGrafico &informe)
{
    QString error;
    if (!informe.Preparar(&error))
        qFatal("%s", qPrintable(error));
    return LineasPaginas(*informe.Motor().pages());
}

bool contiene(const QList<QStringList> &l, const QString &texto)
{
    for (const QStringList &linea : l)
        if (linea.contains(texto))
            return true;
    return false;
}

QStringList lineaQueEmpieza(const QList<QStringList> &l, const QString &primero)
{
    for (const QStringList &linea : l)
        if (!linea.isEmpty() && linea.first() == primero)
            return linea;
    return {};
}

} // namespace

Q_DECLARE_METATYPE(QList<Fila>)

namespace {

// The texts drawn in a scene with the rectangles they cover.
QList<std::pair<QString, QRectF>> textos(const QGraphicsScene &escena)
{
    QList<std::pair<QString, QRectF>> t;
    for (QGraphicsItem *i : escena.items()) {
        QString texto;
        if (auto *rico = qgraphicsitem_cast<QGraphicsTextItem *>(i))
            texto = rico->toPlainText();
        else if (auto *simple = qgraphicsitem_cast<QGraphicsSimpleTextItem *>(i))
            texto = simple->text();
        if (i->isVisible() && !texto.trimmed().isEmpty())
            t.append({texto, i->sceneBoundingRect()});
    }
    return t;
}

} // namespace

// The yearly ranking's chart report on tables of its own: the title, the column titles, a line
// per row in the table's order, the nine sums formatted with at most two decimals, an empty
// table, and the pie: a slice per row in ascending order with its share, drawn into the picture
// the band after the sums prints, every slice's mark readable beside it.
class tst_TFormQRAcumuladosAnioGrafico : public QObject
{
    Q_OBJECT

private slots:
    // The program's own number format (a plain shell's locale names none).
    void initTestCase() { text::applyRegionalSettings(QLocale::c()); }

    void sumas_data()
    {
        QTest::addColumn<QList<Fila>>("filas");
        QTest::addColumn<QStringList>("totales");  // Bruto ... Portes
        QTest::newRow("decimales y enteros")
            << QList<Fila>{{"Bar Muñoz", {60, 1000, 700, 0.25, 10, 1234.567, 1, 0, 100, 3}},
                           {"Otros", {40, 234.5, 300, 0.5, 20.1, 0, 2, 0, 21.25, 4.004}}}
            << QStringList{"1.234,5", "1.000", "0,75", "30,1", "1.234,57", "3", "0", "121,25", "7"};
        QTest::newRow("negativos y millones")
            << QList<Fila>{{"Año Nuevo", {100, -50.5, 2000000, 0, 0, 0, 0, 1.5, 0, 0}}}
            << QStringList{"-50,5", "2.000.000", "0", "0", "0", "0", "1,5", "0", "0"};
    }
    void sumas()
    {
        QFETCH(QList<Fila>, filas);
        QFETCH(QStringList, totales);
        auto t = tabla(filas);
        TFormQRAcumuladosAnioGrafico informe(*t);
        informe.QRLabelTitulo = QStringLiteral("Ranking de Ventas del Año 2023");
        informe.QRLabelTituloGrafico = QStringLiteral("Gráfico del Ranking de Ventas del Año 2023");
        informe.QRLabelUsuario = QStringLiteral("Usuario DEMO");
        const QList<QStringList> l = lineas(informe);
        QCOMPARE(informe.Motor().layout().page.orientation, report::Orientation::Landscape);
        QVERIFY(contiene(l, QStringLiteral("Ranking de Ventas del Año 2023")));
        QVERIFY(contiene(l, QStringLiteral("Usuario DEMO")));
        QCOMPARE(lineaQueEmpieza(l, "Cliente"), (QStringList{"Cliente", "Rank", "Bruto", "Neto", "Dto. Lineas",
                                                             "Dto. PP", "Coste", "Comisión", "Gastos", "IVA", "Portes"}));
        // One line per row, in the table's order, after the titles.
        QStringList nombres;
        for (const QStringList &linea : l)
            for (const Fila &f : filas)
                if (linea.first() == QString::fromUtf8(f.nombre)) {
                    nombres << linea.first();
                    QCOMPARE(linea.size(), 11);
                }
        QStringList esperados;
        for (const Fila &f : filas)
            esperados << QString::fromUtf8(f.nombre);
        QCOMPARE(nombres, esperados);
        QCOMPARE(lineaQueEmpieza(l, "TOTALES"), QStringList{"TOTALES"} + totales);
        QVERIFY(contiene(l, QStringLiteral("Gráfico del Ranking de Ventas del Año 2023")));
    }

    void vacia()
    {
        auto t = tabla({});
        TFormQRAcumuladosAnioGrafico informe(*t);
        informe.QRLabelTitulo = QStringLiteral("Ranking de Ventas del Año 2021");
        const QList<QStringList> l = lineas(informe);
        QCOMPARE(informe.Motor().pages()->pageCount(), 1);
        QVERIFY(!lineaQueEmpieza(l, "Cliente").isEmpty());
        QVERIFY(contiene(l, QStringLiteral("Ranking de Ventas del Año 2021")));
        QCOMPARE(lineaQueEmpieza(l, "TOTALES"), QStringList{"TOTALES"} + QStringList(9, QStringLiteral("0")));
        const std::unique_ptr<QChart> grafico = informe.CrearGrafico();
        QCOMPARE(qobject_cast<QPieSeries *>(grafico->series().first())->count(), 0);
    }

    // The marks of the printed pie: every slice keeps its own, its customer's name (cut short
    // with "…" only when it would not fit beside the pie) and its share, inside the picture and
    // clear of every other mark, also where many thin slices lie side by side.
    void marcas_data()
    {
        QTest::addColumn<QStringList>("nombres");
        QTest::addColumn<QList<double>>("netas");
        QTest::addColumn<bool>("enteros");  // every name fits whole
        QStringList nombres;
        QList<double> netas;
        for (int i = 1; i <= 30; ++i) {
            nombres << QStringLiteral("Cliente de muestra %1, S.L.").arg(i);
            netas << 3000.0 / i;
        }
        QTest::newRow("treinta finas y Otros")
            << nombres + QStringList{"Otros"} << netas + QList<double>{60000} << true;
        QTest::newRow("treinta a partes iguales") << nombres << QList<double>(30, 10) << false;
        QTest::newRow("sin ventas") << QStringList{"Uno", "Dos", "Tres", "Cuatro", "Cinco"}
                                    << QList<double>{0, 0, 0, 100, 0} << true;
        const QString largo = QStringLiteral("Distribuciones y Representaciones del Noroeste %1");
        QTest::newRow("nombres largos") << QStringList{largo.arg(1), largo.arg(2), largo.arg(3), largo.arg(4)}
                                        << QList<double>{10, 20, 30, 40} << false;
    }
    void marcas()
    {
        QFETCH(QStringList, nombres);
        QFETCH(QList<double>, netas);
        QFETCH(bool, enteros);
        QList<QByteArray> guardados;
        QList<Fila> filas;
        for (int i = 0; i < nombres.size(); ++i) {
            guardados << nombres[i].toUtf8();
            filas.append({guardados.last().constData(), {0, 0, netas[i], 0, 0, 0, 0, 0, 0, 0}});
        }
        auto t = tabla(filas);
        TFormQRAcumuladosAnioGrafico informe(*t);
        QString error;
        QVERIFY2(informe.Preparar(&error), qPrintable(error));
        const QSize pixeles = informe.GraficoImpreso().size();
        const std::unique_ptr<QGraphicsScene> escena = informe.EscenaGrafico(pixeles);
        QList<std::pair<QString, QRectF>> marcas = textos(*escena);
        QCOMPARE(marcas.size(), nombres.size());
        for (qsizetype i = 0; i < marcas.size(); ++i) {
            QVERIFY2(QRectF(QPointF(0, 0), QSizeF(pixeles)).contains(marcas[i].second), qPrintable(marcas[i].first));
            for (qsizetype j = i + 1; j < marcas.size(); ++j)
                QVERIFY2(!marcas[i].second.intersects(marcas[j].second),
                         qPrintable(marcas[i].first + QStringLiteral(" / ") + marcas[j].first));
        }
        // Each slice's mark: its name, whole or cut short, then its share.
        const std::unique_ptr<QChart> grafico = informe.CrearGrafico();
        const QList<TFormQRAcumuladosAnioGrafico::Porcion> porciones = informe.Porciones();
        const QList<QPieSlice *> slices = qobject_cast<QPieSeries *>(grafico->series().first())->slices();
        for (qsizetype i = 0; i < slices.size(); ++i) {
            const QString &nombre = porciones[i].etiqueta;
            const QString cuota = slices[i]->label().mid(nombre.size());
            const auto marca = std::find_if(marcas.cbegin(), marcas.cend(), [&](const auto &m) {
                if (!m.first.endsWith(cuota))
                    return false;
                const QString escrito = m.first.chopped(cuota.size());
                return escrito == nombre
                       || (!enteros && escrito.endsWith(u'…') && escrito.size() > 4
                           && nombre.startsWith(escrito.chopped(1)));
            });
            QVERIFY2(marca != marcas.cend(), qPrintable(slices[i]->label()));
            marcas.erase(marca);
        }
    }

    // The pie: a slice per row ("Otros" one of them), ascending by net sales, labelled with the
    // name and its share; the picture it is drawn into is the one the page prints.
    void grafico()
    {
        auto t = tabla({{"Grande", {50, 0, 500, 0, 0, 0, 0, 0, 0, 0}},
                        {"Pequeño", {10, 0, 100, 0, 0, 0, 0, 0, 0, 0}},
                        {"Mediano", {30, 0, 300, 0, 0, 0, 0, 0, 0, 0}},
                        {"Otros", {10, 0, 100, 0, 0, 0, 0, 0, 0, 0}}});
        t->last();
        TFormQRAcumuladosAnioGrafico informe(*t);
        const std::unique_ptr<QChart> grafico = informe.CrearGrafico();
        QCOMPARE(grafico->series().size(), 1);
        auto *serie = qobject_cast<QPieSeries *>(grafico->series().first());
        QVERIFY(serie);
        QCOMPARE(serie->name(), QStringLiteral("Ranking de Ventas Anual"));
        QVERIFY(!grafico->legend()->isVisible());
        QStringList etiquetas;
        QList<double> valores;
        for (QPieSlice *p : serie->slices()) {
            etiquetas << p->label();
            valores << p->value();
            QVERIFY(p->isLabelVisible());
        }
        QCOMPARE(etiquetas, (QStringList{"Pequeño 10 %", "Otros 10 %", "Mediano 30 %", "Grande 50 %"}));
        QCOMPARE(valores, (QList<double>{100, 100, 300, 500}));
        // Reading the slices leaves the table where it was.
        QVERIFY(t->eof() || t->fieldByName(QStringLiteral("NOMBRECLIENTE"))->asString() == QLatin1String("Otros"));

        QString error;
        QVERIFY2(informe.Preparar(&error), qPrintable(error));
        QCOMPARE(ImagenesPaginas(*informe.Motor().pages()), QList<QImage>{informe.GraficoImpreso()});
        // The pie is drawn: the picture is not blank.
        const QImage &imagen = informe.GraficoImpreso();
        QVERIFY(!imagen.isNull());
        QSet<QRgb> colores;
        for (int y = 0; y < imagen.height(); y += 7)
            for (int x = 0; x < imagen.width(); x += 7)
                colores.insert(imagen.pixel(x, y));
        QVERIFY(colores.size() > 4);
    }
};

QTEST_MAIN(tst_TFormQRAcumuladosAnioGrafico)
#include "tst_tformqracumuladosaniografico.moc"
