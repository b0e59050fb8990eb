#pragma once

#include "platform/dataset/datasource.h"

#include <exception>

#include <QLatin1String>
#include <QObject>

//! Makes a dataset (or any component) of a data module under its component name, the name
//! stored listings and the report designer know it by.
template <class T> T *CrearComponente(QObject *modulo, const char *nombre)
{
    auto *c = new T(modulo);
    c->setObjectName(QLatin1String(nombre));
    return c;
}

//! A data source of a module over a dataset (none yet: nullptr).
inline data::DataSource *CrearFuente(QObject *modulo, const char *nombre, data::DataSet *dataSet, bool autoEdit)
{
    auto *f = CrearComponente<data::DataSource>(modulo, nombre);
    f->setDataSet(dataSet);
    f->setAutoEdit(autoEdit);
    return f;
}

//! Closes and opens a dataset; errors reach the caller.
inline void Reabrir(data::DataSet &dataSet)
{
    dataSet.close();
    dataSet.open();
}

//! Closes every open dataset of a module, in the order the module made them; a dataset that
//! fails to close does not keep the others open.
inline void CerrarDatasets(QObject &modulo)
{
    for (data::DataSet *ds : modulo.findChildren<data::DataSet *>(QString(), Qt::FindDirectChildrenOnly)) {
        try {
            if (ds->isActive())
                ds->close();
        } catch (const std::exception &) {
        }
    }
}
