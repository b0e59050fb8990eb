#pragma once

#include <QWidget>

class QLabel;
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

private:
    PropertyModel *m_model;
    QLabel *m_subject;
    QTableView *m_view;
};

} // namespace report::designer
