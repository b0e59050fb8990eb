/*
 * Builds new controls and bands as plain values, reading the document for free names, the font and
 * the bands but never changing it. make() gives the starting size and kind-specific properties;
 * dataField() and droppedField() build on it and fill in the data source. The caller puts the
 * results into the layout, using the band index that droppedField() returns with each control.
 */
#include "platform/report/designer/itemfactory.h"

#include "platform/report/designer/designerdocument.h"
#include "platform/report/designer/fieldcatalog.h"

#include <cmath>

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
    // Starting size for the kinds that set none below: system data, expressions and data fields.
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

QList<QPair<int, ReportItem>> droppedField(const DesignerDocument &doc, const FieldCatalog *catalog, const QString &dataSet,
                                          const QString &field, int band, const QPointF &at)
{
    // Without a catalog the field gets a default look, so the drop still produces a control.
    const DataSet::FieldLook look = catalog ? catalog->fieldLook(dataSet, field) : DataSet::FieldLook();
    ReportItem it = look.picture ? make(doc, {ItemKind::DataImage}, at) : dataField(doc, dataSet, field, at);
    // Needed for the picture case, because make() leaves the data source unset; for a data field
    // it repeats the same values.
    it.dataSet = dataSet;
    it.dataField = field;
    if (!look.picture && look.displayWidth > 0) {
        // an average character is about half the font's size wide; whole millimetres, as the grid goes
        const double points = doc.layout().font.pointSize > 0 ? doc.layout().font.pointSize : 10;
        // Characters to points to millimetres: 20 characters at 10 points give 110 points, or 38.8
        // mm, rounded up to 39. The result is then kept between 5 and 200 mm.
        const double mm = look.displayWidth * points * 0.55 * 25.4 / 72;
        it.geometry.setWidth(qBound(5.0, std::ceil(mm), 200.0));
    }
    QList<QPair<int, ReportItem>> out{{band, it}};
    const Layout &l = doc.layout();
    const BandKind onto = l.bands.value(band).kind;
    if (onto != BandKind::Detail && onto != BandKind::SubDetail)
        return out;
    // Only the first column header band receives a caption; without one, the field is returned
    // alone.
    for (int b = 0; b < l.bands.size(); ++b) {
        if (l.bands[b].kind != BandKind::ColumnHeader)
            continue;
        ReportItem caption = make(doc, {ItemKind::Label}, QPointF(it.geometry.left(), 0));
        caption.caption = look.caption.isEmpty() ? field : look.caption;
        // The caption shares the field's left edge and width and rests on the bottom of the
        // header: a 10 mm band puts it at 5, and a band lower than 5 mm puts it at 0.
        caption.geometry = QRectF(it.geometry.left(), qMax(0.0, l.bands[b].height - 5), it.geometry.width(), 5);
        caption.alignment = it.alignment;
        out.append({b, caption});
        break;
    }
    return out;
}

Band band(const DesignerDocument &doc, BandKind kind)
{
    Band b = Band::make(kind, doc.uniqueName(nameBase(Band::className(kind))), 10);
    return b;
}

} // namespace report::designer::itemfactory
