#pragma once

#include "reports/comun/consultalineas.h"
#include "reports/comun/ordenacioninforme.h"
#include "reports/comun/rangosinforme.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

//! The five views of the collections situation, as the Tag of their buttons.
enum class VistaSituacion {
    PorFacturas = 0,
    VtosPendientes = 1,
    CarteraEnCurso = 2,
    Devoluciones = 3,
    CarteraEnRiesgo = 4,
};

//! The "Visualizar" choice: every row, the rows with something pending, the collected rows.
enum class VisualizarSituacion { Todos = 0, Pendientes = 1, Cobradas = 2 };

//! The criteria of the collections situation, as the form keeps them. The code ranges are the
//! customer, agent, series (`Serie…`), customer group and type, route, zone and payment method
//! pairs of `RangosSeleccion`.
struct SeleccionSituacionCobros : RangosSeleccion
{
    QString BancoRemesa;                 // one remittance bank; empty: all
    QString Cartera;                     // one portfolio; empty: all
    bool FechasFacturasTodasSN = true;   // invoice dates "Todas"
    bool FechasVtosTodasSN = true;       // due dates "Todas"
    QDate FechaFacDesde{1900, 1, 1}, FechaFacHasta{9999, 12, 31};
    QDate FechaVtoDesde{2000, 1, 1}, FechaVtoHasta{9999, 12, 31};
    VisualizarSituacion Visualizar = VisualizarSituacion::Pendientes;
    VistaSituacion TipoVisualizacion = VistaSituacion::PorFacturas;
    int OpcionCarteraCurso = 0;          // 0 all, 1 pending, 2 remitted
    int OpcionCarteraRiesgo = 0;         // 0 all, 1 with risk control, 2 at a date
    QDate FechaActual;                   // the "A Fecha" day
    bool ConsolidarEmpresas = false;     // every consolidated company of the group (-1)
    int Empresa = 0;                     // the session's company
    int TipoListado = 0;                 // item of the list type
    int GrupoEmpresas = 0;               // the session's company group
    bool FechasDevTodasSN = true;        // return dates "Todas"
    QDate FechaDevDesde{2000, 1, 1}, FechaDevHasta{9999, 12, 31};
    QString BancoRemesaDevoluciones;     // the returns pages' bank bar; empty: all
    QString CarteraDevoluciones;         // the returns pages' portfolio bar; empty: all
};

//! The six list types, in combo order: the combo text, the two heading labels, the ORDER BY
//! line and the listing code they print with (`Captions` holds the combo text).
const QList<OpcionOrden> &TiposListadoSituacion();
//! The list type of an item; an item outside the table counts as the first.
const OpcionOrden &TipoListadoSituacion(int item);

//! The SELECT part of the situation statement: every output of the procedure under its alias,
//! then FROM the procedure with its 21 parameters (the four dates through f_StripTime).
QStringList TextoSituacionCobros();

//! "FROM <procedure>(" and the 21 parameters one a line, the four dates through f_StripTime.
QStringList lineasProcedimiento(const QString &procedimiento);
//! Binds the 21 parameters of the situation procedures as the form fills them.
void AsignarParametrosSituacion(ConsultaLineas &c, const SeleccionSituacionCobros &s);

//! The situation statement of a selection: the 21 procedure parameters bound as the form fills
//! them, the WHERE of the view, its option, the Visualizar choice, the title-bar filters and the
//! agent, route and due-date ranges (every value bound), then the list type's ORDER BY.
ConsultaLineas ConsultaSituacionCobros(const SeleccionSituacionCobros &s);

//! The SELECT part of the managed returns statement: every output of the returns procedure under
//! its alias, then FROM the procedure with its 21 parameters.
QStringList TextoDevoluciones();
//! The statement of a returns page: page 0 the return movements no document was made for (the
//! company's, or with consolidation the session's group's), the customer range, the due-date and
//! return-date ranges when their boxes are off; pages 1 and 2 the returns procedure with the 21
//! parameters, the split on amount and collected part, the title-bar and bar filters, the agent
//! and route ranges and always the due-date range. `orden` is a whole ORDER BY line; empty, the
//! page's own order. Every value bound.
ConsultaLineas ConsultaDevoluciones(const SeleccionSituacionCobros &s, int pagina, const QString &orden);

//! The situation text the print step writes for a view ("Vista por Facturas", ...).
QString TextoSituacion(VistaSituacion vista);
//! The listing code of a view other than returns and a list type item.
int CodigoListadoSituacion(int tipoListado);

//! The returns order dialog's result: the ORDER BY text for the returns query and the listing
//! code it prints with.
struct OrdenDevoluciones
{
    QString OrderBy;
    int CodigoListado = 0;
};
//! For a returns page (0 unmanaged, 1 and 2 managed and history), an order (0 "Clientes",
//! 1 "Fecha Vto", 2 "Importes", 3 "Fecha Devolución") and the direction.
OrdenDevoluciones OrdenListadoDevoluciones(int paginaDevoluciones, int orden, bool descendente);

//! What the print step hands to the designer for a view: the dataset names offered and the
//! master dataset's name.
struct DatasetsImpresionSituacion
{
    QStringList Nombres;
    QString Principal;
};
DatasetsImpresionSituacion DatasetsImpresion(VistaSituacion vista, int paginaDevoluciones);

//! One row of the documents query of an invoice: the document's id, number and series.
struct DocumentoFactura
{
    int Id = 0;
    int Numero = 0;
    QString Serie;
};
//! The tabs of the documents window: one per distinct document in the order given (the query
//! orders by real due date and repeats a document once per due date it pays), at most ten;
//! each reads "..." and the last two characters of the number, the sixth series "/" number.
QList<QPair<int, QString>> PestanasDocumentos(const QList<DocumentoFactura> &filas);
//! The notice of a document without invoice due dates.
QString AvisoDocumento(bool devolucion, bool remesa);
