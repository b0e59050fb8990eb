/*
 * Empties a dataset's rows or sorts them by one or more fields, working on the column store behind
 * the dataset. A sort turns each key field into a KeyColumn, orders a vector of row numbers with
 * those, and only then has the store move the values. Both operations return at once on an
 * inactive dataset, call checkBrowseMode() before they look at the rows, and call recordsChanged()
 * once the rows have changed.
 */
#include "platform/dataset/memorydata.h"

#include "platform/dataset/dataerror.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>

#include <algorithm>
#include <optional>

namespace data {
namespace {

// The values of one sort key, ready to compare row against row.
struct KeyColumn
{
    const RecordStore *store = nullptr;
    int column = -1;
    RecordStore::Kind kind = RecordStore::Kind::Int32;
    bool text = false;
    // Filled for text keys only, one slot per row; a null row's slot stays disengaged, so it must
    // not be dereferenced.
    std::vector<std::optional<QCollatorSortKey>> textKeys;
    std::vector<QByteArray> bytes;

    int compare(int a, int b) const
    {
        const bool na = store->isNull(column, a);
        const bool nb = store->isNull(column, b);
        // Null against a value gives -1 when a is the null one, and two nulls give 0. This has to
        // come before the text branch, which dereferences both sort keys.
        if (na || nb)
            return int(nb) - int(na);
        if (text)
            return textKeys[size_t(a)]->compare(*textKeys[size_t(b)]);
        switch (kind) {
        case RecordStore::Kind::Double: {
            const double x = store->doubleAt(column, a);
            const double y = store->doubleAt(column, b);
            return x < y ? -1 : (y < x ? 1 : 0);
        }
        case RecordStore::Kind::Bytes: {
            const int c = bytes[size_t(a)].compare(bytes[size_t(b)]);
            return c < 0 ? -1 : (c > 0 ? 1 : 0);
        }
        default: {
            const std::int64_t x = store->intAt(column, a);
            const std::int64_t y = store->intAt(column, b);
            return x < y ? -1 : (y < x ? 1 : 0);
        }
        }
    }
};

} // namespace

MemoryData::MemoryData(QObject *parent) : DataSet(parent) {}

void MemoryData::emptyTable()
{
    if (!isActive())
        return;
    checkBrowseMode();
    mutableRecords().clearRows();
    recordsChanged();
}

void MemoryData::sortOnFields(const QString &fieldNames, bool caseInsensitive, bool descending)
{
    if (!isActive())
        return;
    checkBrowseMode();
    const QList<Field *> fields = fieldsByNames(fieldNames);
    const RecordStore &store = records();
    const int n = store.rowCount();
    if (fields.isEmpty() || n < 2)
        return;

    QCollator collator{QLocale()};
    collator.setCaseSensitivity(caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
    std::vector<KeyColumn> keys;
    for (Field *f : fields) {
        // Thrown while the keys are still being built, so the rows keep their old order.
        if (f->isCalculated())
            throw DataError(QStringLiteral("%1: Cannot sort on the calculated field '%2'")
                                .arg(objectName(), f->fieldName()));
        KeyColumn k;
        k.store = &store;
        k.column = storeColumn(*f);
        k.kind = store.kind(k.column);
        k.text = isTextType(f->dataType()) || f->dataType() == FieldType::Unknown;
        if (k.text) {
            k.textKeys.resize(size_t(n));
            for (int row = 0; row < n; ++row) {
                if (store.isNull(k.column, row))
                    continue;
                // Folding as well: a collator of the C locale compares code points only.
                const QString value = store.stringAt(k.column, row);
                // Sort keys are made once per row here, because the sort compares the same row
                // many times.
                k.textKeys[size_t(row)].emplace(
                    collator.sortKey(caseInsensitive ? value.toCaseFolded() : value));
            }
        } else if (k.kind == RecordStore::Kind::Bytes) {
            k.bytes.resize(size_t(n));
            for (int row = 0; row < n; ++row)
                k.bytes[size_t(row)] = store.bytesAt(k.column, row).toByteArray();
        }
        keys.push_back(std::move(k));
    }

    std::vector<int> order(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        order[size_t(i)] = i;
    // The sort is stable, so rows equal in every key keep their relative order in either
    // direction. With "A;B", B decides only where A ties; descending flips the sign, which also
    // puts nulls last.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (const KeyColumn &k : keys) {
            const int c = k.compare(a, b);
            if (c != 0)
                return descending ? c > 0 : c < 0;
        }
        return false;
    });
    // Taken before the rows move. The id travels with its row while the position does not, so only
    // the id is handed on.
    const Bookmark keep = bookmark();
    mutableRecords().permute(order);
    recordsChanged(Bookmark{keep.id, -1});
}

} // namespace data
