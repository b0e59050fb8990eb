#pragma once

#include "reports/pagos/listadopagos/consultapagos.h"

namespace data {
class DataSet;
class MemoryData;
}

//! What the merge of a run reads besides the two queries: the selection (its series and number
//! range, the series and issue-date "all" boxes and the state), the sort fields of the chosen
//! order and the decimals the issued amounts are rounded to.
struct OpcionesCargaPagos
{
    SeleccionPagos Seleccion;
    QString CamposOrden;
    int Decimales = 2;
};

//! Merges the open forecasts and the issued payment documents into the memory table of the
//! list, which is emptied first: one row per forecast (only without an issue-date range and
//! unless only paid documents are asked for) and one per document, a document that pays several
//! invoices noting them in its row. Each query is walked from the first invoice of the series
//! and number range (from its first row when that invoice has no row, or with "all" series from
//! its first row to its last) until past the range's last invoice. The table is then sorted by
//! the order's fields. With "all" series clear and the series range incomplete, the table is
//! left empty. `vencimientos` may be null (not opened).
void CargarVencimientosPagos(data::DataSet *vencimientos, data::DataSet &documentos, data::MemoryData &tabla,
                             const OpcionesCargaPagos &opciones);
