#pragma once

#include "reports/estadisticas/comun/consultaestadisticas.h"

#include <QString>

namespace data {
class DataSet;
class MemoryData;
}

//! The ABC ranking of the articles sold in a selection: what the ordering dialog chose, the
//! classes it can classify by, the statement, the rows of one article each (or of one class each)
//! and the spreadsheet layout with a header and a total row per class and the grand totals. The
//! printed report and the grid of the statistics form share these pieces.

//! The choices of the ordering dialog, by index.
struct EleccionABC
{
    //! 0 "Unidades", 1 "Importe", 2 "Costo", 3 "Beneficio", 4 "Margen Venta", 5 "Código Artículo",
    //! 6 "Descripción".
    int Medida = 0;
    bool Descendente = false;
    //! 0 "Sin Clasificar", 1 "Familia", 2 "Grupo Familia", 3 "Gama", 4 "Marca".
    int Clasificacion = 0;
    bool SoloTotales = false;
};

//! What the choices mean for the ranking.
struct OrdenABC
{
    bool Asc = true;
    //! The classification's index.
    int TipoAgrupacion = 0;
    //! The class code field and a semicolon ("CODIGOFAMILIA;"), empty without a class.
    QString AgruparPor;
    //! The measure field ("UNIDADES" ... "MargenCom", "NOMBREARTICULO").
    QString CampoABC;
    //! The sort list: `AgruparPor` + `CampoABC`.
    QString Campo;
    //! Class totals only; never without a class.
    bool SoloTolalesSN = false;
};

OrdenABC OrdenDeEleccion(const EleccionABC &e);

//! How a classification reads: the class code and name fields, the captions of the class header
//! and footer, the subtitle's suffix, and the group expression of the printed class (empty
//! without a class).
struct ClaseABC
{
    QString CampoCodigo, CampoNombre;
    QString Cabecera, Pie, Sufijo, Expresion;
};

ClaseABC ClaseDeAgrupacion(int tipoAgrupacion);

//! "Ordenado por " and the measure field as the sort list stores it, then the class's suffix.
QString SubtituloABC(const QString &campo, int tipoAgrupacion);

//! The statement's own parts: per article its units, amount and second-stock ones, cost, double
//! stock mark, and the codes and names of its family, family group, product range and brand; the
//! delivery note and its customer must exist; no order.
PartesConsultaEstadisticas PartesABC();

//! The statement's fields declared on `q` (closed), with the calculated BENEFICIO and MARGENCOM.
void DeclararCamposABC(data::DataSet &q);
//! The fields of a table of ranked rows: the article's family, code and name, its units, cost,
//! amount, id, profit and margin, and its family group's, product range's and brand's code and name.
void DeclararCamposListadoABC(data::DataSet &t);
//! A statement row's BENEFICIO and MARGENCOM: the amount of the unit the article is kept in
//! (the second one for a double-stock article) less its cost, and that profit over that amount in
//! percent (0 without a positive amount).
void CalcularCamposABC(data::DataSet &fila);

//! The statement's rows into `tabla` (open): one row per article, its units and amount those of
//! its second stock unit for a double-stock article; with `soloTotales`, one row per class
//! (`campoCodigo`) summing its articles' figures, its margin the sum of theirs.
void CargarFilasABC(data::DataSet &consulta, data::DataSet &tabla, bool soloTotales, const QString &campoCodigo);

//! Sorts on the fields of `campos` ("CODIGOFAMILIA;IMPORTE"), texts without regard to case,
//! every key in the one direction; rows of equal keys keep their order.
void OrdenarABC(data::MemoryData &t, const QString &campos, bool descendente);

//! The spreadsheet rows of the ranking: `listado` (one row per article) is sorted for the walk
//! by class, then walked appending to `excel` (open, with `tipoOrdenacion`) a header per class
//! (unless `soloTotales`), the articles, a total per class and the grand total, their amounts
//! rounded to `decimales`; last `excel` is sorted so that each class reads header, articles by
//! the measure, total, and the grand total comes last. Without a class the families classify.
void LlenarExcelABC(data::MemoryData &listado, data::MemoryData &excel, const OrdenABC &orden, int decimales);
