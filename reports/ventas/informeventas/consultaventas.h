#pragma once

#include "reports/comun/consultalineas.h"
#include "reports/comun/paginaciongrupos.h"
#include "reports/comun/textosalbaranesventa.h"
#include "reports/ventas/informeventas/seleccionventas.h"

#include <QStringList>


//! The three queries of a header run, rebuilt from the selection: rows, totals and the summary
//! sheet's ids.
struct ConsultasVentas : ConsultasResultado
{
    ConsultaLineas ids;
};

//! Builds the delivery-note rows and totals from their current texts (kept up to the WHERE line,
//! then one line per condition) and the summary sheet's id query from its fixed text. Values are
//! bound as parameters; the rows query ends with the ordering line.
ConsultasVentas ConstruirConsultasVentas(const SeleccionVentas &s, const QStringList &textoFilas,
                                         const QStringList &textoTotales);

//! The invoice date and invoice series ranges of the extended selection (the series with both
//! ends always, an empty end comparing as the empty text).
void CondicionesFacturaVentas(ConsultaLineas &c, const SeleccionVentas &s);
//! The one agent chosen (the line's agent in the queries over lines).
void CondicionAgenteVentas(ConsultaLineas &c, const SeleccionVentas &s);
//! The zone range (unless "Todas" of zones), the customer-type range and the note dates (unless
//! "Todas" of dates), in this order.
void CondicionesZonasTiposYFechasVentas(ConsultaLineas &c, const SeleccionVentas &s);
