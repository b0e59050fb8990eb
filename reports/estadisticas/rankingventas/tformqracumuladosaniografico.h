#pragma once

#include "reports/comun/graficoenbanda.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>

#include <memory>

class QWidget;
QT_BEGIN_NAMESPACE
class QChart;
QT_END_NAMESPACE

//! The yearly sales ranking printed with its chart (A4 landscape, printed even when empty): one
//! line per customer and year of the yearly table (name, share, gross and net sales, discounts,
//! cost, commissions, expenses, VAT and freight), the nine sums under "TOTALES", and, in a band
//! after the sums, a pie of the net sales with a slice per line. The layout is built in code and
//! runs through the report engine; the chart is drawn before the pages are made and a band hook
//! hands its picture to the band's image.
class TFormQRAcumuladosAnioGrafico : public disenoencodigo::InformeConGrafico
{
    Q_OBJECT
public:
    //! Over the yearly table (`RxEstadisticasClientesAnio`).
    explicit TFormQRAcumuladosAnioGrafico(data::DataSet &tabla, QObject *parent = nullptr);
    ~TFormQRAcumuladosAnioGrafico() override;

    //! The texts the ranking writes before showing the report.
    QString QRLabelTitulo, QRLabelTituloGrafico, QRLabelUsuario;

    //! The chart's settings. The pie was drawn in three dimensions with this elevation and
    //! rotation; the chart library draws pies flat, so the elevation is only kept and the rotation
    //! is where the first slice starts.
    struct OpcionesGrafico
    {
        QString tituloSerie = QStringLiteral("Ranking de Ventas Anual");
        QString tituloEjeInferior = QStringLiteral("Ranking");
        QString formatoValor = QStringLiteral("#,##0.##");
        int elevacion = 315;
        int rotacion = 360;
    } Grafico;

    //! One slice of the pie: the customer's name and net sales.
    struct Porcion
    {
        QString etiqueta;
        double valor = 0;
    };
    //! The slices of the table as it stands, in ascending order of net sales.
    QList<Porcion> Porciones() const;
    //! The chart of those slices; the caller owns it.
    std::unique_ptr<QChart> CrearGrafico() const;
    //! The chart laid out over a scene of `pixeles`, every slice's mark in a column beside the pie
    //! where it reads clear of the others (see the source); the caller owns the scene.
    std::unique_ptr<QGraphicsScene> EscenaGrafico(const QSize &pixeles) const;
    //! That scene drawn into a picture of `pixeles`.
    QImage DibujarGrafico(const QSize &pixeles) const;

protected:
    std::unique_ptr<QGraphicsScene> EscenaImpresa(const QSize &pixeles) const override;

private:
    void construirDiseno();

};
