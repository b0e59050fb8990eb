#pragma once

#include "reports/comun/consultalineas.h"
#include "reports/pedidos/resumenpedidos/seleccionresumenpedidos.h"

// The sales-order lines per article: the rows statement (one row per order line, or per line and
// agent with an agent range) and its totals, both written whole from the selection, and the
// conditions the order statements share.

//! The situations of "Tipo Documentos..." in item order.
enum class SituacionPedidos { Todos, Pendientes, Servidos, ParServidos, Cancelados, EnMontaje, ServidosYParServidos };

//! True when the order's agents are restricted to the main one: while the agents' box is ticked,
//! and while it is unticked with no from code.
bool SoloAgentePrincipal(const SeleccionResumenPedidos &s);

//! The order-date, delivery-date and load-preparation ranges, each while its box is unticked.
void CondicionesFechasPedidos(ConsultaLineas &c, const SeleccionResumenPedidos &s);
//! The reference, while its box is unticked: the text as typed, in upper and in lower case, each
//! between "%", in one condition.
void CondicionReferenciaPedidos(ConsultaLineas &c, const SeleccionResumenPedidos &s);
//! The situation of "Tipo Documentos...": the order's state, or in the lines (`lineas`) for
//! "Pendientes" a stock-1 quantity still to serve on an order that is not cancelled.
void CondicionSituacionPedidos(ConsultaLineas &c, int situacion, bool lineas);
//! The own-documents restriction (none while the rights leave it off).
void CondicionDocumentosPropios(ConsultaLineas &c, const SeleccionResumenPedidos &s);

//! The rows and the totals of the lines per article, company `empresa`: the same joins, the
//! same agent rule and the same conditions, so that the totals cover exactly the listed lines;
//! the rows end with the selection's ORDER BY.
ConsultasResultado ConsultasLineasPedidoArticulos(const SeleccionResumenPedidos &s, int empresa);
