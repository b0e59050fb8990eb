/*
 * Lists datasets as top-level rows with their fields as children, and turns a dragged field into
 * mime data that the canvas can drop on a band. The rows are built from the catalog and the
 * document's layout by refresh(), which also stores a signature of what it showed. Later structure
 * changes rebuild the tree only when a new signature differs from the stored one.
 */
#include "platform/report/designer/datasetpanel.h"

#include "platform/report/designer/designercanvas.h"
#include "platform/report/designer/designerdocument.h"
#include "platform/report/designer/fieldcatalog.h"

#include <QMimeData>

namespace report::designer {

DataSetPanel::DataSetPanel(DesignerDocument *doc, FieldCatalog *catalog, QWidget *parent)
    : QTreeWidget(parent), m_doc(doc), m_catalog(catalog)
{
    setHeaderHidden(true);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // controls coming and going leave the list alone; queries added, renamed or removed change it
    connect(doc, &DesignerDocument::structureChanged, this, [this] {
        if (signature() != m_signature)
            refresh();
    });
    refresh();
}

// Names and field lists joined in order, so a field added, renamed or moved changes the text as
// much as a dataset does.
QString DataSetPanel::signature() const
{
    QString sig;
    for (const QString &ds : m_catalog->dataSetNames(m_doc->layout()))
        sig += ds + QLatin1Char('\n') + m_catalog->fields(ds).join(QLatin1Char(',')) + QLatin1Char('\n');
    return sig;
}

void DataSetPanel::refresh()
{
    m_signature = signature();
    // clear() deletes the rows, so the open ones are remembered by name first. A renamed dataset
    // comes back closed.
    QStringList open;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        if (topLevelItem(i)->isExpanded())
            open.append(topLevelItem(i)->text(0));
    }
    clear();
    const QStringList offered = m_catalog->offeredNames();
    for (const QString &ds : m_catalog->dataSetNames(m_doc->layout())) {
        auto *top = new QTreeWidgetItem(this, {ds});
        top->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        if (!offered.contains(ds, Qt::CaseInsensitive))
            top->setToolTip(0, QStringLiteral("Consulta del listado"));
        for (const QString &f : m_catalog->fields(ds)) {
            auto *child = new QTreeWidgetItem(top, {f});
            child->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
            // The field row carries its dataset's name, which mimeData() reads back.
            child->setData(0, Qt::UserRole, ds);
        }
        top->setExpanded(open.contains(ds));
    }
}

QMimeData *DataSetPanel::fieldMimeData(const QString &dataSet, const QString &field)
{
    auto *mime = new QMimeData;
    // Dataset and field are parted by a line break, "Clientes\nNombre" for example;
    // DesignerCanvas::dropEvent() splits on it and wants exactly two parts.
    mime->setData(DesignerCanvas::fieldMimeType(), (dataSet + QLatin1Char('\n') + field).toUtf8());
    mime->setText(dataSet + QLatin1Char('.') + field);
    return mime;
}

QTreeWidgetItem *DataSetPanel::fieldItem(const QString &dataSet, const QString &field) const
{
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *top = topLevelItem(i);
        if (top->text(0).compare(dataSet, Qt::CaseInsensitive) != 0)
            continue;
        for (int c = 0; c < top->childCount(); ++c) {
            if (top->child(c)->text(0).compare(field, Qt::CaseInsensitive) == 0)
                return top->child(c);
        }
    }
    return nullptr;
}

QMimeData *DataSetPanel::mimeData(const QList<QTreeWidgetItem *> &items) const
{
    // A dataset row has no parent and gives no data, so Qt starts no drag for it.
    if (items.size() != 1 || !items.first()->parent())
        return nullptr;
    return fieldMimeData(items.first()->data(0, Qt::UserRole).toString(), items.first()->text(0));
}

QStringList DataSetPanel::mimeTypes() const { return {DesignerCanvas::fieldMimeType()}; }

} // namespace report::designer
