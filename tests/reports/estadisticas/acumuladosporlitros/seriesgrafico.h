#pragma once

#include <QAbstractBarSeries>
#include <QAreaSeries>
#include <QLineSeries>
#include <QBarSet>
#include <QColor>
#include <QList>
#include <QXYSeries>

// What a series of the month chart draws, whatever its kind: its values in order (an area's
// upper line, a bar series' one set), the colour it draws them in and whether its value marks show.
namespace seriesgrafico {

inline QXYSeries *linea(QAbstractSeries *s)
{
    auto *area = qobject_cast<QAreaSeries *>(s);
    return area ? static_cast<QXYSeries *>(area->upperSeries()) : qobject_cast<QXYSeries *>(s);
}

inline QList<double> valores(QAbstractSeries *s)
{
    QList<double> v;
    if (auto *barras = qobject_cast<QAbstractBarSeries *>(s)) {
        for (int k = 0; k < barras->barSets().first()->count(); ++k)
            v << barras->barSets().first()->at(k);
        return v;
    }
    for (const QPointF &p : linea(s)->points())
        v << p.y();
    return v;
}

inline QColor color(QAbstractSeries *s)
{
    if (auto *barras = qobject_cast<QAbstractBarSeries *>(s))
        return barras->barSets().first()->color();
    if (auto *area = qobject_cast<QAreaSeries *>(s))
        return area->color();
    return qobject_cast<QXYSeries *>(s)->color();
}

inline bool marcas(QAbstractSeries *s)
{
    if (auto *barras = qobject_cast<QAbstractBarSeries *>(s))
        return barras->isLabelsVisible();
    if (auto *area = qobject_cast<QAreaSeries *>(s))
        return area->pointLabelsVisible();
    return qobject_cast<QXYSeries *>(s)->pointLabelsVisible();
}

//! The colour the value marks are written in.
inline QColor colorMarcas(QAbstractSeries *s)
{
    if (auto *barras = qobject_cast<QAbstractBarSeries *>(s))
        return barras->barSets().first()->labelColor();
    if (auto *area = qobject_cast<QAreaSeries *>(s))
        return area->pointLabelsColor();
    return qobject_cast<QXYSeries *>(s)->pointLabelsColor();
}

} // namespace seriesgrafico
