#pragma once

#include "platform/sqldata/ibcustomdataset.h"

namespace data {

//! A read-only query: its select text, parameters by name, records fetched on demand.
class IBQuery : public IBCustomDataSet
{
    Q_OBJECT
public:
    explicit IBQuery(QObject *parent = nullptr);

    //! The statement, one line per entry as the data modules keep it.
    const QStringList &sql() const { return m_sql; }
    void setSql(const QStringList &lines);
    void setSql(const QString &text);
    QString sqlText() const { return m_sql.join(QLatin1Char('\n')); }

protected:
    QString selectText() const override { return sqlText(); }

private:
    QStringList m_sql;
};

} // namespace data
