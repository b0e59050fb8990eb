#pragma once

#include "platform/report/model/dataset.h"

#include <QList>
#include <QVariant>

#include <vector>

namespace report {

//! The rows a layout query fetched, held in memory so the report can walk them back and forth.
class QueryResultDataSet : public DataSet
{
public:
    QueryResultDataSet(const QString &name, const QStringList &fieldNames, std::vector<QList<QVariant>> rows);

    QString name() const override { return m_name; }
    QStringList fieldNames() const override { return m_fields; }
    bool first() override;
    bool next() override;
    bool prior() override;
    bool eof() const override { return m_eof; }
    bool isEmpty() const override { return m_rows.empty(); }
    int recordCount() const override { return int(m_rows.size()); }
    QVariant value(int field) const override;
    //! Numbers and dates as the program's format settings show them; null as an empty text.
    QString displayText(int field) const override;

private:
    QString m_name;
    QStringList m_fields;
    std::vector<QList<QVariant>> m_rows;
    int m_row = 0;
    bool m_eof = true;
};

} // namespace report
