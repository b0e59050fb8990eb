#pragma once

#include "reports/comun/consultalineas.h"
#include "reports/comun/ordenacioninforme.h"
#include "reports/comun/rangosinforme.h"

#include <QDate>
#include <QString>
#include <QStringList>

//! The article types of "Tipo artículo", in the combo's order.
enum class TipoArticuloTransporte { Todos = 0, PuntoVerde, Envase, Varios, Normal, Canon, Radial };
//! The invoicing state of "Tipo Documentos...", in the group's order.
enum class EstadoFacturacionTransporte { Todos = 0, Facturados, SinFacturar };

//! The selection of the transport invoice listing: the code ranges of series, warehouses (the
//! line's), suppliers, families and articles, the delivery-note numbers (AlbaranDesde /
//! AlbaranHasta, as typed), the delivery dates, the article type, the invoicing state and the
//! ORDER BY line of the manual ordering (empty: the fixed order). An empty end adds no condition.
struct SeleccionFacturaTransporte : RangosSeleccion
{
    bool FechasTodas = true;
    QDate FechasDesde, FechasHasta;
    TipoArticuloTransporte Tipo = TipoArticuloTransporte::Todos;
    EstadoFacturacionTransporte Estado = EstadoFacturacionTransporte::Todos;
    QString OrderBy;
};

//! The purchase delivery-note lines of the company (`empresa`, bound as ParEmpresas), one row per
//! line with its note's figures repeated and a note without lines as one row, narrowed by the
//! selection and ordered by its ORDER BY line or else by series, number and line.
ConsultaLineas ConsultaFacturaTransporte(const SeleccionFacturaTransporte &s, int empresa);

//! The fixed order of every run without a manual ordering.
QString OrdenFijoFacturaTransporte();
//! The items of "Tipo artículo" and of "Tipo Documentos...".
const QStringList &TiposArticuloTransporte();
const QStringList &EstadosFacturacionTransporte();
//! Every caption of the manual ordering, as the dialog lists them.
const QStringList &CamposOrdenFacturaTransporte();
//! The manual ordering's caption -> column table.
ColumnasOrdenacion ColumnasOrdenFacturaTransporte();
