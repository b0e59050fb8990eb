#pragma once

#include "platform/report/render/reportengine.h"
#include "reports/comun/disenoencodigo.h"

#include <QObject>
#include <QString>

#include <memory>

class OrigenesInforme;
namespace data {
class DataSet;
}

//! "Resumen de I.V.A. Totales por Tipos": the printed sums per VAT type of the sales invoice
//! summary (A4 portrait, printed even when empty): one line per VAT type with its base, VAT,
//! surcharge and their total, and the sums of every column under "SUMA TOTALES POR TIPO...:".
//! The layout is built in code and runs through the report engine; the totals are worked out in
//! the bands' hooks.
class TFormQRListadoTotalResumenFacturaVenta : public QObject
{
    Q_OBJECT
public:
    //! Over the sums per VAT type (CODIGO, NOMBRE, BASEIMPONIBLE, PORCENTAJEIVA, IMPORTEIVA,
    //! PORCENTAJERECARGO, IMPORTERECARGO).
    explicit TFormQRListadoTotalResumenFacturaVenta(data::DataSet &totales, QObject *parent = nullptr);
    ~TFormQRListadoTotalResumenFacturaVenta() override;

    //! The selection printed under the title ("Desde ... hasta ...").
    QString QRLabelFechaSeleccion;

    report::ReportEngine &Motor() { return m_motor; }
    //! Shows the report in the program's preview.
    bool Previsualizar(QWidget *padre = nullptr);

    //! The sum of a line: base + VAT + surcharge.
    static double TotalLinea(double base, double iva, double recargo) { return base + iva + recargo; }

private:
    void construirDiseno();

    data::DataSet &m_totales;
    disenoencodigo::SumasEnBandas m_sumas;
    std::unique_ptr<OrigenesInforme> m_origenes;
    report::ReportEngine m_motor;
};
