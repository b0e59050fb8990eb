#pragma once

#include "reports/comun/rangosinforme.h"

#include <QString>

//! The fields of a sales-invoice listing's selection that its selection page (`PaginaSeleccionFacturas`)
//! fills: the ranges as the lookups confirmed them, whether the customer, agent, payment method,
//! customer group and series ranges are left out ("Todos" ticked), the texts of the two
//! invoice-number boxes and whether every invoice date counts.
struct SeleccionFacturasVenta : RangosSeleccion
{
    bool ClientesTodos = true, AgentesTodos = true, FormaPagoTodos = true, GrupoCliTodos = true, SeriesTodos = true;
    QString NumeroFacturaDesde, NumeroFacturaHasta;
    bool FechasTodas = false;
};
