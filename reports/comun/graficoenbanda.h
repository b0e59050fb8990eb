#pragma once

#include "platform/report/model/layout.h"
#include "platform/report/render/reportengine.h"

#include <QImage>
#include <QObject>
#include <QRectF>
#include <QSize>
#include <QString>

#include <QList>
#include <QPair>

#include <memory>

class OrigenesInforme;
namespace data {
class DataSet;
}
QT_BEGIN_NAMESPACE
class QGraphicsScene;
class QGraphicsWidget;
class QWidget;
QT_END_NAMESPACE
namespace report {
class BandPrintEvent;
}

namespace disenoencodigo {

//! A chart a layout built in code prints in one of its bands: the band's image item, the picture
//! the report's code draws before the pages are made (at 150 points per inch, the item's size),
//! and what the band's hook hands to the item. The engine never draws charts itself.
class GraficoEnBanda
{
public:
    //! The image item `nombre` at `mm` (millimetres from the band's top-left corner).
    GraficoEnBanda(const QString &nombre, const QRectF &mm);

    //! The band's image item, stretched to its rectangle.
    report::ReportItem Item() const;
    //! A band of `alto` millimetres printed right after `padre` (the summary), holding the item.
    report::Band BandaHija(const QString &nombreBanda, const QString &padre, double alto) const;
    //! The size in pixels the picture is drawn at.
    QSize Pixeles() const;
    //! Draws the whole scene into the picture.
    void Dibujar(QGraphicsScene &escena);
    //! What the band's hook calls: the item prints the picture.
    void Entregar(report::BandPrintEvent &e) const;
    //! The picture drawn last (null before).
    const QImage &Imagen() const { return m_imagen; }

private:
    QString m_nombre;
    QRectF m_mm;
    QImage m_imagen;
};

//! A report built in code that prints a chart in one of its bands: its engine, the table it prints
//! (the master) and the chart's picture, drawn from the report's scene every time the pages are
//! made. The report lays out its bands in `Motor()`, puts `GraficoBanda().Item()` (or `BandaHija`)
//! in one, hands the picture in that band's hook (`GraficoBanda().Entregar`) and offers its
//! datasets with `OfrecerDatos`.
class InformeConGrafico : public QObject
{
    Q_OBJECT
public:
    //! The chart's image item `nombre` at `mm` in its band, over the table `tabla`.
    InformeConGrafico(const QString &nombre, const QRectF &mm, data::DataSet &tabla, QObject *parent = nullptr);
    ~InformeConGrafico() override;

    report::ReportEngine &Motor() { return m_motor; }
    //! The picture the report printed last (null before a preparation).
    const QImage &GraficoImpreso() const { return m_grafico.Imagen(); }
    //! Draws the chart and makes the pages (tests, exports).
    bool Preparar(QString *error = nullptr);
    //! Draws the chart and shows the report in the program's preview.
    bool Previsualizar(QWidget *padre = nullptr);

protected:
    //! The scene the chart is drawn from, of `pixeles`.
    virtual std::unique_ptr<QGraphicsScene> EscenaImpresa(const QSize &pixeles) const = 0;
    GraficoEnBanda &GraficoBanda() { return m_grafico; }
    //! The table the report prints.
    data::DataSet &Tabla() const { return m_tabla; }
    //! The engine's datasets: `otros` (by name; a null one left out) and the table as
    //! `nombreTabla`, the master.
    void OfrecerDatos(const QString &nombreTabla, const QList<QPair<QString, data::DataSet *>> &otros = {});

private:
    void dibujar();

    GraficoEnBanda m_grafico;
    report::ReportEngine m_motor;
    data::DataSet &m_tabla;
    std::unique_ptr<OrigenesInforme> m_origenes;
};

//! A scene of `pixeles` whose only item is `grafico` (a chart) over all of it; the scene owns it.
std::unique_ptr<QGraphicsScene> EscenaDeGrafico(QGraphicsWidget *grafico, const QSize &pixeles);
//! The scene drawn, antialiased, into a white picture of `pixeles`.
QImage DibujarEscena(QGraphicsScene &escena, const QSize &pixeles);

} // namespace disenoencodigo
