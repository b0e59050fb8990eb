#pragma once

#include "platform/report/designer/designerdocument.h"
#include "platform/report/model/reportitem.h"

#include <QList>
#include <QRectF>
#include <QUndoCommand>

namespace report::designer {

//! Adds items at the end of a band (insert, drop of a data field, paste).
class AddItemsCommand : public QUndoCommand
{
public:
    AddItemsCommand(DesignerDocument *doc, int band, const QList<ReportItem> &items, const QString &text);
    void redo() override;
    void undo() override;

private:
    DesignerDocument *m_doc;
    int m_band;
    QList<ReportItem> m_items;
};

//! Removes items by name; undo puts each back where it was.
class RemoveItemsCommand : public QUndoCommand
{
public:
    RemoveItemsCommand(DesignerDocument *doc, const QStringList &names);
    void redo() override;
    void undo() override;

private:
    struct Entry {
        ItemRef ref;
        ReportItem item;
    };
    DesignerDocument *m_doc;
    QList<Entry> m_entries;  // in layout order
};

//! Moves and resizes items, possibly into another band (mouse, arrow keys, alignment, same size).
//! Arrow-key nudges of the same items in a row merge into one undo step.
class MoveItemsCommand : public QUndoCommand
{
public:
    struct Move {
        QString name;
        QRectF from, to;
        int toBand = -1;  //!< -1: stays in its band
    };
    enum MergeId { NoMerge = -1, Nudge = 1001 };

    MoveItemsCommand(DesignerDocument *doc, const QList<Move> &moves, const QString &text, int mergeId = NoMerge);
    void redo() override;
    void undo() override;
    int id() const override { return m_mergeId; }
    bool mergeWith(const QUndoCommand *other) override;

private:
    struct Entry {
        Move move;
        ItemRef origin;
    };
    DesignerDocument *m_doc;
    QList<Entry> m_entries;
    int m_mergeId;
};

//! Replaces items' property values (inspector, expression editor); each item is found by name.
class ChangeItemsCommand : public QUndoCommand
{
public:
    ChangeItemsCommand(DesignerDocument *doc, const QList<ReportItem> &before, const QList<ReportItem> &after,
                       const QString &text);
    void redo() override;
    void undo() override;

private:
    void apply(const QList<ReportItem> &from, const QList<ReportItem> &to);
    DesignerDocument *m_doc;
    QList<ReportItem> m_before, m_after;
};

//! Puts a band's controls in another order (bring to front, send to back): later ones print over earlier ones.
class ReorderItemsCommand : public QUndoCommand
{
public:
    ReorderItemsCommand(DesignerDocument *doc, int band, const QList<ReportItem> &after, const QString &text);
    void redo() override;
    void undo() override;

private:
    DesignerDocument *m_doc;
    int m_band;
    QList<ReportItem> m_before, m_after;
};

} // namespace report::designer
