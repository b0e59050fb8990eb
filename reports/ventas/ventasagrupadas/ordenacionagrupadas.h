#pragma once

#include "reports/comun/ordenacioninforme.h"
#include "reports/ventas/ventasagrupadas/seleccionagrupadas.h"

#include <QString>
#include <QStringList>

//! An ordering of the grouped sales report: its captions are the grouping names that go to the
//! manual-ordering list, its ORDER BY carries the direction after the last column. A sub-choice
//! combo with no item chosen leaves the texts as they were and gives no ordering (not `Aplicada`).
using OrdenacionAgrupadas = OpcionOrden;

//! The ordering of the selection's listing type, sub-choice, code/name choice and direction.
OrdenacionAgrupadas OrdenarAgrupadas(const SeleccionAgrupadas &s);

//! The grouping names the manual-ordering dialog offers, sorted.
const QStringList &CamposOrdenacionAgrupadas();
