/*
 * Undo commands that edit the document's layout in place and then notify the document.
 * Constructors only record what is needed, because QUndoStack calls redo() when a command is
 * pushed. Adding, removing and reordering rely on band and item indexes, which hold because the
 * stack undoes and redoes in strict order. Moving and changing look items up by name, with moving
 * trying the recorded index first.
 */
#include "platform/report/designer/itemcommands.h"

#include <algorithm>

namespace report::designer {

AddItemsCommand::AddItemsCommand(DesignerDocument *doc, int band, const QList<ReportItem> &items, const QString &text)
    : QUndoCommand(text), m_doc(doc), m_band(band), m_items(items)
{
}

void AddItemsCommand::redo()
{
    m_doc->mutableLayout().bands[m_band].items.append(m_items);
    m_doc->notifyChanged();
}

void AddItemsCommand::undo()
{
    // The added items are still the last ones in the band, since later commands have been undone
    // before this one. With 5 items before and 2 added, the two at index 5 are removed.
    QList<ReportItem> &items = m_doc->mutableLayout().bands[m_band].items;
    items.remove(items.size() - m_items.size(), m_items.size());
    m_doc->notifyChanged();
}

RemoveItemsCommand::RemoveItemsCommand(DesignerDocument *doc, const QStringList &names) : m_doc(doc)
{
    // Each item is copied together with its position, so undo can restore it whole. Names the
    // document cannot locate are left out.
    for (const QString &n : names) {
        const ItemRef r = doc->locate(n);
        if (r.isValid())
            m_entries.append({r, doc->layout().bands[r.band].items[r.item]});
    }
    // Both redo() and undo() depend on this order by band and then index; the names may arrive in
    // any order.
    std::sort(m_entries.begin(), m_entries.end(), [](const Entry &a, const Entry &b) {
        return a.ref.band != b.ref.band ? a.ref.band < b.ref.band : a.ref.item < b.ref.item;
    });
    setText(m_entries.size() == 1 ? QStringLiteral("Borrar %1").arg(m_entries.first().item.name)
                                   : QStringLiteral("Borrar %1 controles").arg(m_entries.size()));
}

void RemoveItemsCommand::redo()
{
    Layout &l = m_doc->mutableLayout();
    // Going from the highest index down keeps the recorded indexes below it valid: for items 1 and
    // 3, removing 1 first would shift the other to 2.
    for (auto it = m_entries.crbegin(); it != m_entries.crend(); ++it)
        l.bands[it->ref.band].items.removeAt(it->ref.item);
    m_doc->notifyChanged();
}

void RemoveItemsCommand::undo()
{
    Layout &l = m_doc->mutableLayout();
    // Ascending order rebuilds the original positions: item 1 goes back first, so index 3 again
    // means what it did when it was recorded.
    for (const Entry &e : std::as_const(m_entries))
        l.bands[e.ref.band].items.insert(e.ref.item, e.item);
    m_doc->notifyChanged();
}

MoveItemsCommand::MoveItemsCommand(DesignerDocument *doc, const QList<Move> &moves, const QString &text, int mergeId)
    : QUndoCommand(text), m_doc(doc), m_mergeId(mergeId)
{
    // Records the band and index each item has before the move; undo needs them to return an item
    // to its old place in the print order.
    for (const Move &m : moves)
        m_entries.append({m, doc->locate(m.name)});
}

void MoveItemsCommand::redo()
{
    Layout &l = m_doc->mutableLayout();
    bool bandChange = false;
    for (const Entry &e : std::as_const(m_entries)) {
        // where the item was when the command was made, unless something moved it since
        const bool inPlace = e.origin.isValid() && e.origin.band < l.bands.size() && e.origin.item < l.bands[e.origin.band].items.size()
                             && l.bands[e.origin.band].items[e.origin.item].name == e.move.name;
        // The name check matters within one run too. If items 2 and 4 leave the same band, taking
        // out 2 shifts the other to 3, so its recorded index no longer matches and it is looked up
        // by name.
        const ItemRef r = inPlace ? e.origin : m_doc->locate(e.move.name);
        if (!r.isValid())
            continue;
        // An item that stays in its band keeps its index, so only its geometry changes. One that
        // goes to another band is appended there and prints over the items already in it.
        if (e.move.toBand >= 0 && e.move.toBand != r.band) {
            ReportItem it = l.bands[r.band].items.takeAt(r.item);
            it.geometry = e.move.to;
            l.bands[e.move.toBand].items.append(it);
            bandChange = true;
        } else {
            l.bands[r.band].items[r.item].geometry = e.move.to;
        }
    }
    m_doc->notifyChanged(bandChange ? DesignerDocument::StructureChange : DesignerDocument::ContentChange);
}

void MoveItemsCommand::undo()
{
    Layout &l = m_doc->mutableLayout();
    // Items that changed band go back to their old index: take them out in reverse, then reinsert in order.
    QList<std::pair<ItemRef, ReportItem>> back;
    for (auto e = m_entries.crbegin(); e != m_entries.crend(); ++e) {
        const bool inPlace = e->origin.isValid() && e->origin.band < l.bands.size()
                             && e->origin.item < l.bands[e->origin.band].items.size()
                             && l.bands[e->origin.band].items[e->origin.item].name == e->move.name;
        const ItemRef r = inPlace ? e->origin : m_doc->locate(e->move.name);
        if (!r.isValid())
            continue;
        // A band other than the recorded one means redo() moved the item across. It is held in a
        // separate list until all such items are out, because inserting at once would shift
        // indexes still to be used.
        if (r.band != e->origin.band) {
            ReportItem it = l.bands[r.band].items.takeAt(r.item);
            it.geometry = e->move.from;
            back.prepend({e->origin, it});
        } else {
            l.bands[r.band].items[r.item].geometry = e->move.from;
        }
    }
    // The moves may have been given in any order, so sort by original band and index. Items from
    // indexes 4 and 1 of a band go back as 1, then 4, each landing where it was.
    std::sort(back.begin(), back.end(), [](const auto &a, const auto &b) {
        return a.first.band != b.first.band ? a.first.band < b.first.band : a.first.item < b.first.item;
    });
    for (const auto &[ref, it] : std::as_const(back))
        l.bands[ref.band].items.insert(ref.item, it);
    m_doc->notifyChanged(back.isEmpty() ? DesignerDocument::ContentChange : DesignerDocument::StructureChange);
}

// QUndoStack calls this only for a command with the same id(), and never when the id is -1. The
// cast relies on that, so the Nudge id must stay reserved for this class.
bool MoveItemsCommand::mergeWith(const QUndoCommand *other)
{
    const auto *o = static_cast<const MoveItemsCommand *>(other);
    if (o->m_entries.size() != m_entries.size())
        return false;
    // Entries are compared pairwise, so both commands must list the same items in the same order.
    // A newer command that names a target band is kept as its own undo step.
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].move.name != o->m_entries[i].move.name || o->m_entries[i].move.toBand >= 0)
            return false;
    }
    // Only the end geometry is taken over. Nudges from 10 to 11 and from 11 to 12 become one move
    // from 10 to 12, and undo goes straight back to 10.
    for (int i = 0; i < m_entries.size(); ++i)
        m_entries[i].move.to = o->m_entries[i].move.to;
    return true;
}

ChangeItemsCommand::ChangeItemsCommand(DesignerDocument *doc, const QList<ReportItem> &before, const QList<ReportItem> &after,
                                       const QString &text)
    : QUndoCommand(text), m_doc(doc), m_before(before), m_after(after)
{
}

// Entry i of one list describes the same control as entry i of the other, so both need the same
// length. Lookup uses the name in the list being left: redo searches for the old names, undo for
// the new ones.
void ChangeItemsCommand::apply(const QList<ReportItem> &from, const QList<ReportItem> &to)
{
    Layout &l = m_doc->mutableLayout();
    bool renamed = false;
    for (int i = 0; i < from.size(); ++i) {
        const ItemRef r = m_doc->locate(from[i].name);
        if (r.isValid())
            l.bands[r.band].items[r.item] = to[i];
        // A new name is reported as a structure change, even when it differs only in case.
        renamed = renamed || from[i].name != to[i].name;
    }
    m_doc->notifyChanged(renamed ? DesignerDocument::StructureChange : DesignerDocument::ContentChange);
}

void ChangeItemsCommand::redo() { apply(m_before, m_after); }
void ChangeItemsCommand::undo() { apply(m_after, m_before); }

// The band's present list is copied here, before redo() first runs. As redo() and undo() replace
// the whole list, the new order has to contain every control of the band, not just the ones that
// move.
ReorderItemsCommand::ReorderItemsCommand(DesignerDocument *doc, int band, const QList<ReportItem> &after, const QString &text)
    : QUndoCommand(text), m_doc(doc), m_band(band), m_before(doc->layout().bands.at(band).items), m_after(after)
{
}

void ReorderItemsCommand::redo()
{
    m_doc->mutableLayout().bands[m_band].items = m_after;
    m_doc->notifyChanged();
}

void ReorderItemsCommand::undo()
{
    m_doc->mutableLayout().bands[m_band].items = m_before;
    m_doc->notifyChanged();
}

} // namespace report::designer
