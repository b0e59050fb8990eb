/*
 * Shows the layout as a tree and keeps its selection in step with the document in both directions.
 * A structure change rebuilds all nodes, a selection change in the document is marked in the tree,
 * and a choice in the tree is passed to the document. The m_syncing flag stops these from
 * triggering one another. Nodes hold a kind and a name rather than pointers into the layout, so
 * they are matched by name.
 */
#include "platform/report/designer/layouttree.h"

#include "platform/report/designer/designerdocument.h"

#include <QHeaderView>

namespace report::designer {

LayoutTree::LayoutTree(DesignerDocument *doc, QWidget *parent) : QTreeWidget(parent), m_doc(doc)
{
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(doc, &DesignerDocument::structureChanged, this, &LayoutTree::rebuild);
    connect(doc, &DesignerDocument::selectionChanged, this, &LayoutTree::showSelection);
    connect(this, &QTreeWidget::itemSelectionChanged, this, &LayoutTree::takeSelection);
    rebuild();
}

void LayoutTree::rebuild()
{
    // Clearing the tree can change its selection; without the flag, takeSelection() would pass
    // that on and wipe the document's selection.
    m_syncing = true;
    clear();
    const Layout &l = m_doc->layout();
    auto *root = new QTreeWidgetItem(this, {QStringLiteral("%1: %2").arg(l.name, Layout::rootClassName())});
    root->setData(0, KindRole, ReportNode);
    for (const Band &b : l.bands) {
        auto *bn = new QTreeWidgetItem(root, {QStringLiteral("%1: %2").arg(b.name, bandKindText(b.kind))});
        bn->setData(0, KindRole, BandNode);
        bn->setData(0, Qt::UserRole, b.name);
        for (const ReportItem &it : b.items) {
            auto *in = new QTreeWidgetItem(bn, {QStringLiteral("%1: %2").arg(it.name, ReportItem::className(it.kind))});
            in->setData(0, KindRole, ItemNode);
            in->setData(0, Qt::UserRole, it.name);
        }
    }
    if (!l.queries.isEmpty()) {
        auto *qs = new QTreeWidgetItem(root, {QStringLiteral("Consultas")});
        qs->setData(0, KindRole, QueriesNode);
        for (const LayoutQuery &q : l.queries) {
            auto *qn = new QTreeWidgetItem(qs, {q.name});
            qn->setData(0, KindRole, QueryNode);
            qn->setData(0, Qt::UserRole, q.name);
        }
    }
    expandAll();
    // The flag has to be down before the next call, since showSelection() returns at once while it
    // is set.
    m_syncing = false;
    showSelection();
}

void LayoutTree::showSelection()
{
    if (m_syncing)
        return;
    m_syncing = true;
    clearSelection();
    const QStringList items = m_doc->selectedItems();
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        const int kind = (*it)->data(0, KindRole).toInt();
        const QString name = (*it)->data(0, Qt::UserRole).toString();
        // Names match without regard to case. The empty-name tests keep an unnamed band or query
        // from being marked when the document has none selected.
        const bool on = (kind == ItemNode && items.contains(name, Qt::CaseInsensitive))
                        || (kind == BandNode && name.compare(m_doc->selectedBand(), Qt::CaseInsensitive) == 0 && !name.isEmpty())
                        || (kind == QueryNode && name.compare(m_doc->selectedQuery(), Qt::CaseInsensitive) == 0 && !name.isEmpty());
        if (on) {
            (*it)->setSelected(true);
            scrollToItem(*it);
        }
    }
    m_syncing = false;
}

void LayoutTree::takeSelection()
{
    if (m_syncing)
        return;
    // While this is set, a selectionChanged signal from the document does not redraw the tree
    // under the user's click.
    m_syncing = true;
    QStringList items;
    QString band, query;
    for (QTreeWidgetItem *n : selectedItems()) {
        switch (n->data(0, KindRole).toInt()) {
        case ItemNode: items.append(n->data(0, Qt::UserRole).toString()); break;
        case BandNode: band = n->data(0, Qt::UserRole).toString(); break;
        case QueryNode: query = n->data(0, Qt::UserRole).toString(); break;
        default: break;
        }
    }
    // The document gets one kind of selection, with controls before bands and bands before
    // queries. Choosing two controls and a band selects just the controls; choosing only the
    // report or the queries heading clears the selection.
    if (!items.isEmpty())
        m_doc->selectItems(items);
    else if (!band.isEmpty())
        m_doc->selectBand(band);
    else if (!query.isEmpty())
        m_doc->selectQuery(query);
    else
        m_doc->clearSelection();
    m_syncing = false;
}

} // namespace report::designer
