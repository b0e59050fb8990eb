#include "reports/estadisticas/rankingventas/tformqracumuladosaniografico.h"

#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"
#include "platform/report/render/renderer.h"
#include "platform/text/numberformat.h"
#include "reports/comun/disenoencodigo.h"

#include <QChart>
#include <QFont>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QPainter>
#include <QPainterPath>
#include <QPieSeries>
#include <QPieSlice>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

const char *const kTabla = "RxEstadisticasClientesAnio";
// Every sum prints with thousands separators and at most two decimals.
const char16_t kMascaraSuma[] = u"#,##0.##";

// The printed columns after the customer's name: field, title, and whether the summary adds it.
struct Columna
{
    const char *campo;
    const char *titulo;
    bool suma;
};
const Columna kColumnas[] = {
    {"RANKING_ANUAL", "Rank", false},         {"VENTABRUTA", "Bruto", true},
    {"VENTANETA", "Neto", true},              {"DESCUENTOLINEAS", "Dto. Lineas", true},
    {"DESCUENTOPP", "Dto. PP", true},         {"COSTEVENTA", "Coste", true},
    {"COMISIONES", "Comisión", true},         {"GASTOS", "Gastos", true},
    {"IMPORTEIVA", "IVA", true},              {"PORTES", "Portes", true},
};

// Millimetres of the landscape page inside its margins, the name's column and the others.
constexpr double kAncho = 277, kAnchoNombre = 68, kPrimeraColumna = 70, kPaso = 20.7, kAnchoColumna = 20;
// The chart in its band.
const QRectF kRectGrafico(38.5, 12, 200, 100);

QRectF columna(int i, double y)
{
    return {kPrimeraColumna + i * kPaso, y, kAnchoColumna, 5};
}

// The marks beside the pie, in pixels of the picture: from the pie's edge to the bend of a mark's
// line, from the pie's side to the column of marks, the room kept free at the picture's sides,
// and the smallest letter the marks are shrunk to when a column holds many.
constexpr double kCodo = 14, kTramo = 24, kOrilla = 4;
constexpr int kLetraMinima = 12;

// A slice's mark: where its line leaves the pie, where it bends, and the height it is written at.
struct Marca
{
    QPieSlice *porcion;
    QPointF borde, codo;
    double y;
};

// Spreads the heights of a column of marks (ascending) `alto` apart inside [arriba, abajo],
// moving each as little as its neighbours allow.
void repartir(QList<Marca> &columna, double alto, double arriba, double abajo)
{
    for (qsizetype i = 0; i < columna.size(); ++i)
        columna[i].y = std::max(columna[i].y, i == 0 ? arriba : columna[i - 1].y + alto);
    if (columna.isEmpty() || columna.last().y <= abajo)
        return;
    columna.last().y = abajo;
    for (qsizetype i = columna.size() - 2; i >= 0; --i)
        columna[i].y = std::min(columna[i].y, columna[i + 1].y - alto);
}

// The chart library hangs each slice's mark at the end of an arm of fixed length, so the marks of
// thin neighbouring slices (the ranking's tail, the customers without sales) are written over one
// another, and a long name runs out of the picture. The marks are placed here instead, with the
// same texts: in a column on each side of the pie, in the order of their slices, each as near its
// slice's height as the marks above and below it allow, joined to its slice by a line. A name
// wider than its column is cut short with "…" (the share always shows), and the letters shrink
// down to a least size when a column holds more marks than its height takes.
void colocarMarcas(QGraphicsScene &escena, const QChart &grafico, QPieSeries &serie)
{
    const QList<QPieSlice *> porciones = serie.slices();
    if (porciones.isEmpty())
        return;
    const QRectF area = grafico.plotArea();
    const QPointF centro(area.left() + area.width() * serie.horizontalPosition(),
                         area.top() + area.height() * serie.verticalPosition());
    const double radio = std::min(area.width(), area.height()) / 2 * serie.pieSize();
    QList<Marca> derecha, izquierda;
    for (QPieSlice *p : porciones) {
        double medio = p->startAngle() + p->angleSpan() / 2;  // degrees clockwise from twelve o'clock
        if (!std::isfinite(medio))
            medio = serie.pieStartAngle();
        const double angulo = qDegreesToRadians(medio);
        const QPointF sentido(std::sin(angulo), -std::cos(angulo));
        const QPointF codo = centro + sentido * (radio + kCodo);
        (std::fmod(std::fmod(medio, 360) + 360, 360) < 180 ? derecha : izquierda)
            .append({p, centro + sentido * radio, codo, codo.y()});
        p->setLabelVisible(false);
    }
    const auto porAltura = [](const Marca &a, const Marca &b) { return a.y < b.y; };
    std::stable_sort(derecha.begin(), derecha.end(), porAltura);
    std::stable_sort(izquierda.begin(), izquierda.end(), porAltura);

    const QRectF lienzo = escena.sceneRect();
    QFont letra = porciones.first()->labelFont();
    const qsizetype filas = std::max(derecha.size(), izquierda.size());
    const auto altoLinea = [](const QFont &f) {
        QGraphicsSimpleTextItem muestra(QStringLiteral("ÁÑgy"));
        muestra.setFont(f);
        return std::ceil(muestra.boundingRect().height());
    };
    double alto = altoLinea(letra);
    while (filas * alto > lienzo.height() && letra.pixelSize() > kLetraMinima) {
        letra.setPixelSize(letra.pixelSize() - 1);
        alto = altoLinea(letra);
    }
    const QFontMetricsF medidas(letra);
    const double xDerecha = centro.x() + radio + kCodo + kTramo, xIzquierda = centro.x() - radio - kCodo - kTramo;
    for (QList<Marca> *columna : {&derecha, &izquierda}) {
        const bool aLaDerecha = columna == &derecha;
        repartir(*columna, alto, lienzo.top() + alto / 2, lienzo.bottom() - alto / 2);
        const double ancho = aLaDerecha ? lienzo.right() - kOrilla - xDerecha : xIzquierda - lienzo.left() - kOrilla;
        for (const Marca &m : *columna) {
            // The mark is the name, a blank and the share: only the name is cut short.
            const QString marca = m.porcion->label();
            const qsizetype corte = std::max<qsizetype>(0, marca.lastIndexOf(QLatin1Char(' '), marca.size() - 3));
            const QString cuota = marca.mid(corte);
            const QString texto =
                medidas.elidedText(marca.left(corte), Qt::ElideRight, ancho - medidas.horizontalAdvance(cuota)) + cuota;
            auto *rotulo = new QGraphicsSimpleTextItem(texto);
            rotulo->setFont(letra);
            rotulo->setBrush(m.porcion->labelBrush());
            const QRectF caja = rotulo->boundingRect();
            rotulo->setPos(aLaDerecha ? xDerecha : xIzquierda - caja.width(), m.y - caja.height() / 2);
            escena.addItem(rotulo);
            // Out of the slice, across to the pie's side and on to the mark: never over the pie.
            QPainterPath linea(m.borde);
            linea.lineTo(m.codo);
            linea.lineTo(QPointF(centro.x() + (aLaDerecha ? 1 : -1) * (radio + kCodo), m.codo.y()));
            linea.lineTo(QPointF(aLaDerecha ? xDerecha - kOrilla : xIzquierda + kOrilla, m.y));
            escena.addPath(linea, QPen(m.porcion->labelBrush(), 1));
        }
    }
}

} // namespace

TFormQRAcumuladosAnioGrafico::TFormQRAcumuladosAnioGrafico(data::DataSet &tabla, QObject *parent)
    : InformeConGrafico(QStringLiteral("QRDBChart1"), kRectGrafico, tabla, parent)
{
    setObjectName(QStringLiteral("FormQRAcumuladosAnioGrafico"));
    construirDiseno();
}

TFormQRAcumuladosAnioGrafico::~TFormQRAcumuladosAnioGrafico() = default;

void TFormQRAcumuladosAnioGrafico::construirDiseno()
{
    using namespace report;
    using disenoencodigo::Negrita;
    const QString tabla = QLatin1String(kTabla);
    Layout l = disenoencodigo::Diseno(QStringLiteral("QRAcumuladosAnioGrafico"), QStringLiteral("Ranking de Ventas"),
                                      tabla, 8);
    l.page.orientation = Orientation::Landscape;
    l.page.leftMargin = l.page.topMargin = l.page.rightMargin = l.page.bottomMargin = 10;
    l.pageHeaderOnFirstPage = true;
    l.pageFooterOnLastPage = true;

    Band cabecera = Band::make(BandKind::Title, QStringLiteral("Cabecera"), 24);
    cabecera.add(Negrita(ReportItem::label(QStringLiteral("QRLabelTitulo"), {0, 0, kAncho, 8}, QString(),
                                           Alignment::Center),
                         14));
    cabecera.add(ReportItem::label(QStringLiteral("QRLabelUsuario"), {0, 0, 70, 5}, QString()));
    cabecera.add(ReportItem::system(QStringLiteral("QRSysDataFecha"), {kAncho - 40, 0, 40, 5}, SystemDataKind::Date,
                                    QString(), Alignment::Right));
    cabecera.add(Negrita(ReportItem::label(QStringLiteral("QRLabelCliente"), {0, 17, kAnchoNombre, 5},
                                           QStringLiteral("Cliente")),
                         8));
    Band detalle = Band::make(BandKind::Detail, QStringLiteral("Detalle"), 5);
    detalle.add(ReportItem::field(QStringLiteral("QRDBTextNOMBRECLIENTE"), {0, 0, kAnchoNombre, 5}, tabla,
                                  QStringLiteral("NOMBRECLIENTE")));
    Band resumen = Band::make(BandKind::Summary, QStringLiteral("Resumen"), 9);
    resumen.frame.top = true;
    resumen.add(Negrita(ReportItem::label(QStringLiteral("QRLabelTotales"), {0, 2, kAnchoNombre, 5},
                                          QStringLiteral("TOTALES")),
                        8));
    for (int i = 0; i < int(std::size(kColumnas)); ++i) {
        const Columna &c = kColumnas[i];
        const QString campo = QLatin1String(c.campo);
        cabecera.add(Negrita(ReportItem::label(QStringLiteral("QRLabel") + campo, columna(i, 17),
                                               QString::fromUtf8(c.titulo), Alignment::Right),
                             8));
        detalle.add(ReportItem::field(QStringLiteral("QRDBText") + campo, columna(i, 0), tabla, campo, Alignment::Right));
        if (c.suma) {
            // Over the whole report: never reset.
            ReportItem suma = ReportItem::expr(QStringLiteral("QRExprSuma") + campo, columna(i, 2),
                                               QStringLiteral("SUM(%1)").arg(campo),
                                               QString::fromUtf16(kMascaraSuma), Alignment::Right);
            resumen.add(Negrita(suma, 8));
        }
    }
    cabecera.frame.bottom = true;

    Band grafico = GraficoBanda().BandaHija(QStringLiteral("QRChildBand1"), resumen.name, kRectGrafico.bottom() + 4);
    grafico.add(Negrita(ReportItem::label(QStringLiteral("QRLabelTituloGrafico"), {0, 4, kAncho, 7}, QString(),
                                          Alignment::Center),
                        12));

    l.bands = {cabecera, detalle, resumen, grafico};
    Motor().layout() = l;
    Motor().setBandHook(cabecera.name, [this](BandPrintEvent &e) {
        e.setText(QStringLiteral("QRLabelTitulo"), QRLabelTitulo);
        e.setText(QStringLiteral("QRLabelUsuario"), QRLabelUsuario);
    });
    Motor().setBandHook(grafico.name, [this](BandPrintEvent &e) {
        e.setText(QStringLiteral("QRLabelTituloGrafico"), QRLabelTituloGrafico);
        GraficoBanda().Entregar(e);
    });

    OfrecerDatos(tabla);
}

QList<TFormQRAcumuladosAnioGrafico::Porcion> TFormQRAcumuladosAnioGrafico::Porciones() const
{
    QList<Porcion> porciones;
    if (!Tabla().isActive())
        return porciones;
    data::Field *nombre = Tabla().findField(QStringLiteral("NOMBRECLIENTE"));
    data::Field *neta = Tabla().findField(QStringLiteral("VENTANETA"));
    if (!nombre || !neta)
        return porciones;
    const data::Bookmark marca = Tabla().bookmark();
    Tabla().disableControls();
    for (Tabla().first(); !Tabla().eof(); Tabla().next())
        porciones.append({nombre->asString(), neta->isNull() ? 0.0 : neta->asFloat()});
    Tabla().gotoBookmark(marca);
    Tabla().enableControls();
    // The values ascending; equal values keep the table's order.
    std::stable_sort(porciones.begin(), porciones.end(),
                     [](const Porcion &a, const Porcion &b) { return a.valor < b.valor; });
    return porciones;
}

std::unique_ptr<QChart> TFormQRAcumuladosAnioGrafico::CrearGrafico() const
{
    auto grafico = std::make_unique<QChart>();
    grafico->legend()->hide();
    grafico->setAnimationOptions(QChart::NoAnimation);
    grafico->setBackgroundVisible(false);
    auto *serie = new QPieSeries(grafico.get());
    serie->setName(Grafico.tituloSerie);
    // A pie is flat here: the rotation is where the first slice starts.
    serie->setPieStartAngle(Grafico.rotacion);
    serie->setPieEndAngle(Grafico.rotacion + 360);
    const QList<Porcion> porciones = Porciones();
    QFont fuente = grafico->font();
    fuente.setPixelSize(20);  // about 3.4 mm at the resolution the picture is drawn at
    // A slice's size is the magnitude of its sales (a customer whose returns exceed his sales
    // still shows), its mark the share of the magnitudes.
    double total = 0;
    for (const Porcion &p : porciones)
        total += std::abs(p.valor);
    for (const Porcion &p : porciones) {
        const double porcentaje = total > 0 ? std::abs(p.valor) * 100 / total : 0;
        QPieSlice *porcion = serie->append(p.etiqueta + QStringLiteral(" ") + text::formatFloat(u"##0.##", porcentaje)
                                               + QStringLiteral(" %"),
                                           std::abs(p.valor));
        porcion->setLabelVisible(true);
        porcion->setLabelArmLengthFactor(0.08);
        porcion->setLabelFont(fuente);
    }
    grafico->addSeries(serie);
    return grafico;
}

std::unique_ptr<QGraphicsScene> TFormQRAcumuladosAnioGrafico::EscenaGrafico(const QSize &pixeles) const
{
    QChart *grafico = CrearGrafico().release();
    std::unique_ptr<QGraphicsScene> escena = disenoencodigo::EscenaDeGrafico(grafico, pixeles);  // it deletes the chart
    if (!grafico->series().isEmpty())
        colocarMarcas(*escena, *grafico, *static_cast<QPieSeries *>(grafico->series().first()));
    return escena;
}

QImage TFormQRAcumuladosAnioGrafico::DibujarGrafico(const QSize &pixeles) const
{
    return disenoencodigo::DibujarEscena(*EscenaGrafico(pixeles), pixeles);
}

std::unique_ptr<QGraphicsScene> TFormQRAcumuladosAnioGrafico::EscenaImpresa(const QSize &pixeles) const
{
    return EscenaGrafico(pixeles);
}
