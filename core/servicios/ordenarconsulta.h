#pragma once

// Re-sorting a report query by a grid column.

#include <QString>
#include <QVariant>

namespace data {
class DataSet;
}

//! Replaces the last ORDER line (never the first line) of the query's statement with
//! "ORDER BY <field> ASC|DESC", sets the named parameter to the value as an integer and opens
//! the query again. `Campo` may name several fields joined by commas ("A, B"): they sort in that
//! order, the direction on the last. Only fields of the query itself are accepted: anything else,
//! or an empty name, shows "Imposible Ordenar por Este Campo" and leaves the query as it was.
//! Datasets other than the suite's query are left alone.
void OrdenarConsultaPorColumna(bool Ascendente, const QString &Campo, data::DataSet &Query,
                               const QString &Parametro = QString(), const QVariant &Valor = QVariant());
