/*
 * Holds the layout being designed together with its undo stack and selection, and works out the
 * order in which bands print. Undo commands write the layout and then call notifyChanged, which
 * refreshes the cached print order and prunes the selection before any signal goes out. Bands,
 * items and queries refer to one another by name, compared without case, so lookups scan the
 * layout and return indexes that hold only until its lists change. The free functions at the top
 * need just a Layout, and resetLayout and notifyChanged call bandPrintOrder to fill the cache.
 */
#include "platform/report/designer/designerdocument.h"

#include <QUndoStack>

#include <algorithm>
#include <functional>

namespace report::designer {

// Both bandPrintOrder and insertionIndex sort by this rank. Child shares rank 4 with Detail, which
// matters for a child whose parent can't be found: it then sorts among the detail bands.
int bandRank(BandKind kind)
{
    switch (kind) {
    case BandKind::Title: return 0;
    case BandKind::PageHeader: return 1;
    case BandKind::ColumnHeader: return 2;
    case BandKind::GroupHeader: return 3;
    case BandKind::Detail: return 4;
    case BandKind::Child: return 4;
    case BandKind::SubDetailHeader: return 5;
    case BandKind::SubDetail: return 6;
    case BandKind::SubDetailFooter: return 7;
    case BandKind::GroupFooter: return 8;
    case BandKind::Summary: return 9;
    case BandKind::PageFooter: return 10;
    }
    return 4;
}

QString bandKindText(BandKind kind)
{
    switch (kind) {
    case BandKind::Title: return QStringLiteral("Título");
    case BandKind::PageHeader: return QStringLiteral("Cabecera de página");
    case BandKind::ColumnHeader: return QStringLiteral("Cabecera de columnas");
    case BandKind::Detail: return QStringLiteral("Detalle");
    case BandKind::GroupHeader: return QStringLiteral("Cabecera de grupo");
    case BandKind::GroupFooter: return QStringLiteral("Pie de grupo");
    case BandKind::SubDetail: return QStringLiteral("Subdetalle");
    case BandKind::SubDetailHeader: return QStringLiteral("Cabecera de subdetalle");
    case BandKind::SubDetailFooter: return QStringLiteral("Pie de subdetalle");
    case BandKind::Summary: return QStringLiteral("Resumen");
    case BandKind::PageFooter: return QStringLiteral("Pie de página");
    case BandKind::Child: return QStringLiteral("Banda hija");
    }
    return QString();
}

namespace {

// An empty link means "not linked", so it must not match a band that happens to have no name.
// Testing one side is enough, since a non-empty name never equals an empty one.
bool sameName(const QString &a, const QString &b) { return !a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0; }

// With duplicate names the first band in layout order wins; -1 stands for no match.
int findBand(const Layout &l, const QString &name)
{
    for (int b = 0; b < l.bands.size(); ++b) {
        if (sameName(name, l.bands[b].name))
            return b;
    }
    return -1;
}

} // namespace

// Works in three passes: resolve the links between bands, sort the bands nobody else prints, then
// emit each of those with its dependants around it. The result holds every band index exactly
// once, whatever the links look like.
QList<int> bandPrintOrder(const Layout &l)
{
    const int n = int(l.bands.size());
    // bands printed by another one: children after their parent, sub-detail headers and footers
    // around their sub-detail, group footers by their header
    QList<QList<int>> children(n);
    QList<int> before(n, -1), after(n, -1), groupOf(n, -1);
    QList<bool> attached(n, false);
    for (int b = 0; b < n; ++b) {
        const Band &band = l.bands[b];
        if (band.kind == BandKind::Child) {
            const int parent = findBand(l, band.parentBand);
            // A child with an unknown parent, or naming itself, stays unattached and is sorted as
            // a top-level band.
            if (parent >= 0 && parent != b) {
                children[parent].append(b);
                attached[b] = true;
            }
        } else if (band.kind == BandKind::SubDetail) {
            const int h = findBand(l, band.headerBand);
            const int f = findBand(l, band.footerBand);
            // The first sub-detail to name a header or footer claims it; the attached flag keeps a
            // second one from claiming it too, and keeps the band out of the top-level sort.
            if (h >= 0 && l.bands[h].kind == BandKind::SubDetailHeader && !attached[h]) {
                before[b] = h;
                attached[h] = true;
            }
            if (f >= 0 && l.bands[f].kind == BandKind::SubDetailFooter && !attached[f]) {
                after[b] = f;
                attached[f] = true;
            }
        } else if (band.kind == BandKind::GroupHeader) {
            const int f = findBand(l, band.footerBand);
            // Group footers are not marked attached: they stay in the top-level sort, because the
            // detail bands must come between header and footer. The header's index is kept only to
            // order the footers among themselves.
            if (f >= 0 && l.bands[f].kind == BandKind::GroupFooter && groupOf[f] < 0)
                groupOf[f] = b;
        }
    }
    QList<int> top;
    for (int b = 0; b < n; ++b) {
        if (!attached[b])
            top.append(b);
    }
    // inner groups close first: linked footers in the reverse order of their headers, then the others
    auto key = [&](int b) {
        const BandKind k = l.bands[b].kind;
        // Linked footers get n minus their header's index, at most n, so unlinked ones, starting
        // at n + 1, follow them. With headers at 0 and 1, a detail at 2 and their footers at 3 and
        // 4, n is 5 and the footer keys are 5 and 4: the order becomes 0, 1, 2, 4, 3.
        if (k == BandKind::GroupFooter)
            return groupOf[b] >= 0 ? qint64(n - groupOf[b]) : qint64(n + 1 + b);
        return qint64(b);
    };
    std::stable_sort(top.begin(), top.end(), [&](int a, int b) {
        const int ra = bandRank(l.bands[a].kind), rb = bandRank(l.bands[b].kind);
        return ra != rb ? ra < rb : key(a) < key(b);
    });
    QList<int> order;
    QList<bool> done(n, false);
    // Emits the header, the band itself, its children and then the footer, each with its own
    // dependants. It is a std::function because the lambda has to call itself by name.
    std::function<void(int)> emitBand = [&](int b) {
        if (b < 0 || done[b])
            return;
        // Marked before recursing, so bands that name each other as parent end the recursion
        // instead of looping.
        done[b] = true;
        emitBand(before[b]);
        order.append(b);
        for (int c : children[b])
            emitBand(c);
        emitBand(after[b]);
    };
    for (int b : top)
        emitBand(b);
    // Bands in such a circle are all attached, so none of them was reached from the top-level
    // list; bands already emitted return at once.
    for (int b = 0; b < n; ++b)  // children in a circle of parents
        emitBand(b);
    return order;
}

QStringList bandProblems(const Layout &l)
{
    QStringList out;
    auto say = [&](const Band &b, const QString &why) {
        out.append(QStringLiteral("La banda %1 (%2) no se imprimirá: %3.").arg(b.name, bandKindText(b.kind), why));
    };
    // Taking the link as a pointer to member lets one search serve both HeaderBand and FooterBand.
    // The kind of the linking band counts too: a group footer named only by a sub-detail is still
    // reported.
    auto linkedFrom = [&](const Band &b, BandKind from, QString Band::*link) {
        for (const Band &o : l.bands) {
            if (o.kind == from && sameName(o.*link, b.name))
                return true;
        }
        return false;
    };
    for (const Band &b : l.bands) {
        switch (b.kind) {
        case BandKind::GroupHeader:
            if (b.groupExpression.trimmed().isEmpty())
                say(b, QStringLiteral("no tiene expresión de grupo (Expression)"));
            break;
        case BandKind::GroupFooter:
            if (!linkedFrom(b, BandKind::GroupHeader, &Band::footerBand))
                say(b, QStringLiteral("ninguna cabecera de grupo la tiene como pie (FooterBand)"));
            break;
        case BandKind::SubDetail:
            if (b.dataSet.trimmed().isEmpty())
                say(b, QStringLiteral("no tiene conjunto de datos (DataSet)"));
            break;
        case BandKind::SubDetailHeader:
            if (!linkedFrom(b, BandKind::SubDetail, &Band::headerBand))
                say(b, QStringLiteral("ningún subdetalle la tiene como cabecera (HeaderBand)"));
            break;
        case BandKind::SubDetailFooter:
            if (!linkedFrom(b, BandKind::SubDetail, &Band::footerBand))
                say(b, QStringLiteral("ningún subdetalle la tiene como pie (FooterBand)"));
            break;
        case BandKind::Child:
            if (findBand(l, b.parentBand) < 0)
                say(b, QStringLiteral("no depende de ninguna banda (ParentBand)"));
            break;
        default:
            break;
        }
    }
    return out;
}

DesignerDocument::DesignerDocument(QObject *parent) : QObject(parent), m_undo(new QUndoStack(this))
{
    m_layout = emptyLayout();
}

DesignerDocument::~DesignerDocument() = default;

Layout DesignerDocument::emptyLayout()
{
    Layout l;
    l.lineEnding = QStringLiteral("\r\n");  // the text goes to Windows-era blobs and files
    return l;
}

Layout DesignerDocument::newListing()
{
    Layout l = emptyLayout();
    l.bands.append(Band::make(BandKind::PageHeader, QStringLiteral("MRBand1"), 15));
    l.bands.append(Band::make(BandKind::Detail, QStringLiteral("MRBand2"), 6));
    l.bands.append(Band::make(BandKind::PageFooter, QStringLiteral("MRBand3"), 10));
    return l;
}

// Everything, including the print order, is in place before the first signal, so a slot reading
// the document never sees the old order or selection with the new layout.
void DesignerDocument::resetLayout(const Layout &layout)
{
    m_undo->clear();
    m_layout = layout;
    m_order = bandPrintOrder(m_layout);
    m_selectedItems.clear();
    m_selectedBand.clear();
    m_selectedQuery.clear();
    m_undo->setClean();
    emit changed();
    emit structureChanged();
    emit selectionChanged();
}

void DesignerDocument::notifyChanged(Change change)
{
    // The print order isn't rebuilt on this path, so a command that alters a band's name, kind or
    // links must report StructureChange or printOrder() goes stale.
    if (change == ContentChange) {  // nothing came or went: the selection stands
        emit changed();
        return;
    }
    m_order = bandPrintOrder(m_layout);
    const QStringList before = m_selectedItems;
    // Selection is by name, so an item renamed by the command drops out here unless it is selected
    // again under its new name.
    m_selectedItems.removeIf([this](const QString &n) { return !locate(n).isValid(); });
    bool selection = before != m_selectedItems;
    if (!m_selectedBand.isEmpty() && bandIndex(m_selectedBand) < 0) {
        m_selectedBand.clear();
        selection = true;
    }
    if (!m_selectedQuery.isEmpty()) {
        bool found = false;
        for (const LayoutQuery &q : m_layout.queries)
            found = found || q.name.compare(m_selectedQuery, Qt::CaseInsensitive) == 0;
        if (!found) {
            m_selectedQuery.clear();
            selection = true;
        }
    }
    emit changed();
    emit structureChanged();
    if (selection)
        emit selectionChanged();
}

ItemRef DesignerDocument::locate(const QString &itemName) const
{
    for (int b = 0; b < m_layout.bands.size(); ++b) {
        const QList<ReportItem> &items = m_layout.bands[b].items;
        for (int i = 0; i < items.size(); ++i) {
            if (items[i].name.compare(itemName, Qt::CaseInsensitive) == 0)
                return {b, i};
        }
    }
    return {};
}

// The pointer goes straight into the layout's item list; don't keep it across a change to the
// layout.
const ReportItem *DesignerDocument::item(const QString &itemName) const
{
    const ItemRef r = locate(itemName);
    return r.isValid() ? &m_layout.bands[r.band].items[r.item] : nullptr;
}

// Unlike findBand, an empty name here can match an unnamed band; notifyChanged and targetBand test
// for empty beforehand.
int DesignerDocument::bandIndex(const QString &bandName) const
{
    for (int b = 0; b < m_layout.bands.size(); ++b) {
        if (m_layout.bands[b].name.compare(bandName, Qt::CaseInsensitive) == 0)
            return b;
    }
    return -1;
}

// The report's own name counts as taken too, since all components share one set of names.
bool DesignerDocument::nameInUse(const QString &name) const
{
    if (m_layout.name.compare(name, Qt::CaseInsensitive) == 0)
        return true;
    if (bandIndex(name) >= 0 || locate(name).isValid())
        return true;
    for (const LayoutQuery &q : m_layout.queries) {
        if (q.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Gaps are reused: with Text1 and Text3 taken, base "Text" gives Text2. Nothing is reserved, so
// two calls without adding the first component return the same name.
QString DesignerDocument::uniqueName(const QString &base) const
{
    for (int n = 1;; ++n) {
        const QString candidate = base + QString::number(n);
        if (!nameInUse(candidate))
            return candidate;
    }
}

// Goes after the last band of equal or lower rank, or to 0 if there is none. With a page header, a
// detail and a page footer (ranks 1, 4, 10), a group header (3) goes to index 1 and another detail
// to index 2.
int DesignerDocument::insertionIndex(BandKind kind) const
{
    const int rank = bandRank(kind);
    int index = 0;
    for (int b = 0; b < m_layout.bands.size(); ++b) {
        if (bandRank(m_layout.bands[b].kind) <= rank)
            index = b + 1;
    }
    return index;
}

void DesignerDocument::selectItems(const QStringList &names)
{
    QStringList valid;
    for (const QString &n : names) {
        const ItemRef r = locate(n);
        // Unknown names are dropped, repeats are skipped, and the layout's own spelling is stored.
        // The order given is kept, as targetBand goes by the first item.
        if (r.isValid() && !valid.contains(n, Qt::CaseInsensitive))
            valid.append(m_layout.bands[r.band].items[r.item].name);
    }
    m_selectedItems = valid;
    m_selectedBand.clear();
    m_selectedQuery.clear();
    emit selectionChanged();
}

void DesignerDocument::selectBand(const QString &bandName)
{
    m_selectedItems.clear();
    m_selectedQuery.clear();
    const int b = bandIndex(bandName);
    // An unknown band name leaves nothing selected, the same state as clearSelection.
    m_selectedBand = b >= 0 ? m_layout.bands[b].name : QString();
    emit selectionChanged();
}

void DesignerDocument::selectQuery(const QString &queryName)
{
    m_selectedItems.clear();
    m_selectedBand.clear();
    // Stored as given, without checking that the query exists; the next structure change clears it
    // if it doesn't.
    m_selectedQuery = queryName;
    emit selectionChanged();
}

void DesignerDocument::clearSelection()
{
    m_selectedItems.clear();
    m_selectedBand.clear();
    m_selectedQuery.clear();
    emit selectionChanged();
}

// The result indexes layout().bands, not printOrder(), and is -1 when neither a band nor an item
// is selected.
int DesignerDocument::targetBand() const
{
    if (!m_selectedBand.isEmpty())
        return bandIndex(m_selectedBand);
    if (!m_selectedItems.isEmpty())
        return locate(m_selectedItems.first()).band;
    return -1;
}

} // namespace report::designer
