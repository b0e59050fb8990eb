#pragma once

#include "platform/report/render/reportengine.h"
#include "reports/comun/disenoencodigo.h"
#include "reports/comun/graficoenbanda.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <memory>

class OrigenesInforme;
class QWidget;
namespace data {
class DataSet;
}
QT_BEGIN_NAMESPACE
class QChart;
QT_END_NAMESPACE

//! One article's months of purchases printed (A4 portrait, printed even when empty): the company's
//! logo and name, the date, time and user, two titles and the usual supplier; a line per month
//! with its units and amount as the window shows them; "TOTALES..:" with the sums of the printed
//! lines; and, after them, the months charted as two lines with their values. The layout is built
//! in code and runs through the report engine; the chart is drawn before the pages are made and
//! a band hook hands its picture to the band's image.
class TFormQRAcumuladosPorLitroDeArticulo : public QObject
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
    //! The picture the report printed last (null before a preparation).
    const QImage &GraficoImpreso() const { return m_grafico.Imagen(); }

    report::ReportEngine &Motor() { return m_motor; }
    //! Draws the chart and makes the pages (tests, exports).
    bool Preparar(QString *error = nullptr);
    //! Draws the chart and shows the report in the program's preview.
    bool Previsualizar(QWidget *padre = nullptr);

private:
    void construirDiseno();
    void dibujar();

    data::DataSet &m_tabla;
    disenoencodigo::GraficoEnBanda m_grafico;
    disenoencodigo::SumasEnBandas m_sumas;
    std::unique_ptr<OrigenesInforme> m_origenes;
    report::ReportEngine m_motor;
};
