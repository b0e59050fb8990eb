#include "platform/report/designer/querycommands.h"

#include "platform/report/designer/designerdocument.h"

namespace report::designer {

AddQueryCommand::AddQueryCommand(DesignerDocument *doc, const LayoutQuery &query)
    : QUndoCommand(QStringLiteral("Añadir consulta %1").arg(query.name)), m_doc(doc), m_query(query)
{
}

void AddQueryCommand::redo()
{
    m_doc->mutableLayout().queries.append(m_query);
    m_doc->notifyChanged();
}

void AddQueryCommand::undo()
{
    m_doc->mutableLayout().queries.removeLast();
    m_doc->notifyChanged();
}

ChangeQueryCommand::ChangeQueryCommand(DesignerDocument *doc, int index, const LayoutQuery &before, const LayoutQuery &after)
    : QUndoCommand(QStringLiteral("Modificar consulta %1").arg(after.name)), m_doc(doc), m_index(index), m_before(before),
      m_after(after)
{
}

void ChangeQueryCommand::redo()
{
    m_doc->mutableLayout().queries[m_index] = m_after;
    m_doc->notifyChanged();
}

void ChangeQueryCommand::undo()
{
    m_doc->mutableLayout().queries[m_index] = m_before;
    m_doc->notifyChanged();
}

RemoveQueryCommand::RemoveQueryCommand(DesignerDocument *doc, int index)
    : m_doc(doc), m_index(index), m_query(doc->layout().queries.at(index))
{
    setText(QStringLiteral("Borrar consulta %1").arg(m_query.name));
}

void RemoveQueryCommand::redo()
{
    m_doc->mutableLayout().queries.removeAt(m_index);
    m_doc->notifyChanged();
}

void RemoveQueryCommand::undo()
{
    m_doc->mutableLayout().queries.insert(m_index, m_query);
    m_doc->notifyChanged();
}

} // namespace report::designer
