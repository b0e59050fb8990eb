#pragma once

#include "platform/report/model/layout.h"

#include <QUndoCommand>

namespace report::designer {

class DesignerDocument;

//! The report's own settings: everything of the layout but its bands and queries.
struct ReportSettings {
    QString name;
    QString title;
    QString masterDataSet;
    PageSetup page;
    FontSpec font;
    bool printIfEmpty = true;
    bool pageHeaderOnFirstPage = true;
    bool pageFooterOnLastPage = true;

    static ReportSettings of(const Layout &layout);
    void applyTo(Layout &layout) const;
};

//! Changes the report's settings (inspector, page setup).
class ChangeReportCommand : public QUndoCommand
{
public:
    ChangeReportCommand(DesignerDocument *doc, const ReportSettings &before, const ReportSettings &after, const QString &text);
    void redo() override;
    void undo() override;

private:
    DesignerDocument *m_doc;
    ReportSettings m_before, m_after;
};

} // namespace report::designer
