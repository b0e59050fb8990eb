/*
 * Renames dataset references inside expressions and carries out the undoable edits of a layout's
 * query list. Each command holds its own copies of the queries it puts in or takes out, so redo()
 * and undo() need nothing from the dialog. Both edit the list through mutableLayout() and then
 * call notifyChanged(). Positions in the list stay right only while commands are undone and redone
 * in stack order.
 */
#include "platform/report/designer/querycommands.h"

#include "platform/report/designer/designerdocument.h"

namespace report::designer {

// Walks the text once, copying quoted texts, names and numbers as whole pieces and the rest
// character by character. With from "Q1" and to "Q2", q1.Total + 'Q1.x' becomes Q2.Total + 'Q1.x'.
QString renameDataSetIn(const QString &text, const QString &from, const QString &to)
{
    QString out;
    out.reserve(text.size());
    qsizetype pos = 0;
    const qsizetype n = text.size();
    auto wordChar = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
    while (pos < n) {
        const QChar c = text.at(pos);
        if (c == QLatin1Char('\'')) {  // a quoted text, '' standing for a quote
            qsizetype end = pos + 1;
            while (end < n) {
                if (text.at(end) == QLatin1Char('\'')) {
                    if (end + 1 < n && text.at(end + 1) == QLatin1Char('\'')) {
                        end += 2;
                        continue;
                    }
                    break;
                }
                ++end;
            }
            // If the closing quote is missing, end is n and mid() stops at the end of the text, so
            // the rest is copied unchanged.
            out += text.mid(pos, end + 1 - pos);
            pos = end + 1;
            continue;
        }
        if (c.isLetter() || c == QLatin1Char('_')) {
            qsizetype end = pos;
            // Dots belong to the word, so in A.B.C only A is compared and a later B is not
            // mistaken for a dataset.
            while (end < n && (wordChar(text.at(end)) || text.at(end) == QLatin1Char('.')))
                ++end;
            const QString word = text.mid(pos, end - pos);
            const qsizetype dot = word.indexOf(QLatin1Char('.'));
            // A name without a dot gives -1 and is copied as it is, even when it equals from.
            if (dot > 0 && word.left(dot).compare(from, Qt::CaseInsensitive) == 0)
                out += to + word.mid(dot);
            else
                out += word;
            pos = end;
            continue;
        }
        if (c.isDigit()) {  // a number, decimals included, is never a dataset
            qsizetype end = pos;
            // Letters are taken along too, so the tail of 2Q1.X is not read as a name.
            while (end < n && (text.at(end).isLetterOrNumber() || text.at(end) == QLatin1Char('.')))
                ++end;
            out += text.mid(pos, end - pos);
            pos = end;
            continue;
        }
        out += c;
        ++pos;
    }
    return out;
}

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
    // The query is last again by now, because later changes to the list have been undone first.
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
    // Going back to the same position keeps the indexes held by earlier commands right.
    m_doc->mutableLayout().queries.insert(m_index, m_query);
    m_doc->notifyChanged();
}

} // namespace report::designer
