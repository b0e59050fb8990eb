#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>

class TqnDBGrid;

namespace data {
class DataSet;
class MemoryData;
}

//! How the folds go: the sales ranking's by default; the customer sales by month's with
//! `directo`, `soloTotalNeto` and no `rankingAnual`.
struct OpcionesPlegado
{
    //! Sort the customers on their total net sales ("Total Ventas" in the ordering): the monthly
    //! rows on `TOTALVENTANETA`, the yearly rows on `VENTANETA`.
    bool ordenarPorTotal = false;
    bool descendente = true;
    //! Rows of one customer, year and month from several companies are added into the month
    //! columns (consolidating); the month's share stays the one of the last row.
    bool sumarEmpresas = false;
    //! The yearly view: sort the customers on their yearly share ("Mayor % Ventas" in the ordering).
    bool ordenarPorRanking = false;
    //! Only the first `numeroClientes` customers of the ranking; the rest summed into "Otros".
    bool limitar = false;
    int numeroClientes = 30;
    //! The rows go straight into `destino`, sorted there, and the working table is left alone (no
    //! limit); a yearly row takes its customer's fields once, from its first statistics row
    //! (`InicializarClientesAnio`).
    bool directo = false;
    //! The monthly rows get only `TOTALVENTANETA`; `TOTALIVAMASRECARGO` and `TOTALVENTAS` stay 0.
    bool soloTotalNeto = false;
    //! The yearly rows take the yearly share of their last statistics row; otherwise it stays 0.
    bool rankingAnual = true;
};

//! Folds the statistics rows (read once, from first to last; the rows of one customer and year
//! one after the other) into one row per customer and year with a column per measure and month
//! and the three totals, in the working table `aux`, then copies them, sorted when asked, into
//! `destino`. Both tables are emptied first. Rows whose month is not 1 to 12 are skipped:
//! answers how many.
int CargarEstadisticaClienteAnioMes(data::DataSet &consulta, data::MemoryData &aux, data::MemoryData &destino,
                                    const OpcionesPlegado &opciones);

//! Folds the statistics rows into one row per customer and year with the year's sums (the
//! yearly share of the last row), in `aux`, then copies them, sorted when asked, into `destino`.
//! Answers T, the net sales of every row read.
double CargarEstadisticaClienteAnio(data::DataSet &consulta, data::MemoryData &aux, data::MemoryData &destino,
                                    const OpcionesPlegado &opciones);

//! Copies the working rows, in their order, into the shown table: all of them, or with a limit
//! the first N whole and the rest summed into a last row "Otros" (monthly: the month columns and
//! totals; yearly: the sums and the share of `total`).
void CopiarRanking(data::MemoryData &aux, data::MemoryData &destino, bool mensual, const OpcionesPlegado &opciones,
                   double total);

//! Recomputes `TOTALVENTANETA`, `TOTALIVAMASRECARGO` and `TOTALVENTAS` of the current row (only the
//! first with `soloNeto`).
void TotalesClienteAnioMes(data::DataSet &fila, bool soloNeto);

//! A new yearly row of a customer: its codes, names and year from the statistics row, its sums at 0.
void InicializarClientesAnio(data::DataSet &fila, data::DataSet &consulta);

//! The yearly grid's designed columns.
QStringList ColumnasAnualesClientes();
//! Draws the column of January's share of a monthly grid as a percentage bar; the other columns
//! as the grid does.
void BarraRankingEnero(TqnDBGrid &rejilla);

//! What the share column of January draws in a cell: the white frame (the cell less 1 pixel on
//! every side), the bar over it (`conBarra`), and the text "v%" centred at the top of the cell
//! less 2 pixels (none for an empty value).
struct BarraPorcentaje
{
    int valor = -1;
    QRect marco;
    bool conBarra = false;
    QRect barra;
    QString texto;
};
//! The bar of a value (null: empty) in a cell; the value is rounded to the nearest whole number, a half to the even one.
BarraPorcentaje CalcularBarraPorcentaje(const QVariant &valor, const QRect &celda);
//! Where the text goes: centred in the cell less 2 pixels, at its top.
QPoint PosicionTextoBarra(const QRect &celda, int anchoTexto);
