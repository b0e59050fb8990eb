#pragma once

#include "reports/comun/facturacionalbaranes.h"

#include <QChar>
#include <QDate>
#include <QString>

//! The selection of the sales delivery-note report as its builders read it: the form's fields
//! (codes and names of each range end, empty = no condition), the invoice filters of the
//! extended selection, and the state of the boxes, radio buttons and date pickers the builders
//! read directly.
struct SeleccionVentas
{
    Facturacion facturacion = Facturacion::Todos;
    //! Collection state: 'T' all, 'C' collected, 'P' pending.
    QChar TodaslasFacturas = QLatin1Char('T');

    bool FechasFacturasTodasSN = true;
    bool SeriesFacturasTodasSN = true;
    QDate FechasFacturasDesde, FechasFacturasHasta;

    //! "Todos" of agents ticked.
    bool AgentesTodos = true;
    //! "Todas" of zones and of delivery-note dates ticked.
    bool ZonasTodos = true;
    bool FechasTodas = false;
    //! The date pickers.
    QDate FechasDesde, FechasHasta;

    QString SerieFacturaDesde, SerieFacturaHasta, ArticuloDesde, ArticuloHasta, ZonaDesde, ZonaHasta, RutaDesde,
        RutaHasta, AsuntoDesde, AsuntoHasta, FormaPagoDesde, FormaPagoHasta, AgenteDesde, FamiliaDesde, FamiliaHasta,
        ClienteDesde, ClienteHasta, GrupoClienteDesde, GrupoClienteHasta, TipoClienteDesde, TipoClienteHasta,
        SerieDesde, SerieHasta, AlbaranDesde, AlbaranHasta, AlmacenDesde, AlmacenHasta, ProveedorDesde,
        ProveedorHasta, FabricanteDesde, FabricanteHasta, MarcaDesde, MarcaHasta, GamaDesde, GamaHasta,
        GrupoFamiliaDesde, GrupoFamiliaHasta, ActividadDesde, ActividadHasta;

    QString NombreArticuloDesde, NombreArticuloHasta, NombreRutaDesde, NombreRutaHasta, NombreZonaDesde,
        NombreZonaHasta, NombreAsuntoDesde, NombreAsuntoHasta, NombreFormaPagoDesde, NombreFormaPagoHasta,
        NombreFamiliaDesde, NombreFamiliaHasta, NombreClienteDesde, NombreClienteHasta, NombreGrupoClienteDesde,
        NombreGrupoClienteHasta, NombreTipoClienteDesde, NombreTipoClienteHasta, NombreSerieDesde, NombreSerieHasta,
        NombreAlmacenDesde, NombreAlmacenHasta, NombreProveedorDesde, NombreProveedorHasta, NombreFabricanteDesde,
        NombreFabricanteHasta, NombreMarcaDesde, NombreMarcaHasta, NombreGamaDesde, NombreGamaHasta,
        NombreGrupoFamiliaDesde, NombreGrupoFamiliaHasta, NombreSerieFacturaDesde, NombreSerieFacturaHasta,
        NombreActividadDesde, NombreActividadHasta, NombreAgenteDesde;

    //! Paging: the group ("Series", "Clientes", ... "Fechas"; empty = no paging), the code or number
    //! of the current group and the day shown when paging by dates.
    QString GroupBy;
    QString CodigoGrupo;
    QString NumeroGrupo;
    QDate FechaGrupo;
    //! The complete ORDER BY line (empty: no ordering).
    QString OrderBy;
};
