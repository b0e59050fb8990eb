#pragma once

#include "reports/comun/paginaresultado.h"

//! The names the invoice summaries (sales and purchases) give their two result pages: the page of
//! invoices "TSDetalle" with the grid "qnDBGridMovimientos", or the page of their bases
//! "TSDetalleBases" with "qnDBGridConDetalleBases"; on both "BotonColumnas", "SpeedButtonListado"
//! and "BotonExcel". The report names the rest of its buttons.
NombresResultado NombresResumenFacturas(bool bases);
