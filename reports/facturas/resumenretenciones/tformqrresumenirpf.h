#pragma once

#include "platform/report/render/reportengine.h"
#include "reports/comun/disenoencodigo.h"
#include "reports/facturas/resumenretenciones/consultaresumenretenciones.h"

#include <QObject>

#include <memory>

class OrigenesInforme;
class TqnIBQuery;

//! "RESUMEN DE RETENCIONES" "Sobre Facturas de Venta": the printed list of the sales invoices
//! that carry a withholding (A4 portrait, printed even when empty): one row per invoice with its
//! series and number, date, customer, total base, total and the percentage and amount of each of
//! its three withholdings, with the type of each withholding the invoice carries under it ("Antes
//! de IVA" / "Después de IVA"), and the sums under "TOTALES:". The layout is built in code and
//! runs through the report engine.
class TFormQRResumenIRPF : public QObject
{
    Q_OBJECT
public:
    explicit TFormQRResumenIRPF(QObject *parent = nullptr);
    ~TFormQRResumenIRPF() override;

    //! Writes the statement of the selection into `qListado` and opens it (an error propagates).
    void InicializarDatos(const SeleccionRetenciones &s);

    TqnIBQuery *qListado;
    report::ReportEngine &Motor() { return m_motor; }
    //! The totals as the last preparation added them up: base, total, withholdings 1 to 3.
    double Total(int i) const { return m_sumas.Total(i); }
    //! Shows the report in the program's preview.
    bool Previsualizar(QWidget *padre = nullptr);

    //! The invoice number as the row prints it after its series: " / " and six digits at least.
    static QString TextoNumero(int numero);

private:
    void construirDiseno();

    disenoencodigo::SumasEnBandas m_sumas;
    std::unique_ptr<OrigenesInforme> m_origenes;
    report::ReportEngine m_motor;
};
