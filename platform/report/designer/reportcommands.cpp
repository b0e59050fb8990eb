/*
 * Copies a layout's settings out and back in, and swaps two such copies as an undoable command.
 * Bands and queries are not touched, so undoing a settings change leaves them as they are.
 */
#include "platform/report/designer/reportcommands.h"

#include "platform/report/designer/designerdocument.h"

namespace report::designer {

ReportSettings ReportSettings::of(const Layout &l)
{
    // Values are matched by position, so their order must follow the members of ReportSettings;
    // swapping name and title would still compile.
    return {l.name, l.title, l.masterDataSet, l.page, l.font, l.printIfEmpty, l.pageHeaderOnFirstPage, l.pageFooterOnLastPage};
}

void ReportSettings::applyTo(Layout &l) const
{
    l.name = name;
    l.title = title;
    l.masterDataSet = masterDataSet;
    l.page = page;
    l.font = font;
    l.printIfEmpty = printIfEmpty;
    l.pageHeaderOnFirstPage = pageHeaderOnFirstPage;
    l.pageFooterOnLastPage = pageFooterOnLastPage;
}

ChangeReportCommand::ChangeReportCommand(DesignerDocument *doc, const ReportSettings &before, const ReportSettings &after,
                                         const QString &text)
    : QUndoCommand(text), m_doc(doc), m_before(before), m_after(after)
{
}

void ChangeReportCommand::redo()
{
    // The names are compared before applyTo(), since afterwards they would be equal and a rename
    // would never be reported as a StructureChange.
    const bool renamed = m_doc->layout().name != m_after.name;
    m_after.applyTo(m_doc->mutableLayout());
    m_doc->notifyChanged(renamed ? DesignerDocument::StructureChange : DesignerDocument::ContentChange);
}

void ChangeReportCommand::undo()
{
    const bool renamed = m_doc->layout().name != m_before.name;
    m_before.applyTo(m_doc->mutableLayout());
    m_doc->notifyChanged(renamed ? DesignerDocument::StructureChange : DesignerDocument::ContentChange);
}

} // namespace report::designer
