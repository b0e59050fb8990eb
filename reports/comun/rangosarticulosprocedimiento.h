#pragma once

#include "reports/comun/tformlistadoprocedimiento.h"

#include <QString>
#include <QStringList>

//! The pieces the article list reports over a delivery-note procedure (the last sale and the last
//! purchase price) share: the ranges over the article catalogue, the agent and the series as their
//! pages show them, the delivery-note dates and the ordering table read from a column list.
namespace rangosarticulosprocedimiento {

//! "Artículos", "Familias" and "Grupo Familias": the article, its family and its family group.
RangoProcedimiento Articulos();
RangoProcedimiento Familias();
RangoProcedimiento GruposFamilias();
//! "Agentes": the agent of the document's other party; `filtro` names the procedure's parameters
//! and the record's fields (AGENTECLIENTE, AGENTEPROVEEDOR).
RangoProcedimiento Agentes(const QString &filtro);
//! "Series": the delivery note's series, written with codes only in the selection record.
RangoProcedimiento SeriesAlbaran();

//! The date range is the delivery note's date.
void FechasAlbaran(DefinicionListadoProcedimiento &d);

//! The manual ordering's caption -> column table of a declared column list: each line's title
//! and field.
ColumnasOrdenacion ColumnasDeLista(const QStringList &lineas);

} // namespace rangosarticulosprocedimiento
