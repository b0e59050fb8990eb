/*
 * Keeps datasets by name in the order they were first added, comparing names without regard to
 * case in both add() and find().
 */
#include "platform/report/model/datasetregistry.h"

namespace report {

void DataSetRegistry::add(const QString &name, DataSet *dataSet)
{
    for (auto &e : m_entries) {
        if (e.first.compare(name, Qt::CaseInsensitive) == 0) {
            // Only the pointer changes: the entry keeps its place and its first spelling.
            e.second = dataSet;
            return;
        }
    }
    m_entries.append({name, dataSet});
}

DataSet *DataSetRegistry::find(const QString &name) const
{
    for (const auto &e : m_entries) {
        if (e.first.compare(name, Qt::CaseInsensitive) == 0)
            return e.second;
    }
    return nullptr;
}

QStringList DataSetRegistry::availableDatasetNames() const
{
    QStringList out;
    for (const auto &e : m_entries)
        out.append(e.first);
    return out;
}

} // namespace report
