#pragma once

#include <QAbstractTableModel>
#include <QIcon>
#include <QStringList>

#include <functional>
#include <vector>

namespace report::designer {

class DesignerDocument;
class FieldCatalog;

//! The properties of what is selected (one or more controls, a band, or the report), as the element's
//! property tables describe them: Spanish names and choices, the stored name as the row's key. With
//! several controls selected the rows are the properties they share; a change sets them on all of them
//! as one undo step. Editing a value pushes an undo command; a refused value leaves the layout alone.
class PropertyModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum class Type { Text, Number, Bool, Choice, Expression, ReadOnly, Color, Lines };
    static constexpr int ChoicesRole = Qt::UserRole + 1;
    static constexpr int TypeRole = Qt::UserRole + 2;
    static constexpr int NameRole = Qt::UserRole + 3;      //!< the property's stored name ("Font.Color")
    static constexpr int FreeTextRole = Qt::UserRole + 4;  //!< a choice that also takes a typed name

    PropertyModel(DesignerDocument *doc, const FieldCatalog *catalog, QObject *parent = nullptr);

    //! What the rows describe ("MRLabel1 (TMRLabel)", "Banda MRBand1", "Informe").
    QString subject() const { return m_subject; }
    //! The row of a property by its stored name ("Font.Size", "Font.Bold" for a style); -1 when none.
    int row(const QString &propertyName) const;
    //! Sets a property as the inspector's editor would (a choice by its Spanish name or stored name, a
    //! colour by name or "#rrggbb", a memo's lines as a string list); false (and the reason) when refused.
    bool setProperty(const QString &propertyName, const QVariant &value, QString *error = nullptr);

    //! A small square of the colour, as the colour rows and their lists show it.
    static QIcon swatch(const QColor &color);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    void refused(const QString &message);
    //! A property was set through the inspector: the names of the elements changed (controls, a band,
    //! or the report's name) and the property's stored name.
    void propertyChanged(const QStringList &elements, const QString &propertyName);

public:
    //! One row of the inspector; built from a property descriptor or for the name and class.
    struct Row {
        QString name;
        QString label;
        Type type = Type::Text;
        QVariant value;          //!< invalid when the selected controls differ
        QStringList choices;     //!< shown names
        bool freeText = false;   //!< a choice that also takes a typed name (datasets, fields)
        std::function<bool(const QVariant &, QString *)> set;
    };

private:
    void rebuild();
    void buildItemRows(const QStringList &itemNames);
    void buildBandRows(int band);
    void buildReportRows();
    bool validName(const QString &name, const QString &current, QString *error) const;

    DesignerDocument *m_doc;
    const FieldCatalog *m_catalog;
    QString m_subject;
    std::vector<Row> m_rows;
};

} // namespace report::designer
