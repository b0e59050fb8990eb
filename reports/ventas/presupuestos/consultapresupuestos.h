#pragma once

#include "reports/comun/consultalineas.h"
#include "reports/ventas/presupuestos/seleccionpresupuestos.h"

#include <QStringList>

//! The design texts of the header queries: the quotations with their joins (the creating user
//! inner-joined), and their sums; both end with the company condition.
const QStringList &TextoFilasPresupuestos();
const QStringList &TextoTotalesPresupuestos();

//! The header queries rebuilt from their current texts (kept up to the WHERE line, then one line
//! per condition; the rows query ends with the ordering line).
using ConsultasPresupuestos = ConsultasResultado;
ConsultasPresupuestos ConstruirSeleccionPresupuestos(const SeleccionPresupuestos &s, const QStringList &textoFilas,
                                                     const QStringList &textoTotales);

//! The detail queries written whole: one row per quotation line and agent pairing with the line's
//! profit, their sums, and the per-article sums of the average sale price (parameter ParIdArticulo).
struct DetallePresupuestos
{
    ConsultaLineas filas;
    ConsultaLineas totales;
    ConsultaLineas precioMedio;
};
DetallePresupuestos ConstruirDetallePresupuestos(const SeleccionPresupuestos &s);

//! What the paging shows for a group: the label of its kind ("Serie", "Presupuesto", ...; empty
//! for a kind it does not know).
QString EtiquetaGrupoPresupuestos(const QString &groupBy);
