#pragma once

#include "platform/report/model/objectnode.h"

#include <QList>
#include <QString>

namespace report {

//! A parameter of a layout's own query: its value comes from "dataset.field" of another dataset.
struct QueryParameter {
    QString name;
    QString source;
};

//! A SELECT a layout carries; it runs read-only on the session's attachment.
struct LayoutQuery {
    QString name;
    QString sql;
    QList<QueryParameter> parameters;
    ObjectNode source;  //!< the object as read: what this version does not know survives a write
};

} // namespace report
