#pragma once

#include "reports/comun/consultalineas.h"

#include <QDateTime>
#include <QString>

//! The statements, the user sort and the calculated fields of the article history per customer.
namespace historico {

//! The criteria of a load: the session company, the customer, the from-date (counted from 00:00
//! of its day) and the shipping address (0: every address).
struct CriteriosHistorico
{
    int Empresa = 0;
    int Cliente = 0;
    QDateTime Fecha;
    int DireccionEnvio = 0;
};

//! The article page: one row per article bought since the date, with the last sale date and the
//! summed quantities and boxes, grouped by article and family; ordered by family and article code
//! unless `orderBy` (a line of `OrderByCampo`) is given.
ConsultaLineas ConsultaArticulos(const CriteriosHistorico &c, const QString &orderBy = {});
//! The line page: one row per delivery-note line; with `articulo` only the lines of that article
//! code. Ordered by family and article code (all articles) or by series and number (one article),
//! unless `orderBy` is given.
ConsultaLineas ConsultaLineasDetalle(const CriteriosHistorico &c, const QString *articulo = nullptr,
                                     const QString &orderBy = {});

//! The origin text of a field of the article query (`articulos`) or of the line query, from the
//! fixed table of the statements' own columns: "NO" for a calculated field, empty for a name
//! that is not a field of the query.
QString OrigenCampo(bool articulos, const QString &campo);
//! "ORDER BY <origin> ASC|DESC" when `origen` is an origin of that query's table (not "NO");
//! empty otherwise, so no other text ever reaches the statement.
QString OrderByCampo(bool articulos, const QString &origen, bool descendente);

//! The calculated fields of one line.
struct CalculosLinea
{
    double PmcUnitario = 0;
    double CostoLinea = 0;
    double ImporteBeneficio = 0;
    double PorcentajeBeneficioVenta = 0;
};
//! The quantity is the second stock quantity for an article with double stock, the first
//! otherwise; the unit cost is the line's cost over the quantity's absolute value (the cost itself
//! for a quantity of 0); profit and its percentage are 0 when the line amount is 0.
CalculosLinea CalcularLinea(int dobleStock, double cantidad1, double cantidad2, double precioMedioCoste,
                            double importeLinea);

//! The display mask for a number of decimals: "#,###" for 0, otherwise "#,##0." and one "0" per
//! decimal.
QString Formato(int decimales);

} // namespace historico
