#pragma once

#include "reports/comun/codigopostalreferencia.h"
#include "reports/comun/rangosinforme.h"

#include <QDate>
#include <QString>

//! The collection state the invoices are chosen by ("Situación...").
enum class SituacionFacturas { Todas, Pendientes, Cobradas, Parciales };

//! The selection of the sales invoice summary: the frame's ranges (customers, agents, invoice
//! series, subjects, payment methods, customer groups and types), the postcode and reference and
//! the report's own fields.
struct SeleccionResumenFacturas : RangosSeleccion, PaginaSeleccion, FiltroCodigoPostalReferencia
{
    //! 0 every series, 1 without the private series, 2 only the private series (totals per VAT type).
    int Proforma = 0;
    SituacionFacturas Situacion = SituacionFacturas::Todas;
    //! "Todas" of the series box: while ticked neither the series nor the numbers apply.
    bool SeriesTodas = true;
    //! The invoice numbers as typed; each counts only with the series bound of its end.
    QString FacturasDesde, FacturasHasta;
    //! The VAT type range (the per-base mode only); empty: no bound.
    QString TipoIVADesde, TipoIVAHasta;
    //! The customer subgroup range of the extended selection.
    QString SubGrupoClienteDesde, SubGrupoClienteHasta, NombreSubGrupoClienteDesde, NombreSubGrupoClienteHasta;
    bool FechasTodas = true;
    QDate FechasDesde, FechasHasta;
    //! True while the EDI export runs: only the invoices already sent.
    bool ExportarDatosEDI_SN = false;
};
