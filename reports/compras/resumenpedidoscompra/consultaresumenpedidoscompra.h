#pragma once

#include "reports/comun/consultalineas.h"
#include "reports/comun/ordenacioninforme.h"
#include "reports/comun/rangosinforme.h"

#include <QDate>
#include <QString>
#include <QStringList>

struct ArgumentosSeleccion;

//! The order state a run narrows the headers to, in the order of "Tipo Documentos...".
enum class EstadoPedidosCompra { Todos = 0, Pendientes, Servidos, ParcialmenteRecibidos, Cancelados };

//! The selection of the purchase-order summary: the code ranges of articles, families, suppliers,
//! warehouses and series, the order numbers (AlbaranDesde / AlbaranHasta), the order dates, the
//! header state and the ORDER BY line the ordering wrote (with its direction). An empty end adds
//! no condition.
struct SeleccionResumenPedidosCompra : RangosSeleccion
{
    bool FechasTodas = true;
    QDate FechasDesde, FechasHasta;
    EstadoPedidosCompra Estado = EstadoPedidosCompra::Todos;
    QString OrderBy;
};

//! The order lines: every line of the company group's orders whose own warehouse belongs to the
//! group (the header's warehouse is only carried along), with the quantities ordered, received
//! and still to receive in both units and the amounts at the line's price, narrowed by the
//! selection and ended by its ORDER BY line. The company group is bound as ParGrupoEmpresas.
ConsultaLineas ConsultaLineasResumenPedidos(const SeleccionResumenPedidosCompra &s, int grupoEmpresas);
//! One row of totals over the same lines and conditions.
ConsultaLineas ConsultaTotalesResumenPedidos(const SeleccionResumenPedidosCompra &s, int grupoEmpresas);
//! The lines the grid shows before any run: every order line of the group scoped through the
//! order's warehouse, the order date as stored, ordered by article code and order number.
ConsultaLineas ConsultaInicialResumenPedidos(int grupoEmpresas);
//! The totals of those lines (what a print before any run adds up).
ConsultaLineas ConsultaTotalesInicialResumenPedidos(int grupoEmpresas);

//! The eight listing types: the captions they put in the ordering, the header texts, the ORDER
//! BY line (no direction) and the listing code; "Tipo Listado" item out of range: the first.
const OpcionOrden &OrdenResumenPedidos(int item);
//! The grouping flag of the selection record an item sets to 1 (none: nullptr).
int ArgumentosSeleccion::*TotalizarResumenPedidos(int item);
//! Every caption of the manual ordering.
const QStringList &CamposOrdenResumenPedidos();
//! The items of "Tipo Listado  ".
const QStringList &TiposListadoResumenPedidos();
