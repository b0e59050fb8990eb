/*
 * Copies controls by wrapping them in a throwaway one-band layout and writing that layout's text,
 * both under a private MIME type and as plain text. Pasting reads the private type back, takes the
 * first band's items and renames those whose names clash. The document is only read here; adding
 * the pasted items to it is left to the caller.
 */
#include "platform/report/designer/itemclipboard.h"

#include "platform/report/designer/designerdocument.h"
#include "platform/report/designer/itemfactory.h"

#include <QMimeData>

namespace report::designer::itemclipboard {

QString mimeType() { return QStringLiteral("application/x-mirandel-items"); }

QMimeData *toMime(const QList<ReportItem> &items)
{
    Layout l;
    l.name = QStringLiteral("Portapapeles");
    Band b = Band::make(BandKind::Detail, QStringLiteral("Controles"), 10);
    b.items = items;
    l.bands.append(b);
    auto *mime = new QMimeData;
    const QString text = l.writeText();
    mime->setData(mimeType(), text.toUtf8());
    mime->setText(text);
    return mime;
}

QList<ReportItem> fromMime(const QMimeData *mime, const DesignerDocument &doc)
{
    if (!mime || !mime->hasFormat(mimeType()))
        return {};
    Layout l;
    if (!l.readText(QString::fromUtf8(mime->data(mimeType()))) || l.bands.isEmpty())
        return {};
    QList<ReportItem> items = l.bands.first().items;
    // Names given out during this paste. The items are not in the document yet, so nameInUse()
    // alone would let two of them share a name.
    QStringList taken;
    for (ReportItem &it : items) {
        if (doc.nameInUse(it.name) || taken.contains(it.name, Qt::CaseInsensitive)) {
            const QString base = itemfactory::nameBase(ReportItem::className(it.kind));
            // The new name comes from the control's class, not from its old name: with base
            // MRLabel and MRLabel1 in use, the next try is MRLabel2.
            for (int n = 1;; ++n) {
                const QString candidate = base + QString::number(n);
                if (!doc.nameInUse(candidate) && !taken.contains(candidate, Qt::CaseInsensitive)) {
                    it.name = candidate;
                    break;
                }
            }
        }
        taken.append(it.name);
    }
    return items;
}

} // namespace report::designer::itemclipboard
