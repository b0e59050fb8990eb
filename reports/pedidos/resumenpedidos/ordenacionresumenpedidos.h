#pragma once

#include "reports/pedidos/resumenpedidos/listadopedidos.h"

#include <optional>

// The orderings and listing types of the order headers.

//! The captions of the headers' manual ordering, in alphabetical order.
const QStringList &CamposOrdenacionCabecerasPedidos();
//! The items of "Tipo Listado  " and of the combo "Otros...".
const QStringList &TiposListadoCabecerasPedidos();
const QStringList &OtrosCabecerasPedidos();
//! The ordering of a "Tipo Listado" item (6: "  Otros...", then by the combo's item `otros`),
//! codes or names as `nombre` says; none for an item outside the table.
std::optional<OpcionOrden> OrdenCabecerasPedidos(int tipo, int otros, bool nombre);
//! The listing type and flags of the print: 520 with no item chosen.
ListadoPedidos ListadoCabecerasPedidos(int tipo, int otros);
