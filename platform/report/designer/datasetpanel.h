#pragma once

#include <QTreeWidget>

namespace report::designer {

class DesignerDocument;
class FieldCatalog;

//! The datasets offered to the layout and its own queries, each with its fields (sorted); a field
//! dragged onto a band becomes a data field.
class DataSetPanel : public QTreeWidget
{
    Q_OBJECT

public:
    DataSetPanel(DesignerDocument *doc, FieldCatalog *catalog, QWidget *parent = nullptr);

    void refresh();
    //! What a drag of this field carries.
    static QMimeData *fieldMimeData(const QString &dataSet, const QString &field);
    QTreeWidgetItem *fieldItem(const QString &dataSet, const QString &field) const;

protected:
    QMimeData *mimeData(const QList<QTreeWidgetItem *> &items) const override;
    QStringList mimeTypes() const override;

private:
    QString signature() const;  //!< the datasets and fields the list shows
    DesignerDocument *m_doc;
    FieldCatalog *m_catalog;
    QString m_signature;
};

} // namespace report::designer
