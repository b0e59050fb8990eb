#pragma once

#include "reports/comun/consultalineas.h"
#include "reports/comun/rangosinforme.h"

#include <QDate>
#include <QString>
#include <QStringList>

//! The document state a load run is over: orders (all, pending, served) or delivery notes (all,
//! not invoiced, invoiced).
enum class EstadoPedidosCarga { Todos, Pendientes, Servidos };
enum class EstadoAlbaranes { Todos, SinFacturar, Facturados };

//! The selection of the truck-load report. The codes and names of routes, agents, subjects,
//! warehouses and customers are those of `RangosSeleccion` (empty: no limit); the shipping method
//! is a range of names (the documents store the method as text), the postal code a range of
//! texts; series are ids (0: no limit). The number range is the typed text for orders and the
//! numbers last confirmed in the lookups for delivery notes (0: no limit).
struct SeleccionCarga : RangosSeleccion
{
    bool Albaranes = false;
    EstadoPedidosCarga Pedidos = EstadoPedidosCarga::Todos;
    EstadoAlbaranes EstadoAlbaran = EstadoAlbaranes::SinFacturar;
    QString FormaEnvioDesde, FormaEnvioHasta;
    QString CPostalDesde, CPostalHasta;
    int SerieIdDesde = 0, SerieIdHasta = 0;
    QString NumeroTextoDesde, NumeroTextoHasta;
    int NumeroDesde = 0, NumeroHasta = 0;
    bool FechasTodas = true;
    QDate FechasDesde, FechasHasta;
    bool FechaEntregaTodas = true;
    QDate FechaEntregaDesde, FechaEntregaHasta;
    bool FechasPreparacionCargaTodas = true;
    QDate FechaPreparacionCargaDesde, FechaPreparacionCargaHasta;
};

//! The lines of the orders or delivery notes of the selection: IDLINEAVENTA, IDDOCUMENTO and the
//! customer, for the company bound to ParEmpresa (the caller binds it). Orders filter the
//! ship-to postal code and the delivery and load-preparation dates; notes the note's customer
//! postal code and never those two dates.
ConsultaLineas ConsultaLineasCarga(const SeleccionCarga &s, int empresa);

//! The documents of the selection, one row each, for the manual pre-selection: series code,
//! number, date, id, reference, customer name, shipping method, the document's own warehouse,
//! ship-to, notes, agent, route and subject; ordered by series and number.
ConsultaLineas ConsultaDocumentosCarga(const SeleccionCarga &s, int empresa);

//! The detail of one line (parameter ParLineaVenta): the article, the quantities, boxes, cost,
//! amount, weights, shelf, and the document's customer, route, subject, warehouse, agent and
//! family. The orders' version needs the article, order, customer, warehouse and the article's
//! stock row in the line's warehouse (no row otherwise); the notes' version joins all of them
//! as optional.
QStringList TextoDetalleAlbaranes();
QStringList TextoDetallePedidos();
