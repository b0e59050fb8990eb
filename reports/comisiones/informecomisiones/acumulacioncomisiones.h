#pragma once

namespace data {
class DataSet;
}

//! The deepest level of the layout by agents and customers: the customer alone, or the customer
//! and the family, or the customer and the article.
enum class NivelClientes { Clientes = 0, Familias = 1, Articulos = 2 };

//! The grand totals of an accumulation, shown in the footers of its grid.
struct TotalesComisiones
{
    double Total_Unidades = 0;
    double Total_Impote = 0;
    double Total_BaseComision = 0;
    double Total_ImporteComision = 0;
    double Total_ImporteMedioDto = 0;
    double Total_OtrosDescuentos1_PP = 0;
    double Total_OtrosDescuentos2_COMERCIAL = 0;
    double Total_OtrosDescuentos3_TOTALES = 0;
};

//! The discount amount of one line: its three discount percentages added (not compounded) over
//! quantity × price.
double DescuentoLinea(double descuento1, double descuento2, double descuento3, double cantidad, double precio);

//! Adds up the agents' commission lines of `lineas` (ordered by the keys of the layout) into
//! `tabla`, emptied first, in one pass: layout 0 one row per agent (with the prompt-payment and
//! commercial discounts of each delivery note counted once), 1 per agent and family, 2 per agent,
//! family and article, 3 per agent and customer (and family or article, as `nivel` says). Each
//! row is appended at the first line of its group and rewritten at every further line with the
//! running sums and the derived average price and percentages. Answers the grand totals.
TotalesComisiones AcumularComisiones(data::DataSet &lineas, data::DataSet &tabla, int tipoListado,
                                     NivelClientes nivel = NivelClientes::Clientes);

//! The grand totals of the rows of `tabla` (an empty value counts 0); the table ends on its first row.
TotalesComisiones CalcularTotales(data::DataSet &tabla);
