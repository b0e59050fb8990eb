#pragma once

#include <QDialog>
#include <QPointer>
#include <QWidget>

class QLabel;
class QModelIndex;
class QTableView;

namespace report::designer {

class DesignerDocument;
class FieldCatalog;
class PropertyModel;

//! The property inspector: the selection's name over a two-column table of its properties.
class PropertyInspector : public QWidget
{
    Q_OBJECT

public:
    PropertyInspector(DesignerDocument *doc, const FieldCatalog *catalog, QWidget *parent = nullptr);
    PropertyModel *model() const { return m_model; }
    QTableView *view() const { return m_view; }

    //! Opens the multi-line editor of a memo's lines for the row (window-modal, not blocking); accepting
    //! it sets the lines through the model. Returns the dialog, or nullptr when the row holds no lines.
    QDialog *editLines(const QModelIndex &index);

private:
    PropertyModel *m_model;
    QLabel *m_subject;
    QTableView *m_view;
    QPointer<QDialog> m_linesEditor;
};

} // namespace report::designer
