#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace data {
class DataSet;
}

//! The fourteen purchase measures of the supplier statistics, in the order of the statement and
//! of the month fields (`COMPRABRUTA_ENERO` ... `RANKING_DICIEMBRE`).
const QStringList &MedidasProveedor();
//! The twelve totals of a monthly row: each total field and the measure whose twelve months it
//! adds up (no total for the cost of purchases nor for the financing increase).
const QList<QPair<QString, QString>> &TotalesProveedorMes();
//! The thirteen measures of a yearly row (all but the cost of purchases).
const QStringList &MedidasProveedorAnio();
//! The month field of a measure: the measure, "_" and the month's name in capitals.
QString CampoMes(const QString &medida, int mes);

//! The footer sums of both grids, filled while the rows are loaded (so a sort leaves them alone):
//! the monthly grid's by total field, the yearly grid's by measure.
struct AcumuladosProveedores
{
    QHash<QString, double> Mensual;
    QHash<QString, double> Anual;
    //! Every sum of both grids back to 0.
    void Reiniciar();
};

//! Folds the statistics rows (read once, first to last; the rows of one supplier and year one
//! after the other) into `mensual`, emptied first: one row per supplier code and year, each
//! measure rounded to 2 decimals into its month's field (a month read twice keeps the later
//! value), the twelve totals and the latest regeneration date of the row's months. Each row
//! finished adds its totals to `acumulados`. Rows whose month is not 1 to 12 are skipped: answers
//! how many.
int CargarEstadisticaProveedorAnioMes(data::DataSet &consulta, data::DataSet &mensual,
                                      QHash<QString, double> &acumulados);
//! Folds the statistics rows into `anual`, emptied first: one row per supplier code and year, each
//! of its thirteen measures the sum of the rows read, rounded to 2 decimals at each step. Each row
//! finished adds its measures to `acumulados`.
void CargarEstadisticaProveedorAnio(data::DataSet &consulta, data::DataSet &anual, QHash<QString, double> &acumulados);
//! A yearly row started from a statistics row: its code, name and year, its measures at 0.
void InicializarProveedorAnio(data::DataSet &fila, data::DataSet &consulta);

//! The captions of the ordering lists, sorted.
const QStringList &CamposOrdenacionProveedores();
//! The fields of the monthly (or, `anual`, the yearly) table the captions stand for, in order,
//! joined by ";" (captions that stand for none are left out).
QString CamposOrdenEstadistica(const QStringList &titulos, bool anual);
