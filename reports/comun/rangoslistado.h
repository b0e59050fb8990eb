#pragma once

#include "core/modules/tdatosinformes.h"
#include "reports/comun/facturacionalbaranes.h"

#include <QString>

//! Copies into a print's selection record the code and name ranges a report's selection holds
//! under the usual field names (ClienteDesde, NombreClienteDesde, ...): customers, series,
//! warehouses, the one agent, routes, payment methods, zones, customer groups and types,
//! articles, families, family groups, activities, manufacturers, product lines, brands and
//! suppliers.
template<typename Seleccion>
void CopiarRangosListado(const Seleccion &s, ArgumentosSeleccion &a)
{
    a.CodigoSerieDesde = s.SerieDesde;
    a.CodigoSerieHasta = s.SerieHasta;
    a.CodigoAgenteDesde = s.AgenteDesde;
    a.NombreAgenteDesde = s.NombreAgenteDesde;
#define MIRANDEL_RANGO_LISTADO(R)                                                                                      \
    a.Codigo##R##Desde = s.R##Desde;                                                                                   \
    a.Codigo##R##Hasta = s.R##Hasta;                                                                                   \
    a.Nombre##R##Desde = s.Nombre##R##Desde;                                                                           \
    a.Nombre##R##Hasta = s.Nombre##R##Hasta;
    MIRANDEL_RANGO_LISTADO(Cliente)
    MIRANDEL_RANGO_LISTADO(Almacen)
    MIRANDEL_RANGO_LISTADO(Ruta)
    MIRANDEL_RANGO_LISTADO(FormaPago)
    MIRANDEL_RANGO_LISTADO(Zona)
    MIRANDEL_RANGO_LISTADO(GrupoCliente)
    MIRANDEL_RANGO_LISTADO(TipoCliente)
    MIRANDEL_RANGO_LISTADO(Articulo)
    MIRANDEL_RANGO_LISTADO(Familia)
    MIRANDEL_RANGO_LISTADO(GrupoFamilia)
    MIRANDEL_RANGO_LISTADO(Actividad)
    MIRANDEL_RANGO_LISTADO(Fabricante)
    MIRANDEL_RANGO_LISTADO(Gama)
    MIRANDEL_RANGO_LISTADO(Marca)
    MIRANDEL_RANGO_LISTADO(Proveedor)
#undef MIRANDEL_RANGO_LISTADO
}

//! A document number of a range end as a selection record takes it: 0 when empty or not a number.
inline int NumeroDocumentoListado(const QString &texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}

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

//! The start of a sales report's print record: the dates and the "Ordenado Por: " text of its
//! options (FechasDesde, FechasHasta, OrdenadoPor), the ranges and the document numbers of its
//! selection.
template<typename Seleccion, typename Opciones>
ArgumentosSeleccion ArgumentosRangosListado(const Seleccion &s, const Opciones &o)
{
    ArgumentosSeleccion a;
    a.FechaDesde = o.FechasDesde;
    a.FechaHasta = o.FechasHasta;
    a.TipoOrdenacion = QStringLiteral("Ordenado Por: ") + o.OrdenadoPor;
    CopiarRangosListado(s, a);
    a.NumeroDesde = NumeroDocumentoListado(s.AlbaranDesde);
    a.NumeroHasta = NumeroDocumentoListado(s.AlbaranHasta);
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

//! The customer totalling of a listing by customers as its "Otros" choice says: 2 by route, 3 by
//! zone, 4 by customer group, 5 by customer type (any other: none).
inline void TotalizarClientesListado(int opcion, ArgumentosSeleccion &a)
{
    switch (opcion) {
    case 2: a.TotalizarPorRutaCliente = 1; break;
    case 3: a.TotalizarPorZonaCliente = 1; break;
    case 4: a.TotalizarPorGrupoCliente = 1; break;
    case 5: a.TotalizarPorTipoCliente = 1; break;
    default: break;
    }
}
