#pragma once

#include "core/modules/tdatosinformes.h"
#include "reports/ventas/informeventas/seleccionventas.h"

#include <QDateTime>
#include <QString>

//! What "Listado" reads of the form besides its selection fields: the mode, the listing-type
//! choice with the index of each sub-choice combo, the radio buttons checked, the date pickers and
//! the ordering label.
struct OpcionesListadoVentas
{
    int TipoEntrada = 0;
    int TipoListado = 0;
    int ComboBoxOtros = 0;
    int ComboBoxOtrosArticulos = 0;
    int ComboBoxOtrosClientes = 0;
    Facturacion Albaranes = Facturacion::Todos;
    //! The "Situación" radio button checked: 0 all, 1 collected, 2 pending.
    int Situacion = 0;
    QDateTime FechasDesde, FechasHasta;
    QString OrdenadoPor;
};

//! The listing code of the mode, listing type and sub-choice, and the totalling flags it sets to 1
//! (the others 0), into the arguments of the selection record.
void ElegirListadoVentas(const OpcionesListadoVentas &o, ArgumentosSeleccion &a);
//! The whole selection record of a print of the report.
ArgumentosSeleccion ArgumentosListadoVentas(const SeleccionVentas &s, const OpcionesListadoVentas &o);
