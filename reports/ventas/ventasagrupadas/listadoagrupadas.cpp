/*
 * Turns a selection of the grouped report into the record its print reads. The ranges fill the
 * record first, then the invoicing texts, and last the listing code with the totalling flags.
 */
#include "reports/ventas/ventasagrupadas/listadoagrupadas.h"

#include "reports/comun/rangoslistado.h"

void ElegirListadoAgrupadas(const SeleccionAgrupadas &s, ArgumentosSeleccion &a)
{
    using A = ArgumentosSeleccion;
    SinTotalesListado(a);
    a.TotalizarPorFamilia = 0;
    switch (s.TipoListado) {
    case SoloResumenFamilias:
        a.TipoListado = 9101;
        break;
    case PorArticulosClientes:
        a.TipoListado = 9102;
        if (s.SubOpcion == 2)
            a.TotalizarPorFamilia = 1;
        break;
    case PorAgentesClientesFamilias:
        a.TipoListado = 9103;
        break;
    case PorClientesFamilias:
        a.TipoListado = 9104;
        TotalizarClientesListado(s.SubOpcion, a);
        break;
    case OtrosAgrupadas:
        a.TipoListado = 9105;
        // The list is indexed by the sub-choice: 0 marks Asunto and 4 FormaPagoCliente, while 2
        // and 3 hold null because they have no flag here.
        TotalizarSegun(s.SubOpcion, {&A::TotalizarPorAsunto, &A::TotalizarPorAlmacen, nullptr, nullptr,
                                     &A::TotalizarPorFormaPagoCliente}, a);
        break;
    default:
        a.TipoListado = 9100;
        break;
    }
}

ArgumentosSeleccion ArgumentosListadoAgrupadas(const SeleccionAgrupadas &s, const OpcionesListadoAgrupadas &o)
{
    ArgumentosSeleccion a = ArgumentosRangosListado(s, o);
    TextosFacturacionListado(s.facturacion, o.Situacion, a);
    ElegirListadoAgrupadas(s, a);
    // Set after ElegirListadoAgrupadas, which begins by resetting totals.
    a.TotalizarPorArticulo = 1;
    return a;
}
