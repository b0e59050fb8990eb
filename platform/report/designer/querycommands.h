#pragma once

#include "platform/report/model/layoutquery.h"

#include <QUndoCommand>

namespace report::designer {

//! The expression with every field of one dataset ("from.FIELD") read from another ("to.FIELD");
//! texts in quotes are left alone.
QString renameDataSetIn(const QString &expression, const QString &from, const QString &to);

class DesignerDocument;

//! Adds one of the layout's own SELECT datasets.
class AddQueryCommand : public QUndoCommand
{
public:
    AddQueryCommand(DesignerDocument *doc, const LayoutQuery &query);
    void redo() override;
    void undo() override;

private:
    DesignerDocument *m_doc;
    LayoutQuery m_query;
};

//! Changes a layout query's name, SQL or parameters.
class ChangeQueryCommand : public QUndoCommand
{
public:
    ChangeQueryCommand(DesignerDocument *doc, int index, const LayoutQuery &before, const LayoutQuery &after);
    void redo() override;
    void undo() override;

private:
    DesignerDocument *m_doc;
    int m_index;
    LayoutQuery m_before, m_after;
};

//! Removes a layout query.
class RemoveQueryCommand : public QUndoCommand
{
public:
    RemoveQueryCommand(DesignerDocument *doc, int index);
    void redo() override;
    void undo() override;

private:
    DesignerDocument *m_doc;
    int m_index;
    LayoutQuery m_query;
};

} // namespace report::designer
