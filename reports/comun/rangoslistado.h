#pragma once

#include "core/modules/tdatosinformes.h"
#include "reports/comun/facturacionalbaranes.h"
#include "reports/comun/rangosinforme.h"

#include <QString>

#include <initializer_list>

//! The texts of a sales print's selection record for its delivery notes by invoicing
//! ("Albaranes: ...") and its collection state (`situacion` 1 collected, 2 pending, else all:
//! "Situación: ...").
inline void TextosFacturacionListado(Facturacion facturacion, int situacion, ArgumentosSeleccion &a)
{
    switch (facturacion) {
    case Facturacion::Todos: a.Albaranes = QStringLiteral("Albaranes: Todos"); break;
    case Facturacion::SinFacturar: a.Albaranes = QStringLiteral("Albaranes: Sin Facturar"); break;
    case Facturacion::Facturados: a.Albaranes = QStringLiteral("Albaranes: Facturados"); break;
    }
    a.Situacion = situacion == 1   ? QStringLiteral("Situación: Cobrados")
                  : situacion == 2 ? QStringLiteral("Situación: Pendientes")
                                   : QStringLiteral("Situación: Todos");
}

//! The start of a sales report's print record: the dates (none under "Todas") and the "Ordenado Por: " text of its
//! options (FechasDesde, FechasHasta, OrdenadoPor), the ranges and the document numbers of its
//! selection.
template<typename Seleccion, typename Opciones>
ArgumentosSeleccion ArgumentosRangosListado(const Seleccion &s, const Opciones &o)
{
    ArgumentosSeleccion a;
    // Dates under "Todas" filter nothing, so the record leaves them empty: a printed period then
    // never claims a range the run did not apply.
    if (!s.FechasTodas) {
        a.FechaDesde = o.FechasDesde;
        a.FechaHasta = o.FechasHasta;
    }
    a.TipoOrdenacion = QStringLiteral("Ordenado Por: ") + o.OrdenadoPor;
    CopiarRangosSeleccion(s, a);
    return a;
}

//! Clears the totalling flags a sales listing sets by its type: activities, family groups,
//! customer groups and types, routes, zones, payment methods, warehouses, subjects and delivery
//! note and invoice dates.
inline void SinTotalesListado(ArgumentosSeleccion &a)
{
    a.TotalizarPorActividad = a.TotalizarPorGrupoFamilia = a.TotalizarPorGrupoCliente = a.TotalizarPorTipoCliente = 0;
    a.TotalizarPorRutaCliente = a.TotalizarPorZonaCliente = a.TotalizarPorFormaPagoCliente = 0;
    a.TotalizarPorAlmacen = a.TotalizarPorAsunto = a.TotalizarPorFechaAlbaran = a.TotalizarPorFechaFactura = 0;
}

//! A totalling field of the selection record (`&ArgumentosSeleccion::TotalizarPorAsunto`, ...).
using CampoTotalizar = int ArgumentosSeleccion::*;

//! The totalling a listing's sub-choice names: `opcion` indexes the report's list of totals (a
//! null entry, a negative index or one past the list totals nothing).
inline void TotalizarSegun(int opcion, std::initializer_list<CampoTotalizar> totales, ArgumentosSeleccion &a)
{
    if (opcion >= 0 && opcion < int(totales.size()) && totales.begin()[opcion])
        a.*(totales.begin()[opcion]) = 1;
}

//! The customer totalling of a listing by customers as its "Otros" choice says: 2 by route, 3 by
//! zone, 4 by customer group, 5 by customer type (any other: none).
inline void TotalizarClientesListado(int opcion, ArgumentosSeleccion &a)
{
    using A = ArgumentosSeleccion;
    TotalizarSegun(opcion, {nullptr, nullptr, &A::TotalizarPorRutaCliente, &A::TotalizarPorZonaCliente,
                            &A::TotalizarPorGrupoCliente, &A::TotalizarPorTipoCliente}, a);
}
