#pragma once

#include "reports/comun/facturacionalbaranes.h"
#include "reports/comun/rangosinforme.h"

#include <QChar>
#include <QDate>
#include <QString>

//! The selection of the sales delivery-note report as its builders read it: the form's fields
//! (codes and names of each range end, empty = no condition), the invoice filters of the
//! extended selection, and the state of the boxes, radio buttons and date pickers the builders
//! read directly.
struct SeleccionVentas : RangosSeleccion, PaginaSeleccion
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
};
