#pragma once

#include <QString>
#include <QStringList>

namespace data {
class DataSet;
class MemoryData;
} // namespace data

//! The article sales by month: the delivery-note lines read one by one and folded in memory into
//! one row per article with twelve month columns and a total, of amounts and of units, then into
//! one row per family and one row of month totals. Each step is a fold of its own over plain
//! tables, so that it can be run and checked without a report.
namespace ventasmeses {

//! The month suffixes, January first, and the total's suffix.
QString Mes(int mes);
inline const QString kTotal = QStringLiteral("TOTAL");
//! The article code fields hold 20 characters: "* " and an article code of 18 stay whole.
constexpr int kLargoCodigo = 20;

//! The lines as counted: IMPORTELINEA, CANTIDADSTOCK1, FECHAALBARAN, CODIGOARTICULO,
//! NOMBREARTICULO, CODIGOFAMILIA, NOMBREFAMILIA.
void DeclararLineas(data::DataSet &t);
//! One row per article: CODIGOFAMILIA, NOMBREFAMILIA, CODIGOARTICULO, NOMBREARTICULO, IMPORTE and
//! each month suffix, IMPORTETOTAL, UNIDADES and each month suffix, UNIDADESTOTAL.
void DeclararArticulos(data::DataSet &t);
//! The sums of a family (with `conFamilia` its CODIGOFAMILIA and NOMBREFAMILIA) or of every family:
//! SUMAIMPORTE and SUMAUNIDADES with each month suffix, and the calculated SUMAIMPORTETOTAL and
//! SUMAUNIDADESTOTAL, each the sum of its twelve months.
void DeclararTotales(data::DataSet &t, bool conFamilia);
//! The amount fields of the article rows (months and total), then of the totals tables.
QStringList CamposImporte(const QString &raiz = QStringLiteral("IMPORTE"));
QStringList CamposUnidades(const QString &raiz = QStringLiteral("UNIDADES"));

//! The statement's rows (IMPORTELINEA, CANTIDADSTOCK1, CANTIDADSTOCK2, FECHAALBARAN, DOBLESTOCK,
//! CODIGOARTICULO, NOMBREARTICULO, CODIGOFAMILIA, NOMBREFAMILIA) into `lineas`, one row each. The
//! amount is always the line's. The units are the first stock's with `soloStock1`; otherwise an
//! article kept in its second stock unit (DOBLESTOCK exactly 1) counts its second-stock units and
//! its code becomes "* " and the code.
void CargarLineas(data::DataSet &consulta, data::MemoryData &lineas, bool soloStock1);

//! The month fold: the lines sorted by family, article and date (texts without regard to case),
//! one row of `articulos` per article code, which takes the family and the names of the article's
//! last line and adds each line's amount and units into its month (whatever the year) and into
//! the total. Each new row goes ahead of the rows already made, so that the table runs from the
//! highest family and article to the lowest. `copia` is emptied and takes the same rows, field by
//! field.
void AcumularMeses(data::MemoryData &lineas, data::MemoryData &articulos, data::MemoryData &copia);

//! One row of `familias` per family code of the article rows (sorted by family, without regard to
//! case), its name and the sums of its articles' twelve months of amounts and of units.
void AcumularFamilias(data::MemoryData &articulos, data::MemoryData &familias);

//! The one row of `meses` with the sums of every family's twelve months of amounts and of units;
//! no row when there are no families.
void AcumularTotalesMeses(data::DataSet &familias, data::MemoryData &meses);

} // namespace ventasmeses
