#pragma once

#include "platform/dataset/dataset.h"

#include <QObject>
#include <QPointer>

namespace data {

//! Connects a dataset to the widgets that show or edit it, and tells them what changed.
//! Row numbers are view rows (DataSet::displayRowCount()).
class DataSource : public QObject
{
    Q_OBJECT
public:
    explicit DataSource(QObject *parent = nullptr);
    ~DataSource() override;

    DataSet *dataSet() const { return m_dataSet; }
    void setDataSet(DataSet *dataSet);
    DataSetState state() const;
    //! Editing widgets may put the dataset in edit mode by themselves.
    bool autoEdit() const { return m_autoEdit; }
    void setAutoEdit(bool autoEdit) { m_autoEdit = autoEdit; }
    //! Starts editing the current record when autoEdit allows it.
    void edit();

signals:
    void stateChanged();
    //! Anything may have changed: records, their order, the current one (open, close,
    //! sorting, emptying, enableControls after changes).
    void dataSetChanged();
    //! Field labels, widths or visibility changed.
    void layoutChanged();
    //! The current record's values changed; field is null when several may have.
    void recordChanged(data::Field *field);
    void currentChanged(int row);
    //! Comes in pairs: the "about to" signal while the rows still stand as before.
    void rowsAboutToBeInserted(int first, int count);
    void rowsInserted(int first, int count);
    void rowsAboutToBeRemoved(int first, int count);
    void rowsRemoved(int first, int count);
    //! Fetching the records failed: the rows shown are not the whole list.
    void fetchFailed(const QString &message);

private:
    friend class DataSet;
    void dataSetGone();

    DataSet *m_dataSet = nullptr;
    bool m_autoEdit = true;
};

} // namespace data
