#pragma once

#include "reports/comun/facturacionalbaranes.h"

#include <QChar>
#include <QDate>
#include <QString>

//! The listing types of the grouped sales report, in the order of its radio group.
enum TipoAgrupadas {
    PorArticulos = 0,
    SoloResumenFamilias = 1,
    PorArticulosClientes = 2,
    PorAgentesClientesFamilias = 3,
    PorClientesFamilias = 4,
    OtrosAgrupadas = 5
};

//! Which delivery notes by invoicing: the radio buttons "Albaranes ...".
using FacturacionAgrupadas = Facturacion;

//! The selection of the grouped sales report as its builder reads it: the form's code fields
//! (empty = not given), the state of the "all" boxes and of the radio buttons, the date pickers,
//! the listing type with the index of its visible sub-choice combo (-1 when none is chosen), the
//! code/name choice of the ordering and the direction of the manual-ordering dialog.
struct SeleccionAgrupadas
{
    int TipoListado = PorArticulos;
    int SubOpcion = 0;
    bool OrdenarPorNombre = false;
    bool Descendente = false;
    //! "Cálculo Sobre...": true "  Tarifa", false "  PVP".
    bool CalculoTarifa = true;

    FacturacionAgrupadas facturacion = FacturacionAgrupadas::Todos;
    //! Collection state: 'T' all, 'C' collected, 'P' pending (only with invoicing other than all).
    QChar TodaslasFacturas = QLatin1Char('T');
    bool FechasFacturasTodasSN = true;
    QDate FechasFacturasDesde, FechasFacturasHasta;

    bool SeriesTodas = true, AlbaranesTodos = true, ClientesTodos = true, AgentesTodos = true, RutasTodas = true,
         ZonasTodos = true, FechasTodas = false;
    QDate FechasDesde, FechasHasta;
    //! The texts of the two zone controls (the zone condition reads them).
    QString TextoZonaDesde, TextoZonaHasta;

    QString ArticuloDesde, ArticuloHasta, FamiliaDesde, FamiliaHasta, ClienteDesde, ClienteHasta, RutaDesde, RutaHasta,
        ZonaDesde, ZonaHasta, SerieDesde, SerieHasta, AlbaranDesde, AlbaranHasta, AgenteDesde;
    QString AsuntoDesde, AsuntoHasta, FormaPagoDesde, FormaPagoHasta, GrupoClienteDesde, GrupoClienteHasta,
        TipoClienteDesde, TipoClienteHasta, AlmacenDesde, AlmacenHasta, ProveedorDesde, ProveedorHasta,
        FabricanteDesde, FabricanteHasta, MarcaDesde, MarcaHasta, GamaDesde, GamaHasta, GrupoFamiliaDesde,
        GrupoFamiliaHasta, ActividadDesde, ActividadHasta;

    QString NombreArticuloDesde, NombreArticuloHasta, NombreFamiliaDesde, NombreFamiliaHasta, NombreClienteDesde,
        NombreClienteHasta, NombreRutaDesde, NombreRutaHasta, NombreZonaDesde, NombreZonaHasta, NombreSerieDesde,
        NombreSerieHasta, NombreAgenteDesde;
    QString NombreAsuntoDesde, NombreAsuntoHasta, NombreFormaPagoDesde, NombreFormaPagoHasta,
        NombreGrupoClienteDesde, NombreGrupoClienteHasta, NombreTipoClienteDesde, NombreTipoClienteHasta,
        NombreAlmacenDesde, NombreAlmacenHasta, NombreProveedorDesde, NombreProveedorHasta, NombreFabricanteDesde,
        NombreFabricanteHasta, NombreMarcaDesde, NombreMarcaHasta, NombreGamaDesde, NombreGamaHasta,
        NombreGrupoFamiliaDesde, NombreGrupoFamiliaHasta, NombreActividadDesde, NombreActividadHasta;

    //! The listing types whose rows carry the customer.
    bool PorCliente() const { return TipoListado > SoloResumenFamilias; }
};
