/*
 * Translates the choices of the form into the argument record of a print. ArgumentosListadoVentas
 * fills the ranges first, then the invoicing texts, and then has ElegirListadoVentas set the
 * listing code and the totalling flags.
 */
#include "reports/ventas/informeventas/listadoventas.h"

#include "reports/comun/rangoslistado.h"

void ElegirListadoVentas(const OpcionesListadoVentas &o, ArgumentosSeleccion &a)
{
    using A = ArgumentosSeleccion;
    // Runs before any choice because the branches below only switch flags on.
    SinTotalesListado(a);
    if (o.TipoEntrada == 1) {
        switch (o.TipoListado) {
        case 1:
            a.TipoListado = 8601;
            if (o.ComboBoxOtrosArticulos == 2) {
                a.TotalizarPorGrupoFamilia = 1;
            } else if (o.ComboBoxOtrosArticulos == 3) {
                // Totalling by activity switches on the family group as well, matching the
                // ordering for item 3, which sorts by activity and then by group.
                a.TotalizarPorActividad = 1;
                a.TotalizarPorGrupoFamilia = 1;
            }
            break;
        case 2:
            a.TipoListado = 8604;
            break;
        case 3:
            a.TipoListado = 8606;
            TotalizarClientesListado(o.ComboBoxOtrosClientes, a);
            break;
        case 4:
            a.TipoListado = 8605;
            break;
        case 5:
            a.TipoListado = 8609;
            // The flags follow the item order of the detail table in OrdenOtrosVentas; change both
            // together.
            TotalizarSegun(o.ComboBoxOtros, {&A::TotalizarPorAsunto, &A::TotalizarPorAlmacen,
                                             &A::TotalizarPorFormaPagoCliente, &A::TotalizarPorFechaFactura}, a);
            break;
        default:
            a.TipoListado = 8600;
            break;
        }
        return;
    }
    // The general entry: listing option 1..6, anything else the plain listing.
    static constexpr int kGenerales[] = {8620, 8621, 8625, 8628, 8629, 8630, 8631};
    // Option 6 gives 8631, while 0 or 9 falls back to the first entry, 8620.
    const bool conocida = o.TipoListado >= 1 && o.TipoListado <= 6;
    a.TipoListado = kGenerales[conocida ? o.TipoListado : 0];
    if (o.TipoListado == 6)
        TotalizarSegun(o.ComboBoxOtros, {&A::TotalizarPorFormaPagoCliente, &A::TotalizarPorAsunto,
                                         &A::TotalizarPorAlmacen, &A::TotalizarPorGrupoCliente,
                                         &A::TotalizarPorTipoCliente, &A::TotalizarPorFechaFactura}, a);
}

ArgumentosSeleccion ArgumentosListadoVentas(const SeleccionVentas &s, const OpcionesListadoVentas &o)
{
    ArgumentosSeleccion a = ArgumentosRangosListado(s, o);
    TextosFacturacionListado(o.Albaranes, o.Situacion, a);
    ElegirListadoVentas(o, a);
    a.TotalizarPorFamilia = 1;
    a.TotalizarPorArticulo = 1;
    return a;
}
