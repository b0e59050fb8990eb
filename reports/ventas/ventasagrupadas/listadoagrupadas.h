#pragma once

#include "core/modules/tdatosinformes.h"
#include "reports/ventas/ventasagrupadas/seleccionagrupadas.h"

#include <QDateTime>
#include <QString>

//! What the print of the grouped sales report reads besides the selection: the "Situación" radio
//! button checked (0 all, 1 collected, 2 pending), the date pickers and the ordering label.
struct OpcionesListadoAgrupadas
{
    int Situacion = 0;
    QDateTime FechasDesde, FechasHasta;
    QString OrdenadoPor;
};

//! The listing code of the listing type and sub-choice, and the totalling flags it sets to 1
//! (the twelve flags of the report otherwise 0).
void ElegirListadoAgrupadas(const SeleccionAgrupadas &s, ArgumentosSeleccion &a);
//! The whole selection record of a print of the report.
ArgumentosSeleccion ArgumentosListadoAgrupadas(const SeleccionAgrupadas &s, const OpcionesListadoAgrupadas &o);
