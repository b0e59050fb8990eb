#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <functional>
#include <vector>

namespace report::designer {

class DesignerDocument;
class FieldCatalog;

//! The properties of what is selected (one control, a band, or the report), named as the layout
//! text names them. Editing a value pushes an undo command; a refused value leaves the layout alone.
class PropertyModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum class Type { Text, Number, Bool, Choice, Expression, ReadOnly };
    static constexpr int ChoicesRole = Qt::UserRole + 1;
    static constexpr int TypeRole = Qt::UserRole + 2;

    PropertyModel(DesignerDocument *doc, const FieldCatalog *catalog, QObject *parent = nullptr);

    //! What the rows describe ("MRLabel1 (TMRLabel)", "Banda MRBand1", "Informe").
    QString subject() const { return m_subject; }
    int row(const QString &propertyName) const;  //!< -1 when the selection has no such property
    //! Sets a property as the inspector's editor would; false (and the reason) when refused.
    bool setProperty(const QString &propertyName, const QVariant &value, QString *error = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    void refused(const QString &message);

private:
    struct Row {
        QString name;
        Type type = Type::Text;
        QVariant value;
        QStringList choices;
        std::function<bool(const QVariant &, QString *)> set;
    };
    void rebuild();
    void buildItemRows(const QString &itemName);
    void buildBandRows(int band);
    void buildReportRows();
    bool validName(const QString &name, const QString &current, QString *error) const;

    DesignerDocument *m_doc;
    const FieldCatalog *m_catalog;
    QString m_subject;
    std::vector<Row> m_rows;
};

} // namespace report::designer
