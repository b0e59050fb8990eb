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
//! the purchase delivery notes and the sums of their two stock quantities and amounts.
struct EstadoCompraCargada
{
    int IdEmpresa = 0;
    int Anio = 0;
    int IdUltimoMovimiento = 0;
    double Cantidad1 = 0;
    double Cantidad2 = 0;
    double Importe = 0;
};

//! The cache file's name, in the program's folder.
inline constexpr const char *kFicheroCacheCompras = "UltEstadisticaCompraMes.ini";
//! The year's section of the cache file ("ESTADISTICACOMPRASMES_" and the year); a missing file,
//! section or key reads as 0. The file is only read.
EstadoCompraCargada LeerCacheCompras(const QString &fichero, int anio);
//! True when the year loaded is still current: the same last movement, both quantity sums, the
//! year, the company and the amount, the sums compared after rounding to `decimalesCantidad`.
bool OmitirRecarga(const EstadoCompraCargada &cargada, const EstadoCompraCargada &actual, int decimalesCantidad);

//! The last movement and the sums of the year's purchase delivery-note lines, of the kind chosen:
//! of the company, or consolidating, of every company of its group.
ConsultaLineas ConsultaUltimoMovimiento(const SeleccionComprasPorMeses &s, int empresa, int grupoEmpresas);
//! The server procedure that rebuilds the year, with its five values bound.
ConsultaLineas ConsultaRecargaAcumulados(const SeleccionComprasPorMeses &s, int empresa, int grupoEmpresas);
//! The update of the shown supplier of the year's bought rows (real or usual as the kind says).
ConsultaLineas ConsultaProveedorVisualizar(const SeleccionComprasPorMeses &s);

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
//! The query with the year (bound later, :PARANIO), the ranges, the bought (or not-bought)
//! condition and its tail.
ConsultaLineas ConsultaAcumulado(AcumuladoCompras q, const SeleccionComprasPorMeses &s);
