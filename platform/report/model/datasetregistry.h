#pragma once

#include "platform/report/model/dataset.h"
#include "platform/report/model/layoutquery.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace report {

//! Runs a layout's own SELECT with bound parameters in a read-only transaction on the session's
//! attachment and hands back its rows; the program gives one to the engine.
class QueryDataSetFactory
{
public:
    virtual ~QueryDataSetFactory() = default;
    //! Null (and a message) when the query cannot run.
    virtual std::unique_ptr<DataSet> open(const LayoutQuery &query, const QList<QPair<QString, QVariant>> &parameters,
                                          QString *error) = 0;
    //! The report run that opened queries has ended (its transaction and statements may go).
    virtual void endRun() {}
};

//! The datasets a run offers to its layout, by name (the engine's AvailableDatasetNames).
//! Names are looked up without regard to case; the registry does not own the datasets.
class DataSetRegistry
{
public:
    void clear() { m_entries.clear(); }
    //! Offers a dataset under a name; an offered name is replaced.
    void add(const QString &name, DataSet *dataSet);
    DataSet *find(const QString &name) const;
    QStringList availableDatasetNames() const;

private:
    QList<QPair<QString, DataSet *>> m_entries;
};

} // namespace report
