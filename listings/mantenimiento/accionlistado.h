#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace data {
class DataSet;
}

//! What the report designer is given for one listing type: the names of the program's datasets a
//! listing of the type may read, in the order offered, and the one that drives its detail band.
struct DatasetsTipoListado
{
    QStringList Nombres;
    QString Principal;
};

//! The datasets of a listing type: empty for the free listings (0); no value for a type the
//! program prints no listing of.
std::optional<DatasetsTipoListado> DatasetsDeTipoListado(int TipoListado);

//! Prepares the datasets a listing of the type may use, offers them to the listing engine with
//! the type's master dataset, and runs one listing operation on the current row of tListados:
//! 1 create, 2 design, 3 preview, 4 print, 5 import from a file, 6 export to a file, 7 copy
//! another listing's layout; any other value only prepares. Type 0 offers nothing; a type outside
//! the table shows "Debe seleccionar un tipo de Listado ..." and runs the operation with what the
//! previous call offered. A dataset that cannot be opened raises its error, and nothing runs.
void EjecutarAccionListado(int Operacion, int TipoListado, data::DataSet &tListados);
