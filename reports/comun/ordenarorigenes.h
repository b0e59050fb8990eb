#pragma once

#include <QString>
#include <QStringList>

class TqnIBQuery;
namespace data {
class DataSet;
class Field;
}

// Re-sorting a report's result query by the table columns its fields come from.

//! The origin columns (TABLE.COLUMN) of the dataset's fields named in `campos`, in that order;
//! fields it lacks and fields without an origin (computed columns) are left out.
QStringList OrigenesDeCampos(data::DataSet &dataSet, const QStringList &campos);

//! A title click's ascending sort by `campo`, asked first ("Confirmar Ordenación"); a field with no
//! table column behind it (computed) is refused then ("No se puede ordenar por este Campo.").
//! Answers whether the sort goes on.
bool ConfirmarOrdenPorCampo(const data::Field &campo);

//! Rewrites the last line holding ORDER (never the first line) to "ORDER BY <origenes> ASC|DESC"
//! and opens the query again. Only origin columns of the query's own fields reach the statement:
//! anything else, or nothing, leaves the query as it was and answers false.
bool OrdenarPorOrigenes(TqnIBQuery &consulta, const QStringList &origenes, bool ascendente);
