#pragma once

#include "reports/comun/consultalineas.h"
#include "reports/comun/ventasgenerales.h"
#include "reports/ventas/informeventas/seleccionventas.h"

#include <QStringList>

//! The four queries of a detail-per-article run, rebuilt from the selection: the note lines
//! (one row per line and agent), their sums and averages, the sums of the selection for one
//! article (the average sale price, without the article range and the page) and the distinct
//! ids of the notes for the summary sheet. Values are bound as parameters.
struct ConsultasDetalleVentas
{
    ConsultaLineas filas;
    ConsultaLineas totales;
    ConsultaLineas precioMedio;
    ConsultaLineas ids;
};

ConsultasDetalleVentas ConstruirConsultasDetalleVentas(const SeleccionVentas &s);

//! The result names of the note lines query, in their order (a name the list already holds
//! comes back with "1" appended, as the dataset exposes it).
QStringList CamposVentasGenerales();
//! The result names of the sums query, the same way.
QStringList CamposTotalesVentasGenerales();
