#pragma once

#include "platform/dataset/field.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace data {
class IBCustomDataSet;
}

//! Declares on a dataset without fields one data field per column of its select, as the
//! statement describes them, then the given calculated fields. Declared (not automatic)
//! fields let a server dataset carry calculated fields next to its columns. Only columns of
//! `tablaPropia` (when given) keep their not-null flag: a joined column may be empty on a new
//! record. With `orden` the columns and the calculated fields are declared in that order (every
//! name of it must be one of them), so a calculated field may stand among the columns.
void DeclararCamposServidor(data::IBCustomDataSet &dataSet, const QString &select,
                            const QList<data::FieldDef> &calculados, const QString &tablaPropia = QString(),
                            const QStringList &orden = QStringList());
