#pragma once

#include "reports/pedidos/resumenpedidos/listadopedidos.h"

#include <optional>

// The orderings and listing types of the sales-order lines per article.

//! The captions of the lines' manual ordering, in alphabetical order.
const QStringList &CamposOrdenacionLineasPedidos();
//! The items of "Tipo Listado  ".
const QStringList &TiposListadoLineasPedidos();
//! The items of the articles' combo (shown by "  Por Familias") and the customers' combo (shown by
//! "  Por Clientes").
const QStringList &OtrosArticulosPedidos();
const QStringList &OtrosClientesPedidos();
//! The ordering of a "Tipo Listado" item: "  Por Familias" (1) by the articles' combo item
//! `articulos`, "  Por Clientes" (3) by the customers' combo item `clientes`; codes or names as
//! `nombre` says; none for an item outside the table. `Combo` is 1 for the articles' combo, 2 for
//! the customers'.
std::optional<OpcionOrden> OrdenLineasPedidos(int tipo, int articulos, int clientes, bool nombre);
//! The listing type and flags of the print: 9011 with no item chosen.
ListadoPedidos ListadoLineasPedidos(int tipo, int articulos, int clientes);
