#pragma once

#include "reports/comun/rangosinforme.h"
#include "reports/estadisticas/comun/seleccionestadisticas.h"

#include <initializer_list>

class QGridLayout;
class TFormInforme;

//! The rows of `entidades` on a statistics selection page, on `g` from row `fila` in the order
//! given, writing into `s`: each under the title, control names and box caption the statistics
//! forms give it (customers and their groups, zones, routes, agents, articles, families and their
//! groups, product lines, brands, bonus groups). `ventanaClientes` captions the customers' search
//! window when given.
void CrearRangosEstadisticas(TFormInforme &f, RangosSeleccion &s, QGridLayout *g, int &fila,
                             std::initializer_list<Entidad> entidades, const char *ventanaClientes = nullptr);

//! The code ranges of a statistics selection page into `s` (customers and their groups, zones,
//! routes, agents, articles, families and their groups, product lines and brands): each as its
//! edits hold it in `r`, and the whole range (both ends empty) when its "all" box is ticked or the
//! page does not show it.
void CopiarRangosEstadisticas(const TFormInforme &f, const RangosSeleccion &r, SeleccionEstadisticas &s);
