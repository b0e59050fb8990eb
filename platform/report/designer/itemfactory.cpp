#include "platform/report/designer/itemfactory.h"

#include "platform/report/designer/designerdocument.h"

namespace report::designer::itemfactory {

QString nameBase(const QString &className)
{
    return className.startsWith(QLatin1Char('T')) ? className.mid(1) : className;
}

ReportItem make(const DesignerDocument &doc, NewItemKind k, const QPointF &at)
{
    ReportItem it;
    it.kind = k.kind;
    it.name = doc.uniqueName(nameBase(ReportItem::className(k.kind)));
    QSizeF size(30, 5);
    switch (k.kind) {
    case ItemKind::Label:
        it.caption = it.name;
        size = QSizeF(25, 5);
        break;
    case ItemKind::Shape:
        it.shape = k.shape;
        size = k.shape == ShapeKind::HorizontalLine ? QSizeF(50, 1)
               : k.shape == ShapeKind::VerticalLine ? QSizeF(1, 15)
                                                    : QSizeF(30, 15);
        break;
    case ItemKind::Image:
    case ItemKind::DataImage:
        size = QSizeF(20, 20);
        break;
    case ItemKind::Memo:
        it.wordWrap = true;
        size = QSizeF(40, 15);
        break;
    case ItemKind::SystemData:
        it.systemData = SystemDataKind::Date;
        break;
    case ItemKind::Expression:
        it.expression = k.expression;
        break;
    case ItemKind::DataField:
        break;
    }
    it.geometry = QRectF(at, size);
    return it;
}

ReportItem dataField(const DesignerDocument &doc, const QString &dataSet, const QString &field, const QPointF &at)
{
    ReportItem it = make(doc, {ItemKind::DataField}, at);
    it.dataSet = dataSet;
    it.dataField = field;
    return it;
}

Band band(const DesignerDocument &doc, BandKind kind)
{
    Band b = Band::make(kind, doc.uniqueName(nameBase(Band::className(kind))), 10);
    return b;
}

} // namespace report::designer::itemfactory
