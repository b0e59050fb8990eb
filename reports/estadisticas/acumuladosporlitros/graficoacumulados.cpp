#include "reports/estadisticas/acumuladosporlitros/graficoacumulados.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QHorizontalBarSeries>
#include <QLegend>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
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
    s.append(PuntosEscalonados(serie.puntos));
    for (int i = 1; i < s.count(); i += 2)
        ocultarPunto(s, i);
}

void marcasXY(QXYSeries &s, const Serie &serie)
{
    s.setPointLabelsVisible(serie.marcas);
    s.setPointLabelsFormat(QStringLiteral("@yPoint"));
    s.setPointLabelsClipping(false);
    if (!serie.marcador.isNull()) {
        s.setPointsVisible(true);
        s.setLightMarker(serie.marcador);
        s.setMarkerSize(serie.marcador.width());
    }
}

QAbstractSeries *serieXY(TipoGrafico tipo, const Serie &serie, bool escalonado)
{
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
        marcasXY(*s, serie);
        return s;
    }
    }
}

QAbstractSeries *serieBarras(TipoGrafico tipo, const Serie &serie)
{
    QAbstractBarSeries *s = tipo == TipoGrafico::BarrasHorizontales ? static_cast<QAbstractBarSeries *>(new QHorizontalBarSeries)
                                                                    : new QBarSeries;
    auto *barras = new QBarSet(serie.titulo);
    barras->setColor(serie.color);
    barras->setBorderColor(serie.color.darker());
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
    grafico.removeAllSeries();
    for (QAbstractAxis *eje : grafico.axes()) {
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
        eje->setTickCount(kMeses);
        eje->setLabelFormat(QStringLiteral("%.0f"));
        meses = eje;
    }
    meses->setTitleText(QStringLiteral("Meses"));
    // From 0, or the lowest value below it, to a tenth above the highest, so that the marks fit.
    double menor = 0, mayor = 0;
    for (const Serie &s : series)
        for (const QPointF &p : s.puntos) {
            menor = std::min(menor, p.y());
            mayor = std::max(mayor, p.y());
        }
    auto *valores = new QValueAxis;
    valores->setRange(menor < 0 ? menor * 1.1 : 0, mayor > 0 ? mayor * 1.1 : 1);
    valores->applyNiceNumbers();
    grafico.addAxis(meses, horizontal ? Qt::AlignLeft : Qt::AlignBottom);
    grafico.addAxis(valores, horizontal ? Qt::AlignBottom : Qt::AlignLeft);

    QList<QAbstractSeries *> nuevas;
    for (const Serie &serie : series) {
        QAbstractSeries *s = barras ? serieBarras(tipo, serie) : serieXY(tipo, serie, escalonado);
        s->setName(serie.titulo);
        s->setProperty(kPropiedadTipo, int(tipo));
        grafico.addSeries(s);
        s->attachAxis(meses);
        s->attachAxis(valores);
        s->setVisible(serie.visible);
        nuevas.append(s);
    }
    return nuevas;
}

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

} // namespace graficoacumulados
