#pragma once

#include "reports/comun/consultalineas.h"
#include "reports/comun/seleccionmovimientoscobro.h"

//! The selection of the collections and payments by bank: customer, supplier, bank, portfolio and
//! invoice-series ranges (the codes chosen in the lookups; a ticked "all" box leaves the range
//! out), the dates, the movement type, the session's company and company group.
struct SeleccionCobrosPagosBanco : SeleccionMovimientosCobro
{
    bool ProveedoresTodos = true, FechasTodas = true;
    int GrupoEmpresas = 0;
};

//! The sources a movement type reads: the collection movements, the paid payment documents and
//! the purchase advances without payment document.
struct FuentesCobrosPagos
{
    bool cobros = false, pagos = false, anticipos = false;
};
FuentesCobrosPagos FuentesDe(TipoMovimiento tipo);

//! The collection movements of the company by bank: the customer, bank and portfolio ranges, the
//! series (both ends filled: the invoice's or the collection document's series), the dates, the
//! movement type's states; ordered by bank code, date and number.
ConsultaLineas ConsultaCobrosPorBanco(const SeleccionCobrosPagosBanco &s);
//! The payment documents paid ("C") of the company's purchase invoices: supplier, dates and bank
//! ranges; ordered by bank code and document date.
ConsultaLineas ConsultaPagosPorBanco(const SeleccionCobrosPagosBanco &s);
//! The purchase advances no payment document took up yet, of every company of the session's
//! company group: supplier, bank and dates ranges; ordered by bank code and date.
ConsultaLineas ConsultaAnticiposCompra(const SeleccionCobrosPagosBanco &s);
