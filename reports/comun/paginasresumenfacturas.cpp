/*
 * Chooses by one flag the page and grid names of an invoice summary; both pages share the button
 * names.
 */
#include "reports/comun/paginasresumenfacturas.h"

NombresResultado NombresResumenFacturas(bool bases)
{
    NombresResultado n;
    n.pagina = bases ? "TSDetalleBases" : "TSDetalle";
    n.rejilla = bases ? "qnDBGridConDetalleBases" : "qnDBGridMovimientos";
    n.columnas = "BotonColumnas";
    n.listado = "SpeedButtonListado";
    n.excel = "BotonExcel";
    return n;
}
