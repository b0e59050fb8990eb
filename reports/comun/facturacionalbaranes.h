#pragma once

//! Which delivery notes by invoicing: the radio buttons "Albaranes ..." of the sales reports.
enum class Facturacion { Todos, SinFacturar, Facturados };
