#pragma once

#include "reports/pedidos/resumenpedidos/tformresumenpedidosarticulosventas.h"

//! "Control Pedidos - Albaranes - Facturas de Venta": the sales-order lines per article of the
//! order summary on a form of its own. Customers, agents, routes, order and delivery dates, series
//! and numbers, families and articles; five situations; "  Por Clientes" to start with; no order
//! headers and no delivery-note generation. Its grid shares the summary's saved layout.
class TFormResumenPedidosAlbaranFacturaArticulosVentas : public TFormResumenPedidosArticulosVentas
{
    Q_OBJECT

public:
    explicit TFormResumenPedidosAlbaranFacturaArticulosVentas(QWidget *parent = nullptr);
    ~TFormResumenPedidosAlbaranFacturaArticulosVentas() override;

    void FormShow() override;
    //! "Listado": the print dialog; before any run the lines print from the statements the data
    //! module holds (nothing when they fail to open).
    void ImprimirInforme() override;

    //! The items of "Tipo Documentos..." here.
    static const QStringList &SituacionesControl();

protected:
    void CompletarImpresion(ArgumentosSeleccion &a, const SeleccionResumenPedidos &s) const override;

private:
    void ocultarFila(QWidget *w);
};

extern QPointer<TFormResumenPedidosAlbaranFacturaArticulosVentas> FormResumenPedidosAlbaranFacturaArticulosVentas;
