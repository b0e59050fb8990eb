#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

namespace data {

class DataSource;
class Field;

//! Shows the dataset of a data source in any Qt view: one row per record (plus the one
//! being inserted), one column per field, cells as the fields' display texts. Nothing is
//! computed per row when the dataset opens: rows are read when the view asks for them.
//!
//! Views keep per-row state (header sections), so rows are revealed to them in batches, the
//! way a server cursor fetches: the first batch at once, then more through fetchMore() as
//! the view scrolls to the end, and up to the current record whenever it moves further.
class DataSetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit DataSetModel(QObject *parent = nullptr);
    ~DataSetModel() override;

    DataSource *dataSource() const { return m_source; }
    void setDataSource(DataSource *source);
    //! Fields shown, by name, in this order; empty shows the visible fields in field order.
    void setColumns(const QStringList &fieldNames);
    const QStringList &columns() const { return m_names; }
    //! Field shown in a column; null when the dataset lacks it.
    Field *fieldAt(int column) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    //! Moves to the row, edits, sets the field's text and posts; false when refused.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    //! Rows revealed in the first batch, and at least at each later one.
    static constexpr int kBatch = 1000;

private:
    void reset();
    void resolveColumns();
    int available() const;
    void revealTo(int rows);
    void recordChanged();
    void currentChanged(int row);
    void rowsAboutToBeInserted(int first, int count);
    void rowsInserted(int first, int count);
    void rowsAboutToBeRemoved(int first, int count);
    void rowsRemoved(int first, int count);

    DataSource *m_source = nullptr; // cleared when the source is destroyed
    QStringList m_names;
    QList<Field *> m_fields;
    // What the views were told: the rows revealed so far. The dataset may hold more, and may
    // change silently while its controls are disabled.
    int m_rows = 0;
    enum class Pending { None, Announced, Ignored, Invalid };
    Pending m_pending = Pending::None; // state between an "about to" signal and its pair
    int m_pendingCount = 0;
};

} // namespace data
