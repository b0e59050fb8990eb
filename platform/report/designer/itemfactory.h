#pragma once

#include "platform/report/model/band.h"
#include "platform/report/model/reportitem.h"

#include <QPointF>

namespace report::designer {

class DesignerDocument;

//! What an insertion makes: the kind of control, and for shapes which one.
struct NewItemKind {
    ItemKind kind = ItemKind::Label;
    ShapeKind shape = ShapeKind::Rectangle;
    QString expression;  //!< a calculated field starts with its checked expression
};

//! New controls and bands with free names and the sizes a user starts from (millimetres).
namespace itemfactory {
ReportItem make(const DesignerDocument &doc, NewItemKind kind, const QPointF &topLeftMm);
ReportItem dataField(const DesignerDocument &doc, const QString &dataSet, const QString &field, const QPointF &topLeftMm);
Band band(const DesignerDocument &doc, BandKind kind);
//! "MRLabel" for TMRLabel: the base of a new component's name.
QString nameBase(const QString &className);
} // namespace itemfactory

} // namespace report::designer
