#pragma once

#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"

// What the collections situation's form tests count and add up over a dataset.
namespace apoyosituacioncobros {

//! The rows of the dataset (it is left on its first row).
inline int filas(data::DataSet &q)
{
    int n = 0;
    for (q.first(); !q.eof(); q.next())
        ++n;
    q.first();
    return n;
}

//! The sum of a field over the rows (the dataset is left on its first row).
inline double suma(data::DataSet &q, const char *campo)
{
    double s = 0;
    for (q.first(); !q.eof(); q.next())
        s += q.fieldByName(QLatin1String(campo))->asFloat();
    q.first();
    return s;
}

} // namespace apoyosituacioncobros
