/*
 * Builds the argument record of the quotations print: a shared helper fills it from the selection
 * and options, then the state text, listing code and totalling flags are set on top.
 */
#include "reports/ventas/presupuestos/listadopresupuestos.h"

#include "reports/comun/rangoslistado.h"

ArgumentosSeleccion ArgumentosListadoPresupuestos(const SeleccionPresupuestos &s, const OpcionesListadoPresupuestos &o)
{
    ArgumentosSeleccion a = ArgumentosRangosListado(s, o);
    static const char *const estados[] = {"Tipo Documentos: Todos", "Tipo Documentos: Pendientes Confirmar",
                                          "Tipo Documentos: Confirmados", "Tipo Documentos: Cancelados"};
    // A state outside 0 to 3 reads as the first text, so the index stays within the array.
    a.Situacion = QString::fromUtf8(estados[s.EstadoDocumento >= 0 && s.EstadoDocumento <= 3 ? s.EstadoDocumento : 0]);
    if (s.TipoEntrada == 1) {
        static const int codigos[] = {9030, 9033, 9034, 9038, 9043};
        a.TipoListado = o.TipoListado >= 0 && o.TipoListado <= 4 ? codigos[o.TipoListado] : 9030;
    } else {
        // The position is the listing type: 2 gives 9053, 3 gives 9052, out of range gives 9050.
        static const int codigos[] = {9050, 9051, 9053, 9052, 9055, 9060};
        a.TipoListado = o.TipoListado >= 0 && o.TipoListado <= 5 ? codigos[o.TipoListado] : 9050;
        // The quotations' list of customer totals has routes one place earlier.
        if (a.TipoListado == 9050)
            TotalizarClientesListado(o.ComboBoxOtrosClientes + 1, a);
    }
    a.TotalizarPorFamilia = 1;
    a.TotalizarPorArticulo = 1;
    return a;
}
