#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <utility>
#include <vector>

class SampleContext;

namespace fb {
class Statement;
}

//! One prepared INSERT into a table, with a named parameter per column. Every value goes in as a
//! bound parameter; the table and column names are fixed in code.
class RowInserter
{
public:
    using Values = std::vector<std::pair<QString, QVariant>>;

    RowInserter(SampleContext &context, QString table, const QStringList &columns);
    ~RowInserter();
    RowInserter(const RowInserter &) = delete;
    RowInserter &operator=(const RowInserter &) = delete;

    //! Inserts one row; columns not given are null. A column the statement lacks throws.
    void insert(const Values &values);

private:
    SampleContext &m_context;
    QString m_table;
    QStringList m_columns;
    std::unique_ptr<fb::Statement> m_statement;
};
