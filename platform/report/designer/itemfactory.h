#pragma once

#include "platform/report/model/band.h"
#include "platform/report/model/reportitem.h"

#include <QPointF>

namespace report::designer {

class DesignerDocument;
class FieldCatalog;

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
//! What a field dropped on a band makes: a data field as wide as the field shows (a picture for a
//! field of pictures) and, when dropped on a detail band of a listing with a column header, the
//! field's caption above its column. Each entry names the band it goes to.
QList<QPair<int, ReportItem>> droppedField(const DesignerDocument &doc, const FieldCatalog *catalog, const QString &dataSet,
                                          const QString &field, int band, const QPointF &topLeftMm);
Band band(const DesignerDocument &doc, BandKind kind);
//! "MRLabel" for TMRLabel: the base of a new component's name.
QString nameBase(const QString &className);
} // namespace itemfactory

} // namespace report::designer
