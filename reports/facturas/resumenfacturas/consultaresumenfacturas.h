#pragma once

#include "reports/comun/consultalineas.h"
#include "reports/comun/ordenacioninforme.h"
#include "reports/facturas/resumenfacturas/seleccionresumenfacturas.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

//! The four statements of the sales invoice summary, rebuilt together at every run: one row per
//! invoice, one row per invoice and VAT base, the sums per VAT type and the distinct invoice ids
//! of the summary sheet.
struct ConsultasResumenFacturas
{
    ConsultaLineas facturas, bases, totales, ids;
    //! False when a design-time text holds no WHERE line to keep (nothing can be built).
    bool valida = true;
};

//! The tail of the statement of sums per VAT type.
QString GroupByTotalesIVA();
//! The statement of the invoice ids, written whole up to its company line.
QStringList TextoIdsResumenFacturas();

//! The four statements from the selection and the design-time texts of the first three (each kept
//! up to its WHERE line). Every value is bound.
ConsultasResumenFacturas ConstruirConsultasResumenFacturas(const SeleccionResumenFacturas &s,
                                                           const QStringList &textoFacturas,
                                                           const QStringList &textoBases,
                                                           const QStringList &textoTotales);
//! The sums per VAT type as "Totales por Tipos IVA" rebuilds them: the private-series choice,
//! series and numbers, VAT type, customer, payment method, customer group, agent and dates only.
//! Invalid (no lines) when the text has no WHERE line.
ConsultaLineas ConsultaTotalesProforma(const SeleccionResumenFacturas &s, const QStringList &textoTotales);


// --- Paging -------------------------------------------------------------------------------------

//! The three tables the report pages by, and the list of the groups of a "Agrupar por" item
//! ("Series", "Clientes", "Formas de Pago"); empty lines for any other item.
ConsultaLineas ConsultaGruposResumenFacturas(const QString &groupBy, const SeleccionResumenFacturas &s, int idEmpresa,
                                             int idGrupoEmpresas);
//! The label of the paging ("Serie", "Cliente", "Forma de Pago"; "Agrupado Por" without paging).
QString EtiquetaAgrupadoPor(const QString &groupBy);

// --- Orderings ----------------------------------------------------------------------------------

//! The sort-field captions of a mode (the per-base mode adds "Cód. Tipo IVA").
QStringList CamposOrdenacionResumenFacturas(int modo);
//! The items of "Tipo Listado  " of a mode.
QStringList TiposListadoResumenFacturas(int modo);
//! The items of "Totalizar por".
QStringList TotalizarResumenFacturas();
//! The ordering of a listing type (`tipoListado` the item, -1 none chosen), for "  Por Clientes"
//! by the "Totalizar por" item and "  Código"/"  Nombre"; none for no listing type.
std::optional<OpcionOrden> OrdenResumenFacturas(int tipoListado, int totalizar, bool porNombre);
//! Caption -> column of the manual ordering.
ColumnasOrdenacion ColumnasOrdenacionResumenFacturas();
//! The fields the print of a listing type groups its rows by, outermost first (the series, the
//! customer within the "Totalizar por" key, the agent, ...): a print after the grid was sorted
//! by a title orders by them first, so that it still has one section per group.
QStringList CamposGrupoResumenFacturas(int tipoListado, int totalizar);

// --- Printing -----------------------------------------------------------------------------------

//! The listing type a print uses: the mode and the "Tipo Listado" item (-1: none chosen).
int CodigoListadoResumenFacturas(int modo, int tipoListado);
//! The listing code the summary sheet uses.
int CodigoHojaResumenFacturas(int modo, int tipoListado);
//! "Situación: ..." of the selection record.
QString TextoSituacion(SituacionFacturas s);

struct ArgumentosSeleccion;

//! What the print reads of the form besides the selection.
struct OpcionesListadoResumenFacturas
{
    int Modo = 0;
    int TipoListado = 0;   //!< the "Tipo Listado" item (-1: none chosen)
    int Totalizar = 0;     //!< the "Totalizar por" item
    QString OrdenadoPor;   //!< the caption of the "Ordenado por" label
    QString Usuario;
    QDateTime FechaDesde, FechaHasta;
};

//! The selection record of a print: the situation, ordering, user, the two dates (also with
//! "Todas"), the customer, series, agent, payment method, customer group and type ranges, the
//! listing type, the numbers, the flag the "Totalizar por" item sets and TotalizarPorFamilia 1.
ArgumentosSeleccion ArgumentosListadoResumenFacturas(const SeleccionResumenFacturas &s,
                                                     const OpcionesListadoResumenFacturas &o);
