#pragma once

#include "platform/report/model/dataset.h"
#include "platform/text/formatsettings.h"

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
    //! Numbers through their column's mask, dates as dates, with the given separators; null as an empty text.
    QString displayText(int field) const override;
    //! A column whose first value is bytes holds pictures.
    FieldLook fieldLook(int field) const override;
    //! One mask per column (empty: the number as it is) and the separators the texts show with.
    void setDisplay(const QStringList &masks, const text::FormatSettings &fs);

private:
    QString m_name;
    QStringList m_fields;
    std::vector<QList<QVariant>> m_rows;
    QStringList m_masks;
    text::FormatSettings m_format = text::formatSettings();
    int m_row = 0;
    bool m_eof = true;
};

} // namespace report
