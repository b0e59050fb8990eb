#pragma once

#include "reports/comun/consultalineas.h"
#include "reports/comun/ordenacioninforme.h"
#include "reports/comun/rangosinforme.h"
#include "reports/comun/seleccionfacturasventa.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace data {
class DataSet;
}
struct ArgumentosSeleccion;

//! The collection state the commission summary is chosen by ("Tipo Facturas ...").
enum class CobroResumenComisiones { Todas, Pendientes, Cobradas };

//! The selection of the commission summary by invoice: the ranges as the lookups confirmed them
//! (customers, agents, payment methods, customer groups and types, invoice series), each applied
//! only while its "Todos" box is unticked, the invoice numbers (with the series only), the invoice
//! and last-collection dates and the collection state.
struct SeleccionResumenComisiones : SeleccionFacturasVenta
{
    bool TiposCliTodos = true;
    QDate FechaDesde, FechaHasta;
    bool FechasCobrosTodas = true;
    QDate FechaCobroDesde, FechaCobroHasta;
    CobroResumenComisiones Cobro = CobroResumenComisiones::Todas;
};

//! The detail statement (cut after its WHERE line, the conditions and `orderBy` appended) and the
//! totals statement (the same conditions, no order). Invalid when a text has no WHERE line.
ConsultasResultado ConsultasResumenComisiones(const SeleccionResumenComisiones &s, const QStringList &textoDetalle,
                                              const QStringList &textoTotales, const QString &orderBy);

//! An invoice number as the statement binds it: a number beyond the column's range is bound as the
//! column's limit, so a to-box filled with "9999999999" selects up to the last invoice.
int NumeroFacturaComisiones(const QString &texto);

//! Caption -> column of the manual ordering: the only source of the ORDER BY text.
ColumnasOrdenacion ColumnasOrdenacionResumenComisiones();
//! The order list's entries of a listing type (0 by agent and invoice, 1 by invoice and agent).
QStringList OrdenTipoListadoResumenComisiones(int tipoListado);
//! "ORDER BY <columns>" of the entries in order, the direction after the last column only; empty
//! for no entries.
QString OrderByResumenComisiones(const QStringList &entradas, bool descendente);
//! The order entry of a grid column's field (empty: the column cannot order the listing).
QString EntradaOrdenDeCampo(const QString &campo);

//! The names of the totals record's fields.
QStringList CamposTotalResumenComisiones();
//! Fills the one totals record from the rows of the totals statement (one row per invoice and
//! agent): each invoice's amounts once per series and number, the commission base over every row.
//! No rows leave the record empty.
void SumarTotalesResumenComisiones(data::DataSet &totales, data::DataSet &registro);

//! The listing type printed (8950 by agent and invoice, 8952 by invoice and agent).
int CodigoListadoResumenComisiones(int tipoListado);
//! The situation text of the print.
QString SituacionResumenComisiones(CobroResumenComisiones c);

//! The selection record of a print: a range whose "Todos" box is ticked goes empty, so a printed
//! listing never shows a range that was not applied.
ArgumentosSeleccion ArgumentosResumenComisiones(const SeleccionResumenComisiones &s, int tipoListado,
                                                const QString &usuario);
