#pragma once

#include "reports/estadisticas/comun/consultaestadisticas.h"

namespace data {
class DataSet;
}

// What the purchases against sales by family statistic is made of, apart from its layout: its
// three statements (the sales over the common statement, the purchases of the company's
// purchase delivery notes, the stock of the company group's articles), the merge of their rows
// by article code into one table, the figures worked out per row and the totals.

//! The sales per article: cost, net sale (always on the first stock unit), both units sold, the
//! article with its prices and double-stock mark, and its family.
PartesConsultaEstadisticas PartesCompraVentaFamilias();

//! The purchases per article of the company's purchase delivery notes in the period: gross
//! amount and both units bought, the article with its prices and double-stock mark, its family;
//! the article, supplier (the note's), manufacturer, family, brand, range and family-group
//! ranges when both of their ends are set, and the invoiced state of the note. Only the
//! company's notes, also when consolidating.
ConsultaLineas ConsultaComprasFamilias(const SeleccionEstadisticas &s, int empresa);

//! The first-unit stock of every warehouse row of each article of the company group, now,
//! whatever the period; the article, family, brand and range ranges when both ends are set.
ConsultaLineas ConsultaStockFamilias(const SeleccionEstadisticas &s, int grupoEmpresas);

//! How the stock is valued: at the article's average cost ("P.M.C."), at its last purchase
//! price ("P.U.C.") or not at all.
enum class ValoracionStock { Ninguna, PMC, PUC };
ValoracionStock ValoracionDe(bool pmc, bool puc);

//! The figures of a merged row.
struct CalculoFilaCompraVenta
{
    //! Empty (null) without a valuation.
    double ValorStock = 0;
    bool ConValorStock = false;
    double CostoVenta = 0, ImporteBeneficio = 0, PorcentajeBeneficio = 0, PorcentajeBeneficioCompra = 0;
};
CalculoFilaCompraVenta CalcularFilaCompraVenta(double importeVenta, double costo, double importeCompra,
                                               double stock, double pmc, double puc, ValoracionStock v);

//! The fields of the merged table (and of its copy) declared on a closed memory table, with the
//! calculated VALORSTOCK, COSTOVENTA, IMPORTEBENEFICIO, PORCENTAJEBENEFICIO and
//! PORCENTAJEBENEFICIOCOMPRA; `valoracion` is read each time a row is worked out.
void DeclararCamposCompraVenta(data::DataSet &t, const ValoracionStock *valoracion);

//! Step 4: a row for every sales row, every column copied by name, kept only when its net sale
//! is not 0.
void AnadirVentas(data::DataSet &ventas, data::DataSet &listado);
//! Step 5: each purchase row onto the row of its article code, or a new row (which takes the
//! article and its double-stock mark from the purchase); codes and names filled where empty,
//! amount and units added, prices taken; the change is kept only when the row's purchase amount
//! is then not 0 (a sales row left alone keeps its sales).
void AnadirCompras(data::DataSet &compras, data::DataSet &listado);
//! Step 6: each stock row onto the row of its article code (codes and names filled where
//! empty, the stock added, prices taken); an article only in stock is left out.
void AnadirStock(data::DataSet &stock, data::DataSet &listado);
//! Step 7: every row of `origen` appended to `destino`, field by field.
void CopiarFilasCompraVenta(data::DataSet &origen, data::DataSet &destino);

//! A totals table: SUMAVALORSTOCK, SUMAIMPORTECOMPRA, SUMAIMPORTEVENTA, SUMACOSTOVENTA,
//! SUMAIMPORTEBENEFICIO, SUMACANTIDADCOMPRADA1/2, SUMACANTIDADVENDIDA1/2 and the calculated
//! PORCENTAJEBENEFICIO and PORCENTAJEBENEFICIOCOMPRA (declared after any key fields).
void DeclararTotalesCompraVenta(data::DataSet &t);
//! Starts a totals row with every sum at 0.
void NuevaFilaTotalesCompraVenta(data::DataSet &t);
//! Adds a merged row: its value of stock, amounts, cost and benefit, and the units of its stock
//! unit (the second-unit ones for a double-stock article, else the first-unit ones).
void AcumularFilaCompraVenta(data::DataSet &t, data::DataSet &fila);
