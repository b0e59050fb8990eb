#pragma once

#include "reports/estadisticas/bonificaciones/seleccionbonificaciones.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

//! The server's bonus calculation, which leaves its result in TABLACALCULOBONIFICACIONES.
inline constexpr const char *kProcedimientoBonificaciones = "prCalculoBonificacionesCliente";

//! The code the calculation takes for the invoiced state of "Facturados": "T" every delivery
//! note (item 0, and anything unknown), "F" the invoiced ones (1), "P" those without invoice (2).
QString CodigoFacturados(int indice);

//! The calculation's inputs in call order, named as the server names them: the company group and
//! the company, the eight code ranges (empty texts for a whole range), the invoiced state and the
//! period (`FechaInicial`, `FechaFinal` as they stand).
QList<QPair<QString, QVariant>> ParametrosBonificaciones(const SeleccionBonificaciones &s, int grupoEmpresas, int empresa);
