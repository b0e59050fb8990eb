#pragma once

#include <QTreeWidget>

namespace report::designer {

class DesignerDocument;

//! The layout as a tree: the report, its bands with their controls, and its queries.
//! Choosing a node selects it in the document.
class LayoutTree : public QTreeWidget
{
    Q_OBJECT

public:
    explicit LayoutTree(DesignerDocument *doc, QWidget *parent = nullptr);
    enum Role { KindRole = Qt::UserRole + 1 };
    enum Kind { ReportNode, BandNode, ItemNode, QueriesNode, QueryNode };

private:
    void rebuild();
    void showSelection();
    void takeSelection();

    DesignerDocument *m_doc;
    bool m_syncing = false;
};

} // namespace report::designer
