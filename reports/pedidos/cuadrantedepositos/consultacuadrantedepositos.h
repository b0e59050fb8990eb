#pragma once

#include "reports/pedidos/comun/consultadepositos.h"

#include <QDateTime>
#include <QString>

//! The customers of the company's deposit notes (IDCLIENTES, CODIGO, NOMBRE), in the customer
//! range unless its box is ticked, ordered by code.
ConsultaLineas ConsultaClientesAlbaranesDeposito(const SeleccionDepositos &s, int empresa);
//! The customers of the company's store-outs ("S") whose warehouse or destination warehouse is a
//! deposit warehouse, in the customer range unless its box is ticked, ordered by code.
ConsultaLineas ConsultaClientesPartesDeposito(const SeleccionDepositos &s, int empresa);

//! The deposit-note lines of the company from the group's initial-stock day `fechaStockInicial`
//! on, summed per customer and article and deposit warehouse (per customer and family in the family
//! view), ordered by article (family) code, then customer code and warehouse, in the selection's
//! ranges.
ConsultaLineas ConsultaCuadranteAlbaranes(const SeleccionDepositos &s, int empresa, const QDateTime &fechaStockInicial);
//! The store-outs "S" and "ST" of deposit warehouses to a customer of the company from the
//! initial-stock day on, summed per customer and article (family), in the same order and ranges.
ConsultaLineas ConsultaCuadrantePartes(const SeleccionDepositos &s, int empresa, const QDateTime &fechaStockInicial);

//! The text of a cell: the quantity `cantidad` rounded to 2 decimals (no digits when 0), a blank,
//! the unit label, two blanks, a line break, and the cost in parentheses with two decimals (no
//! digits when 0) followed by " €)  ".
QString TextoCeldaDeposito(double cantidad, double coste, const QString &unidad);
//! The text of a cost of the total row: two decimals (no digits when 0) followed by " €  ".
QString TextoCosteDeposito(double coste);
