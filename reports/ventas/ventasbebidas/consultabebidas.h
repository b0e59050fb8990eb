#pragma once

#include "reports/comun/consultalineas.h"
#include "reports/comun/facturacionalbaranes.h"
#include "reports/comun/rangosinforme.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

//! The selection of the beverage-distribution sales report as its statements read it: the range
//! fields (empty = no condition; a range whose all-box is ticked is empty), the boxes of agents,
//! zones and delivery dates, the invoicing state, the paging group and order, and the session's
//! document rights.
struct SeleccionBebidas : RangosSeleccion, PaginaSeleccion
{
    Facturacion facturacion = Facturacion::Todos;
    //! "Todos" of the agent, "Todas" of zones and of delivery dates ticked.
    bool AgentesTodos = true;
    bool ZonasTodos = true;
    bool FechasTodas = false;
    QDate FechasDesde, FechasHasta;
    //! Only the user's own delivery notes, else only those of the user's agent.
    bool SoloDocumentosUsuario = false;
    bool SoloDocumentosAgente = false;
    int IdUsuario = 0;
    int IdAgente = 0;
};

//! The statements of a run over delivery-note lines: the lines (one row per line and joined line
//! agent: the note's principal agent, or every agent of the note when one agent is chosen), their
//! sums (the note amounts once per line row) and the sums of the whole selection for one article
//! (`ParIdArticulo`), without the paging group.
struct ConsultasLineasBebidas
{
    ConsultaLineas filas;
    ConsultaLineas totales;
    ConsultaLineas precioMedio;
};
ConsultasLineasBebidas ConsultasLineasVentasBebidas(const SeleccionBebidas &s);

//! The statements of a run over delivery notes: the rows and totals kept from their current texts
//! up to the WHERE line (not valid when a text has none), and the ids of the selected notes for
//! the summary sheet (no group, no order).
struct ConsultasAlbaranesBebidas : ConsultasResultado
{
    ConsultaLineas ids;
};
ConsultasAlbaranesBebidas ConsultasAlbaranesVentasBebidas(const SeleccionBebidas &s, const QStringList &textoFilas,
                                                          const QStringList &textoTotales);

//! The fixed order of an entry (0 the delivery notes, 1 their lines).
struct OrdenFijoBebidas
{
    QString TipoListado, OrdenadoPor;
    QStringList Captions;
    //! Without the direction.
    QString OrderBy;
};
OrdenFijoBebidas OrdenBebidas(int tipoEntrada);

//! The order composed in the manual-ordering dialog: each chosen caption's column (a caption the
//! entry's table lacks adds none) joined by ",", after "ORDER BY " and followed by " ASC " or
//! " DESC "; empty when no caption gave a column. The label lists every chosen caption.
struct OrdenManualBebidas
{
    QString OrderBy;
    QString Etiqueta;
};
OrdenManualBebidas OrdenManualVentasBebidas(const QStringList &elegidos, bool descendente,
                                            const QHash<QString, QString> &columnas);
//! Caption -> column of an entry's manual ordering.
QHash<QString, QString> ColumnasOrdenBebidas(int tipoEntrada);
//! The captions the manual-ordering dialog offers (the same in both entries).
QStringList CaptionsOrdenBebidas();
