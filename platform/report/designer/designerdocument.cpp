#include "platform/report/designer/designerdocument.h"

#include <QUndoStack>

namespace report::designer {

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

void DesignerDocument::resetLayout(const Layout &layout)
{
    m_undo->clear();
    m_layout = layout;
    m_selectedItems.clear();
    m_selectedBand.clear();
    m_selectedQuery.clear();
    m_undo->setClean();
    emit changed();
    emit selectionChanged();
}

void DesignerDocument::notifyChanged()
{
    const QStringList before = m_selectedItems;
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

const ReportItem *DesignerDocument::item(const QString &itemName) const
{
    const ItemRef r = locate(itemName);
    return r.isValid() ? &m_layout.bands[r.band].items[r.item] : nullptr;
}

int DesignerDocument::bandIndex(const QString &bandName) const
{
    for (int b = 0; b < m_layout.bands.size(); ++b) {
        if (m_layout.bands[b].name.compare(bandName, Qt::CaseInsensitive) == 0)
            return b;
    }
    return -1;
}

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

QString DesignerDocument::uniqueName(const QString &base) const
{
    for (int n = 1;; ++n) {
        const QString candidate = base + QString::number(n);
        if (!nameInUse(candidate))
            return candidate;
    }
}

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
    m_selectedBand = b >= 0 ? m_layout.bands[b].name : QString();
    emit selectionChanged();
}

void DesignerDocument::selectQuery(const QString &queryName)
{
    m_selectedItems.clear();
    m_selectedBand.clear();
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

int DesignerDocument::targetBand() const
{
    if (!m_selectedBand.isEmpty())
        return bandIndex(m_selectedBand);
    if (!m_selectedItems.isEmpty())
        return locate(m_selectedItems.first()).band;
    return -1;
}

} // namespace report::designer
