#pragma once

#include "controls/lookup/tqndbeditlookup.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"
#include "reports/comun/tforminforme.h"

#include <QCheckBox>
#include <QStringList>

#include <algorithm>

// What the tests of the partner listings (customers, suppliers) read and type alike.
namespace listadosocios {

//! A column of the rows of a dataset, in their order (none while it is closed).
inline QStringList Columna(data::DataSet &q, const char *campo)
{
    QStringList l;
    if (!q.isActive())
        return l;
    for (q.first(); !q.eof(); q.next())
        l << q.fieldByName(QLatin1String(campo))->asString();
    return l;
}

inline QStringList Ordenados(QStringList l)
{
    std::sort(l.begin(), l.end());
    return l;
}

//! Unticks a range's box and types its ends (the from end fills the to end first).
inline void Rango(QCheckBox *todos, TqnDBEditLookup *desde, TqnDBEditLookup *hasta, const QString &d, const QString &h)
{
    TFormInforme::MarcarTodos(todos, false);
    desde->setText(d);
    hasta->setText(h);
}

} // namespace listadosocios
