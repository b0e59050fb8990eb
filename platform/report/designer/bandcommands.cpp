/*
 * Undo commands that insert, remove and rewrite bands in the document's layout. Each keeps a
 * position in the band list and its own Band copies, edits the list through mutableLayout() and
 * then calls notifyChanged(). The position is only right while the list stands as it did when the
 * command was pushed, an order the undo stack keeps by undoing and redoing strictly in turn.
 */
#include "platform/report/designer/bandcommands.h"

#include "platform/report/designer/designerdocument.h"

namespace report::designer {

AddBandCommand::AddBandCommand(DesignerDocument *doc, const Band &band, int index)
    : QUndoCommand(QStringLiteral("Añadir banda %1").arg(band.name)), m_doc(doc), m_band(band), m_index(index)
{
}

void AddBandCommand::redo()
{
    m_doc->mutableLayout().bands.insert(m_index, m_band);
    m_doc->notifyChanged();
}

void AddBandCommand::undo()
{
    m_doc->mutableLayout().bands.removeAt(m_index);
    m_doc->notifyChanged();
}

// The band is copied, items included, before redo() takes it out; undo() has no other source to
// restore it from.
RemoveBandCommand::RemoveBandCommand(DesignerDocument *doc, int index)
    : m_doc(doc), m_band(doc->layout().bands.at(index)), m_index(index)
{
    setText(QStringLiteral("Borrar banda %1").arg(m_band.name));
}

void RemoveBandCommand::redo()
{
    m_doc->mutableLayout().bands.removeAt(m_index);
    m_doc->notifyChanged();
}

void RemoveBandCommand::undo()
{
    m_doc->mutableLayout().bands.insert(m_index, m_band);
    m_doc->notifyChanged();
}

ChangeBandCommand::ChangeBandCommand(DesignerDocument *doc, int index, const Band &before, const Band &after,
                                     const QString &text, int mergeId)
    : QUndoCommand(text), m_doc(doc), m_index(index), m_before(before), m_after(after), m_mergeId(mergeId)
{
}

void ChangeBandCommand::apply(const Band &b)
{
    Band &target = m_doc->mutableLayout().bands[m_index];
    // what names the band or ties it to others changes the printing order and the tree
    const bool structure = target.name != b.name || target.kind != b.kind || target.footerBand != b.footerBand
                           || target.headerBand != b.headerBand || target.parentBand != b.parentBand
                           || target.masterBand != b.masterBand;
    // The stored copies carry the items of the moment they were taken, so the live ones are put
    // back over them.
    const QList<ReportItem> items = target.items;
    target = b;
    target.items = items;
    m_doc->notifyChanged(structure ? DesignerDocument::StructureChange : DesignerDocument::ContentChange);
}

void ChangeBandCommand::redo() { apply(m_after); }
void ChangeBandCommand::undo() { apply(m_before); }

bool ChangeBandCommand::mergeWith(const QUndoCommand *other)
{
    const auto *o = static_cast<const ChangeBandCommand *>(other);
    if (o->m_index != m_index)
        return false;
    // m_before stays as it was: 10 to 11 mm merged with 11 to 12 mm undoes straight to 10.
    m_after = o->m_after;
    return true;
}

} // namespace report::designer
