/*
 * Links a data source and its dataset both ways: m_dataSet points to the dataset, whose m_sources
 * lists the source, so a switch or destruction here must update both.
 */
#include "platform/dataset/datasource.h"

namespace data {

DataSource::DataSource(QObject *parent) : QObject(parent) {}

DataSource::~DataSource()
{
    if (m_dataSet)
        m_dataSet->m_sources.removeAll(this);
}

void DataSource::setDataSet(DataSet *dataSet)
{
    if (dataSet == m_dataSet)
        return;
    if (m_dataSet)
        m_dataSet->m_sources.removeAll(this);
    m_dataSet = dataSet;
    if (m_dataSet)
        m_dataSet->m_sources.append(this);
    emit dataSetChanged();
    emit stateChanged();
}

DataSetState DataSource::state() const
{
    return m_dataSet ? m_dataSet->state() : DataSetState::Inactive;
}

void DataSource::edit()
{
    if (m_autoEdit && m_dataSet && m_dataSet->state() == DataSetState::Browse)
        m_dataSet->edit();
}

void DataSource::dataSetGone()
{
    // Cleared before the signals, so listeners already find dataSet() null.
    m_dataSet = nullptr;
    emit dataSetChanged();
    emit stateChanged();
}

} // namespace data
