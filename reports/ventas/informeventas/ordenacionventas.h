#pragma once

#include "reports/comun/ordenacioninforme.h"

#include <optional>

//! The field captions of the mode (header summary or detail per article), in the order listed.
const QStringList &CamposOrdenacionVentas(bool cabeceras);
//! Caption -> column of the manual ordering of the mode.
const ColumnasOrdenacion &ColumnasOrdenacionVentas(bool cabeceras);

//! The ordering of a listing type; none for the types whose sub-choice combo decides (and for an
//! index out of the list).
std::optional<OpcionOrden> OrdenTipoListadoVentas(bool cabeceras, int indice, bool porNombre);
//! The ordering of an item of "Otros" of the mode.
std::optional<OpcionOrden> OrdenOtrosVentas(bool cabeceras, int indice, bool porNombre);
//! The orderings of the article and customer totalling combos (detail mode); their heading item
//! 0 acts as item 1.
std::optional<OpcionOrden> OrdenTotalizarArticulosVentas(int indice, bool porNombre);
std::optional<OpcionOrden> OrdenTotalizarClientesVentas(int indice, bool porNombre);

//! Which sub-choice combo a listing type shows (none, "Otros", articles or customers).
enum class ComboOrdenVentas { Ninguno, Otros, Articulos, Clientes };
ComboOrdenVentas ComboDeTipoListado(bool cabeceras, int indice);
