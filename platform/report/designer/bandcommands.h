#pragma once

#include "platform/report/model/band.h"

#include <QUndoCommand>

namespace report::designer {

class DesignerDocument;

//! Adds a band at a position of the band list.
class AddBandCommand : public QUndoCommand
{
public:
    AddBandCommand(DesignerDocument *doc, const Band &band, int index);
    void redo() override;
    void undo() override;

private:
    DesignerDocument *m_doc;
    Band m_band;
    int m_index;
};

//! Removes a band with its items.
class RemoveBandCommand : public QUndoCommand
{
public:
    RemoveBandCommand(DesignerDocument *doc, int index);
    void redo() override;
    void undo() override;

private:
    DesignerDocument *m_doc;
    Band m_band;
    int m_index;
};

//! Changes a band's own properties (height, name, print conditions); its items are left as they are.
//! Changes with the same merge id on the same band in a row become one undo step.
class ChangeBandCommand : public QUndoCommand
{
public:
    ChangeBandCommand(DesignerDocument *doc, int index, const Band &before, const Band &after, const QString &text,
                      int mergeId = -1);
    void redo() override;
    void undo() override;
    int id() const override { return m_mergeId; }
    bool mergeWith(const QUndoCommand *other) override;

private:
    void apply(const Band &b);
    DesignerDocument *m_doc;
    int m_index;
    Band m_before, m_after;
    int m_mergeId;
};

} // namespace report::designer
