#pragma once

#include "reports/comun/consultalineas.h"
#include "reports/comun/rangosinforme.h"

#include <QString>
#include <QStringList>

//! The selection of the purchases by month: the year, the kind of delivery notes, the supplier
//! the rows are shown under, consolidation, the switch to the articles not bought and the seven
//! code ranges (families, articles, brands, ranges, manufacturers, suppliers and usual suppliers;
//! an empty end adds nothing, a range whose "all" box is ticked is left empty).
struct SeleccionComprasPorMeses : RangosSeleccion
{
    int Anio = 0;
    //! 0 every purchase delivery note, 1 the invoiced ones, 2 the ones not invoiced.
    int TipoAlbaranes = 0;
    //! 0 rows under their real supplier, 1 under the article's usual supplier.
    int TipoListado = 0;
    bool Consolidar = false;
    //! Only the articles not bought in the year.
    bool IncluirArticulosSinCompra = false;
};

//! What a load of the year was made from: the company, the year, the last warehouse movement of
//! the purchase delivery notes, the sums of their two stock quantities and amounts, and the scope
//! whose rows it wrote (see AmbitoCompras).
struct EstadoCompraCargada
{
    int IdEmpresa = 0;
    int Anio = 0;
    int IdUltimoMovimiento = 0;
    double Cantidad1 = 0;
    double Cantidad2 = 0;
    double Importe = 0;
    QString Ambito;
};

//! The scope of a load's rows in the table (its `AMBITO`): the company ("E" and its id), or when
//! consolidating the company group ("G" and its id), then "/" and the kind of delivery notes.
//! Each scope has rows of its own; a load replaces its scope's rows only.
QString AmbitoCompras(const SeleccionComprasPorMeses &s, int empresa, int grupoEmpresas);

//! The cache file's name, in the folder the program writes its files to.
inline constexpr const char *kFicheroCacheCompras = "UltEstadisticaCompraMes.ini";
//! The year's section of the cache file ("ESTADISTICACOMPRASMES_" and the year); a missing file,
//! section or key reads as 0 (empty scope). A file that other users could change (see
//! files::othersCannotChange) is not trusted: it reads as missing, with a line in the log.
EstadoCompraCargada LeerCacheCompras(const QString &fichero, int anio);
//! Writes the year's section after a load (the other sections stay as they were). False, with
//! the reason in `error`, when the file could not be saved.
bool GuardarCacheCompras(const QString &fichero, const EstadoCompraCargada &cargada, QString *error = nullptr);
//! True when the year loaded is still current: the same last movement, both quantity sums, the
//! year, the company, the amount and the scope, the sums compared after rounding to
//! `decimalesCantidad`.
bool OmitirRecarga(const EstadoCompraCargada &cargada, const EstadoCompraCargada &actual, int decimalesCantidad);

//! The last movement and the sums of the year's purchase delivery-note lines, of the kind chosen:
//! of the company, or consolidating, of every company of its group.
ConsultaLineas ConsultaUltimoMovimiento(const SeleccionComprasPorMeses &s, int empresa, int grupoEmpresas);
//! The server procedure that rebuilds the year, with its five values bound.
ConsultaLineas ConsultaRecargaAcumulados(const SeleccionComprasPorMeses &s, int empresa, int grupoEmpresas);
//! After the server's rebuild, in its transaction: the scope's former rows of the year removed,
//! then the rows the rebuild wrote (empty scope) moved to the scope.
QList<ConsultaLineas> ConsultasAmbitoRecargado(const SeleccionComprasPorMeses &s, const QString &ambito);
//! The update of the shown supplier of the year's bought rows of the scope (real or usual as the
//! kind says).
ConsultaLineas ConsultaProveedorVisualizar(const SeleccionComprasPorMeses &s, const QString &ambito);

//! The six queries the statistic reads.
enum class AcumuladoCompras {
    PorProveedor,      //!< one row per shown supplier
    PorProveedor2,     //!< the suppliers of one article (:PARCODIGOARTICULO)
    TotalesDeCompra,   //!< the totals of the selection
    TotalesDeCompra2,  //!< the totals of one shown supplier (:PARCODIGOPROVEEDOR)
    CompraMes,         //!< one row per article
    CompraMes2,        //!< the rows of one shown supplier (:PARCODIGOPROVEEDOR)
};
//! The query's statement without any range (the columns it gives).
QStringList TextoBaseAcumulado(AcumuladoCompras q);
//! The column each range bounds in the query (empty: the query leaves the range out).
QString ColumnaRangoAcumulado(AcumuladoCompras q, Entidad e);
//! The seven ranges, in the order the statements add them.
const QList<Entidad> &EntidadesComprasPorMeses();
//! The query with the year (bound later, :PARANIO), the scope's rows (:PARAMBITO), the ranges,
//! the bought (or not-bought) condition and its tail.
ConsultaLineas ConsultaAcumulado(AcumuladoCompras q, const SeleccionComprasPorMeses &s,
                                 const QString &ambito = QString());
