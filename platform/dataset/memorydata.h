#pragma once

#include "platform/dataset/dataset.h"

namespace data {

//! A table held in memory only. Closing it drops its records and keeps its fields, so
//! closing and opening again empties it.
class MemoryData : public DataSet
{
    Q_OBJECT
public:
    explicit MemoryData(QObject *parent = nullptr);

    //! Drops every record; the table stays open (a modified pending record is posted first).
    void emptyTable();
    //! Reorders the records by the fields named in `fieldNames` ("A;B"), in that order of
    //! keys, every key in the same direction; nulls come first going up. Text compares by
    //! the locale's collation, without regard to case when asked. The current record stays
    //! current.
    void sortOnFields(const QString &fieldNames, bool caseInsensitive = true, bool descending = false);
};

} // namespace data
