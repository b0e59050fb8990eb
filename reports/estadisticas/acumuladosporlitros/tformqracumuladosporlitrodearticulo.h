#pragma once

#include "reports/comun/disenoencodigo.h"
#include "reports/comun/graficoenbanda.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <memory>

class QWidget;
QT_BEGIN_NAMESPACE
class QChart;
QT_END_NAMESPACE

//! One article's months of purchases printed (A4 portrait, printed even when empty): the company's
//! logo and name, the date, time and user, two titles and the usual supplier; a line per month
//! with its units and amount as the window shows them; "TOTALES..:" with the sums of the printed
//! lines; and, after them, the months charted as two lines with their values. The layout is built
//! in code and runs through the report engine; the chart is drawn before the pages are made and
//! a band hook hands its picture to the band's image.
class TFormQRAcumuladosPorLitroDeArticulo : public disenoencodigo::InformeConGrafico
{
    Q_OBJECT
public:
    //! Over the window's months (`RxAcumulados`: MesTexto, Unidades, Importe, MesUnidad).
    explicit TFormQRAcumuladosPorLitroDeArticulo(data::DataSet &tabla, QObject *parent = nullptr);
    ~TFormQRAcumuladosPorLitroDeArticulo() override;

    //! The two titles and the supplier's line, written before the report shows.
    QString QRLabelTitulo, QRLabelTitulo2, QRLabelCliente;

    //! The running totals of the lines printed so far.
    double Unidades() const;
    double Importe() const;

    //! The chart of the months: the lines "Unidades" (circles) and "Importes" (crosses) with their
    //! values; the caller owns it.
    std::unique_ptr<QChart> CrearGrafico() const;

protected:
    std::unique_ptr<QGraphicsScene> EscenaImpresa(const QSize &pixeles) const override;

private:
    void construirDiseno();

    disenoencodigo::SumasEnBandas m_sumas;
};
