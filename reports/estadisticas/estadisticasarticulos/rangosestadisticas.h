#pragma once

#include "reports/comun/rangosinforme.h"
#include "reports/estadisticas/estadisticasarticulos/seleccionestadisticas.h"

class TFormInforme;

//! The code ranges of a statistics selection page into `s` (customers and their groups, zones,
//! routes, agents, articles, families and their groups, product lines and brands): each as its
//! edits hold it in `r`, and the whole range (both ends empty) when its "all" box is ticked or the
//! page does not show it.
void CopiarRangosEstadisticas(const TFormInforme &f, const RangosSeleccion &r, SeleccionEstadisticas &s);
