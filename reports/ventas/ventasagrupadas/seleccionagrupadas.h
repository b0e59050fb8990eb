#pragma once

#include "reports/comun/facturacionalbaranes.h"
#include "reports/comun/rangosinforme.h"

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
struct SeleccionAgrupadas : RangosSeleccion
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

    //! The listing types whose rows carry the customer.
    bool PorCliente() const { return TipoListado > SoloResumenFamilias; }
};
