#pragma once

#include <QChartView>
#include <QColor>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QString>

QT_BEGIN_NAMESPACE
class QAbstractSeries;
class QChart;
QT_END_NAMESPACE

//! The month chart of one article's purchases, on screen and printed: a few series over the
//! months 1 to 12 drawn in one of six kinds, which the chart's owner can change at any time
//! without losing the series' titles, colours, values, visibility or value marks.
namespace graficoacumulados {

//! The kinds, in the order (and with the numbers) of the window's buttons.
enum class TipoGrafico { Linea = 0, Barras = 1, LineaRapida = 2, Area = 3, BarrasHorizontales = 4, Puntos = 5 };
constexpr int kTiposGrafico = 6;

//! What a series keeps whatever its kind.
struct Serie
{
    QString titulo;
    QColor color;
    //! (month, value), the months in order.
    QList<QPointF> puntos;
    bool visible = true;
    //! The value marks: each point's value written beside it.
    bool marcas = true;
    //! The picture each point is drawn with (the printed chart's circles and crosses); none: the
    //! kind's own.
    QImage marcador;
};

//! The points a stepped line goes through: from each point across, at its height, to the next
//! point's month, and then up or down to it. The points added are the odd ones.
QList<QPointF> PuntosEscalonados(const QList<QPointF> &puntos);
//! The kinds whose drawing a step changes: those that join their points with a line, the line and
//! the area (the fast line is drawn plain; the points join nothing).
bool DibujaEscalonado(TipoGrafico tipo);

//! Replaces every series and axis of `grafico` by one series of `tipo` per entry of `series`, in
//! order, over a bottom axis "Meses" from 1 to 12 and a value axis from 0 (or the lowest value)
//! to a little above the highest, with the legend at the bottom; `escalonado` draws the kinds
//! that join their points in steps. Returns the new series (the chart owns them).
QList<QAbstractSeries *> Dibujar(QChart &grafico, TipoGrafico tipo, const QList<Serie> &series, bool escalonado);

//! The kind of a series `Dibujar` made.
TipoGrafico TipoDeSerie(const QAbstractSeries &serie);

//! A point's picture: a circle, or a diagonal cross, of `color` in a square of `lado` pixels.
enum class FormaPunto { Circulo, Aspa };
QImage Marcador(FormaPunto forma, const QColor &color, int lado);

//! The chart on the screen, drawn in depth: the plot stands in a box whose back wall lies
//! `profundidad` per cent of the plot's smaller side behind it, up and to the right, with its floor
//! and left wall; each shown series takes its share of the depth behind its flat drawing (bars as
//! blocks, lines and areas as ribbons, points as discs). The chart library draws flat, so the
//! depth is painted here, under the chart's own drawing. The zoom shows the whole drawing at a
//! percentage of its size, around its centre.
class VistaGrafico : public QChartView
{
    Q_OBJECT
public:
    explicit VistaGrafico(QChart *grafico, QWidget *padre = nullptr);

    //! "% 3D": the depth as a percentage (0: flat).
    void setProfundidad(int porcentaje);
    int profundidad() const { return m_profundidad; }
    //! The offset of the back wall from the plot, in the chart's pixels (up and to the right).
    QPointF fondo() const;
    //! The drawing's size in per cent (100: as laid out).
    void setZoom(int porcentaje);
    int zoom() const { return m_zoom; }
    //! Lays the chart out again for the depth; call after setting a new chart.
    void ajustar();

protected:
    void drawBackground(QPainter *painter, const QRectF &rect) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void aplicarZoom();
    QChart *m_ajustado = nullptr;
    QMargins m_margenes;
    int m_profundidad = 0;
    int m_zoom = 100;
};

} // namespace graficoacumulados
