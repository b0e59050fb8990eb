#pragma once

#include "reports/pedidos/comun/consultadepositos.h"

#include <QString>

//! The deposit-note lines of the customer `codigoCliente` in the company, summed by article and
//! line name, or by family, ordered by article (family) code; every date of note counts unless
//! the date range applies.
ConsultaLineas ConsultaDepositosCliente(const SeleccionDepositos &s, const QString &codigoCliente, int empresa);

//! The store-outs ("S") of deposit warehouses to that customer in the company, summed by article
//! or by family, ordered by article (family) code.
ConsultaLineas ConsultaPartesCliente(const SeleccionDepositos &s, const QString &codigoCliente, int empresa);
