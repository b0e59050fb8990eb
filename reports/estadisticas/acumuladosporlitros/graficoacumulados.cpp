/*
 * Turns lists of (month, value) points into Qt Charts series on a given chart, and paints a look
 * of depth behind them. Dibujar empties the chart, builds the two axes, then makes one series per
 * entry, going through serieBarras or serieXY according to the kind. VistaGrafico holds such a
 * chart and repaints its background, reading back from the chart the series, colours and bar
 * rectangles that Dibujar left there. The two halves therefore share only the chart itself. After
 * a chart is swapped, ajustar has to run so that margins, depth and zoom fit the new one.
 */
#include "reports/estadisticas/acumuladosporlitros/graficoacumulados.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QHorizontalBarSeries>
#include <QLegend>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QResizeEvent>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace graficoacumulados {

namespace {

const char *const kPropiedadTipo = "tipoGrafico";
constexpr int kMeses = 12;

// Marks a point added by a step: neither its marker nor its value shows.
void ocultarPunto(QXYSeries &s, int i)
{
    // A point's own configuration overrides what the series sets for all its points, so these two
    // stay hidden even when marcasXY turns labels and markers on.
    s.setPointConfiguration(i, QXYSeries::PointConfiguration::LabelVisibility, false);
    s.setPointConfiguration(i, QXYSeries::PointConfiguration::Visibility, false);
}

// The line through a series' points, as its kind and the step draw it.
void llenarLinea(QXYSeries &s, const Serie &serie, bool escalonado)
{
    if (!escalonado) {
        s.append(serie.puntos);
        return;
    }
    // Twelve months become 23 points: the real ones sit at even indexes and the 11 corners at odd
    // ones, which is why the loop starts at 1 and goes by 2.
    s.append(PuntosEscalonados(serie.puntos));
    for (int i = 1; i < s.count(); i += 2)
        ocultarPunto(s, i);
}

// Sets up value labels and the optional marker picture for line and point series. The label holds
// only the y value, and clipping is off so that a label at the plot's edge is drawn whole.
void marcasXY(QXYSeries &s, const Serie &serie)
{
    s.setPointLabelsVisible(serie.marcas);
    s.setPointLabelsFormat(QStringLiteral("@yPoint"));
    s.setPointLabelsClipping(false);
    // A marker picture also switches the points on, and its width becomes the marker size so that
    // the picture keeps its own scale.
    if (!serie.marcador.isNull()) {
        s.setPointsVisible(true);
        s.setLightMarker(serie.marcador);
        s.setMarkerSize(serie.marcador.width());
    }
}

QAbstractSeries *serieXY(TipoGrafico tipo, const Serie &serie, bool escalonado)
{
    // The step is dropped here for kinds it does not apply to, so callers can pass the check box
    // state whatever the kind.
    const bool escalon = escalonado && DibujaEscalonado(tipo);
    switch (tipo) {
    case TipoGrafico::Puntos: {
        auto *s = new QScatterSeries;
        s->setMarkerShape(QScatterSeries::MarkerShapeCircle);
        s->setMarkerSize(9);
        s->setColor(serie.color);
        s->setBorderColor(serie.color.darker());
        s->append(serie.puntos);
        marcasXY(*s, serie);
        return s;
    }
    case TipoGrafico::Area: {
        auto *borde = new QLineSeries;
        llenarLinea(*borde, serie, escalon);
        // With only an upper series given, the area is filled down to the x axis. The border may
        // already contain the corner points of the steps.
        auto *s = new QAreaSeries(borde);
        s->setColor(serie.color);
        s->setBorderColor(serie.color.darker());
        s->setPointLabelsVisible(serie.marcas);
        s->setPointLabelsFormat(QStringLiteral("@yPoint"));
        s->setPointLabelsClipping(false);
        return s;
    }
    default: {
        auto *s = new QLineSeries;
        QPen lapiz(serie.color);
        lapiz.setWidth(2);
        s->setPen(lapiz);
        llenarLinea(*s, serie, escalon);
        // The line shows its points; the fast line is the bare line.
        s->setPointsVisible(tipo == TipoGrafico::Linea);
        // This comes after setPointsVisible so that a series with a marker picture shows its
        // points even as a fast line.
        marcasXY(*s, serie);
        return s;
    }
    }
}

// Builds a bar series holding a single bar set. The set carries the title because the legend of a
// bar chart names sets, not series.
QAbstractSeries *serieBarras(TipoGrafico tipo, const Serie &serie)
{
    QAbstractBarSeries *s = tipo == TipoGrafico::BarrasHorizontales ? static_cast<QAbstractBarSeries *>(new QHorizontalBarSeries)
                                                                    : new QBarSeries;
    auto *barras = new QBarSet(serie.titulo);
    barras->setColor(serie.color);
    barras->setBorderColor(serie.color.darker());
    // The library writes bar values in white, unseen beside the bar on the chart's white.
    barras->setLabelColor(Qt::black);
    // Bars are placed by position, so there must be one value per month category. Months without a
    // point stay at 0, a point of month 3 goes to index 2, months outside 1 to 12 are skipped, and
    // a repeated month keeps its last value.
    QList<qreal> valores(kMeses, 0.0);
    for (const QPointF &p : serie.puntos) {
        const int mes = qRound(p.x());
        if (mes >= 1 && mes <= kMeses)
            valores[mes - 1] = p.y();
    }
    barras->append(valores);
    s->append(barras);
    s->setLabelsVisible(serie.marcas);
    s->setLabelsFormat(QStringLiteral("@value"));
    s->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    return s;
}

} // namespace

// For (1,10) and (2,30) the result is (1,10), (2,10), (2,30). A list of n points gives 2n-1, since
// the last one has no step after it, and an empty list stays empty.
QList<QPointF> PuntosEscalonados(const QList<QPointF> &puntos)
{
    QList<QPointF> p;
    for (qsizetype i = 0; i < puntos.size(); ++i) {
        p.append(puntos[i]);
        if (i + 1 < puntos.size())
            p.append(QPointF(puntos[i + 1].x(), puntos[i].y()));
    }
    return p;
}

bool DibujaEscalonado(TipoGrafico tipo)
{
    return tipo == TipoGrafico::Linea || tipo == TipoGrafico::Area;
}

QList<QAbstractSeries *> Dibujar(QChart &grafico, TipoGrafico tipo, const QList<Serie> &series, bool escalonado)
{
    // Removing the series deletes them, so pointers returned by an earlier call on this chart are
    // dead from here on.
    grafico.removeAllSeries();
    for (QAbstractAxis *eje : grafico.axes()) {
        // removeAxis hands ownership back to the caller, hence the delete. The loop runs over the
        // copy of the list that axes() returned, so removing while iterating is fine.
        grafico.removeAxis(eje);
        delete eje;
    }
    grafico.setLocalizeNumbers(true);
    grafico.setLocale(QLocale());
    grafico.legend()->setVisible(true);
    grafico.legend()->setAlignment(Qt::AlignBottom);

    const bool barras = tipo == TipoGrafico::Barras || tipo == TipoGrafico::BarrasHorizontales;
    const bool horizontal = tipo == TipoGrafico::BarrasHorizontales;
    QAbstractAxis *meses = nullptr;
    if (barras) {
        auto *categorias = new QBarCategoryAxis;
        for (int m = 1; m <= kMeses; ++m)
            categorias->append(QString::number(m));
        meses = categorias;
    } else {
        auto *eje = new QValueAxis;
        eje->setRange(1, kMeses);
        // Twelve ticks over 1 to 12 leave eleven intervals of exactly one month, so that each
        // label is a whole month number.
        eje->setTickCount(kMeses);
        eje->setLabelFormat(QStringLiteral("%.0f"));
        meses = eje;
    }
    meses->setTitleText(QStringLiteral("Meses"));
    // From 0, or the lowest value below it, to a tenth above the highest, so that the marks fit.
    double menor = 0, mayor = 0;
    // Hidden series count too, so the scale does not change when a series is shown or hidden
    // later.
    for (const Serie &s : series)
        for (const QPointF &p : s.puntos) {
            menor = std::min(menor, p.y());
            mayor = std::max(mayor, p.y());
        }
    auto *valores = new QValueAxis;
    // Values from -50 to 200 ask for -55 to 220. When no value is above 0 the top is 1, which
    // keeps the range from being empty. applyNiceNumbers then adjusts the limits and ticks to
    // round figures.
    valores->setRange(menor < 0 ? menor * 1.1 : 0, mayor > 0 ? mayor * 1.1 : 1);
    valores->applyNiceNumbers();
    grafico.addAxis(meses, horizontal ? Qt::AlignLeft : Qt::AlignBottom);
    grafico.addAxis(valores, horizontal ? Qt::AlignBottom : Qt::AlignLeft);

    QList<QAbstractSeries *> nuevas;
    for (const Serie &serie : series) {
        QAbstractSeries *s = barras ? serieBarras(tipo, serie) : serieXY(tipo, serie, escalonado);
        s->setName(serie.titulo);
        s->setProperty(kPropiedadTipo, int(tipo));
        // The series must be in the chart before it is attached, and both axes were added above
        // for the same reason: attachAxis only works between members of the same chart.
        grafico.addSeries(s);
        s->attachAxis(meses);
        s->attachAxis(valores);
        s->setVisible(serie.visible);
        nuevas.append(s);
    }
    return nuevas;
}

// Reads the number Dibujar stored as a property. A series without that property reads as 0, which
// is Linea.
TipoGrafico TipoDeSerie(const QAbstractSeries &serie)
{
    return TipoGrafico(serie.property(kPropiedadTipo).toInt());
}

QImage Marcador(FormaPunto forma, const QColor &color, int lado)
{
    QImage imagen(lado, lado, QImage::Format_ARGB32_Premultiplied);
    imagen.fill(Qt::transparent);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    // The stroke is an eighth of the side, at least 1 pixel. With a side of 16 it is 2 wide and
    // the box runs from 2 to 14, so the outline stays inside the picture.
    const double borde = std::max(1.0, lado / 8.0);
    p.setPen(QPen(color, borde));
    const QRectF caja = QRectF(imagen.rect()).adjusted(borde, borde, -borde, -borde);
    if (forma == FormaPunto::Circulo) {
        p.setBrush(color);
        p.drawEllipse(caja);
    } else {
        p.drawLine(caja.topLeft(), caja.bottomRight());
        p.drawLine(caja.topRight(), caja.bottomLeft());
    }
    return imagen;
}

// --- The chart in depth -----------------------------------------------------------------------

namespace {

// The four corners of the face a segment sweeps going `v` deep.
QPolygonF cara(QPointF a, QPointF b, QPointF v)
{
    return QPolygonF({a, b, b + v, a + v});
}

QColor colorSerie(const QAbstractSeries &s)
{
    // Only the first set is looked at, which is enough because serieBarras puts one set in each
    // series.
    if (const auto *barras = qobject_cast<const QAbstractBarSeries *>(&s))
        return barras->barSets().isEmpty() ? QColor(Qt::gray) : barras->barSets().first()->color();
    if (const auto *area = qobject_cast<const QAreaSeries *>(&s))
        return area->color();
    if (const auto *xy = qobject_cast<const QXYSeries *>(&s))
        return xy->color();
    return Qt::gray;
}

// The points of a line, area or point series, in scene coordinates.
QList<QPointF> puntosEnEscena(QChart &grafico, QAbstractSeries &s)
{
    QList<QPointF> r;
    QXYSeries *xy = qobject_cast<QXYSeries *>(&s);
    // An area has no points of its own, so its upper border is used. The mapping still goes
    // through the area, the series attached to the axes. Corner points of steps are included, so
    // the ribbon follows the steps.
    if (auto *area = qobject_cast<QAreaSeries *>(&s))
        xy = area->upperSeries();
    if (!xy)
        return r;
    for (const QPointF &p : xy->points())
        r.append(grafico.mapToScene(grafico.mapToPosition(p, &s)));
    return r;
}

} // namespace

VistaGrafico::VistaGrafico(QChart *grafico, QWidget *padre) : QChartView(grafico, padre)
{
    setTransformationAnchor(QGraphicsView::AnchorViewCenter);
    setResizeAnchor(QGraphicsView::AnchorViewCenter);
    ajustar();
}

void VistaGrafico::setProfundidad(int porcentaje)
{
    m_profundidad = std::clamp(porcentaje, 0, 100);
    ajustar();
}

QPointF VistaGrafico::fondo() const
{
    const QChart *g = chart();
    if (!g || m_profundidad <= 0)
        return {};
    // Measured on the chart's whole size, which the depth's own room does not change.
    const double lado = std::min(g->size().width(), g->size().height());
    // A chart of 800 by 400 at 20 per cent gives 400 * 0.2 * 0.5 = 40, so the offset is (40, -40).
    // Its two components are equal in size, which drawBackground counts on for the discs.
    const double d = lado * m_profundidad / 100.0 * 0.5;
    return QPointF(d, -d);
}

void VistaGrafico::ajustar()
{
    QChart *g = chart();
    if (!g)
        return;
    // The margins are remembered once per chart, before any room is added. Reading them again on
    // later calls would add the depth's room on top of itself at each resize.
    if (g != m_ajustado) {
        m_ajustado = g;
        m_margenes = g->margins();
    }
    // The chart draws no background of its own: the box and the depth are painted under it.
    g->setBackgroundVisible(false);
    g->setPlotAreaBackgroundVisible(false);
    // Room for the back wall over and right of the plot.
    const QPointF v = fondo();
    g->setMargins(m_margenes + QMargins(0, int(std::ceil(-v.y())), int(std::ceil(v.x())), 0));
    aplicarZoom();
    viewport()->update();
}

void VistaGrafico::setZoom(int porcentaje)
{
    // At least 1 per cent, because a scale of 0 would leave a transform that cannot be inverted.
    m_zoom = std::max(1, porcentaje);
    aplicarZoom();
}

void VistaGrafico::aplicarZoom()
{
    // setTransform replaces the earlier scale instead of multiplying it, so repeated calls do not
    // accumulate.
    setTransform(QTransform::fromScale(m_zoom / 100.0, m_zoom / 100.0));
    if (chart())
        centerOn(chart()->mapToScene(chart()->rect().center()));
}

void VistaGrafico::resizeEvent(QResizeEvent *event)
{
    // The base class first fits the chart to the new view size. The depth is a share of that size,
    // so it is worked out afterwards.
    QChartView::resizeEvent(event);
    ajustar();
}

void VistaGrafico::drawBackground(QPainter *p, const QRectF &rect)
{
    p->fillRect(rect, Qt::white);
    QChart *g = chart();
    const QPointF v = fondo();
    if (!g || v.isNull())
        return;
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRectF plot = g->mapRectToScene(g->plotArea());
    // The box: back wall, floor and left wall.
    const QColor pared(0xF4, 0xF4, 0xF4), suelo(0xDC, 0xDC, 0xDC), borde(0xA0, 0xA0, 0xA0);
    p->setPen(QPen(borde, 1));
    p->setBrush(pared);
    p->drawRect(plot.translated(v));
    p->setBrush(suelo);
    p->drawPolygon(cara(plot.bottomLeft(), plot.bottomRight(), v));
    p->drawPolygon(cara(plot.topLeft(), plot.bottomLeft(), v));

    // Each shown series takes its share of the depth, the first at the front.
    QList<QAbstractSeries *> shown;
    for (QAbstractSeries *s : g->series())
        if (s->isVisible())
            shown.append(s);
    if (shown.isEmpty()) {
        p->restore();
        return;
    }
    // With an offset of (40, -40) and two visible series, each one's faces go (20, -20) behind its
    // flat drawing.
    const QPointF paso = v / double(shown.size());
    // The blocks of the bars: the chart's own bar rectangles, told by their colour, outside the legend.
    QList<QGraphicsItem *> barras;
    for (QGraphicsItem *i : g->childItems())
        barras.append(i);
    // Walks the whole item tree in breadth while the list grows. It goes by index because
    // appending can move the list's storage and would invalidate iterators.
    for (qsizetype k = 0; k < barras.size(); ++k)
        for (QGraphicsItem *hijo : barras[k]->childItems())
            barras.append(hijo);
    // Painted from the last series to the first, so the first one's faces cover those of the
    // others where they meet.
    for (qsizetype orden = shown.size() - 1; orden >= 0; --orden) {
        QAbstractSeries *s = shown[orden];
        const QColor color = colorSerie(*s);
        const QColor claro = color.lighter(130), oscuro = color.darker(150);
        p->setPen(QPen(color.darker(200), 1));
        if (qobject_cast<QAbstractBarSeries *>(s)) {
            for (QGraphicsItem *i : std::as_const(barras)) {
                auto *r = dynamic_cast<QGraphicsRectItem *>(i);
                // A rectangle belongs to a series only by its brush colour, so bar series need
                // distinct colours for their blocks to be told apart. Legend markers are
                // rectangles of the same colour and have to be left out.
                if (!r || !r->isVisible() || r->brush().color() != color || g->legend()->isAncestorOf(r))
                    continue;
                const QRectF b = r->mapRectToScene(r->rect());
                if (b.width() <= 0 || b.height() <= 0)
                    continue;
                p->setBrush(claro);
                p->drawPolygon(cara(b.topLeft(), b.topRight(), paso));
                p->setBrush(oscuro);
                p->drawPolygon(cara(b.topRight(), b.bottomRight(), paso));
            }
            continue;
        }
        const QList<QPointF> puntos = puntosEnEscena(*g, *s);
        if (qobject_cast<QScatterSeries *>(s)) {
            p->setBrush(oscuro);
            const double radio = static_cast<QScatterSeries *>(s)->markerSize() / 2.0;
            for (const QPointF &q : puntos) {
                p->drawEllipse(q + paso, radio, radio);
                // The depth runs along the up-right diagonal, so the disc is widest across the
                // other one. The points at 0.7 of the radius, about the cosine of 45 degrees, lie
                // on its rim there, and the face joins the front and back discs edge to edge.
                p->drawPolygon(cara(q + QPointF(-radio * 0.7, -radio * 0.7), q + QPointF(radio * 0.7, radio * 0.7), paso));
            }
            continue;
        }
        // A ribbon along the line (an area's top), and an area's right side down to the floor.
        p->setBrush(oscuro);
        for (qsizetype k = 0; k + 1 < puntos.size(); ++k)
            p->drawPolygon(cara(puntos[k], puntos[k + 1], paso));
        if (qobject_cast<QAreaSeries *>(s) && !puntos.isEmpty()) {
            const QPointF ultimo = puntos.last();
            p->drawPolygon(cara(ultimo, QPointF(ultimo.x(), plot.bottom()), paso));
        }
    }
    p->restore();
}

} // namespace graficoacumulados
