#pragma once

#include <QString>

// The base statements of the sales data module, one line of text per line of SQL.
namespace sqlventas {

extern const char *const Modelo347;
extern const char *const Modelo347Trimestre;
extern const char *const IdHojaResumen;
extern const char *const VentasGenerales;
extern const char *const TotalesVentasGenerales;
QString InformeAlbaranesVenta();
QString TotalesInformeAlbaranesVenta();
QString InformePedidosVenta();
QString TotalesPedidosVenta();
QString LineasPedidoArticulos();
QString TotalesLineasPedidoArticulos();
extern const char *const LineasPedido;
extern const char *const AcumuladosPedidosVentaArticulos;
QString InformePresupuestosVenta();
QString TotalesInformePresupuestosVenta();
QString LineasPresupuestoArticulos();
QString TotalesLineasPresupuestoArticulos();
QString InformeVentasDetalladas();
QString TotalesInformeDetallado();
QString InformeVentasDetalladasCamiones();

} // namespace sqlventas
