/*
 * Keeps a table of records with one current record, an edit buffer and an optional filter, and
 * tells the attached data sources what changes. Stored rows live in m_records; with a filter on,
 * m_view lists the accepted row numbers, so a position goes through storageRow() before storage is
 * touched. Fields read through the read cursor, m_readRow and m_readBuffer, which scopes redirect
 * for a while to another row. Editing fills m_buffer, post() writes it back and cancel() drops it,
 * while navigation settles a pending edit first. Raising m_generation makes calculated values
 * stale.
 */
#include "platform/dataset/dataset.h"

#include "platform/dataset/dataerror.h"
#include "platform/dataset/datasource.h"

#include <algorithm>
#include <utility>

namespace data {
namespace {

// Blank parts are dropped after trimming, so "A; B;;" gives the two names "A" and "B".
QStringList splitNames(const QString &names)
{
    QStringList out;
    for (const QString &part : names.split(u';', Qt::SkipEmptyParts)) {
        const QString name = part.trimmed();
        if (!name.isEmpty())
            out.append(name);
    }
    return out;
}

// Pairs search values with key fields. One value becomes a list of one, so a single value given
// for two fields yields one key, and the callers' count check catches it: locate() throws,
// lookup() returns an invalid variant.
QVariantList valuesFor(const QVariant &values, qsizetype fieldCount)
{
    // With several fields, another type that converts to a list is accepted too. With a single
    // field only a true QVariantList is unpacked, and anything else is taken as the one key.
    if (values.typeId() == QMetaType::QVariantList
        || (fieldCount > 1 && values.canConvert<QVariantList>()))
        return values.toList();
    return QVariantList{values};
}

// Compares the field of the record under the read cursor with one key, by the field's type rather
// than the key's. The caller must have aimed the cursor at the row, as locate() and lookup() do
// with StorageRowScope.
bool matches(const Field &field, const QVariant &key, LocateOptions options)
{
    const bool keyNull = !key.isValid() || key.isNull();
    const FieldType type = field.dataType();
    // For text a null key and an empty string are the same: a null field matches either, and a
    // null key finds an empty value. The locate options have an effect in this branch only.
    if (isTextType(type) || type == FieldType::Unknown) {
        const QString wanted = keyNull ? QString() : key.toString();
        if (field.isNull())
            return wanted.isEmpty();
        const Qt::CaseSensitivity cs = options.testFlag(LocateOption::CaseInsensitive)
                                           ? Qt::CaseInsensitive : Qt::CaseSensitive;
        const QString value = field.asString();
        if (options.testFlag(LocateOption::PartialKey))
            return value.startsWith(wanted, cs);
        return value.compare(wanted, cs) == 0;
    }
    // Outside text, null matches null alone, so a null key does not find 0 or false.
    if (keyNull || field.isNull())
        return keyNull && field.isNull();
    if (isIntegerType(type)) {
        // A fractional key is compared as a double, because turning it into an integer would lose
        // the fraction: 2.5 must match neither 2 nor 3.
        if (key.typeId() == QMetaType::Double || key.typeId() == QMetaType::Float)
            return double(field.asLargeInt()) == key.toDouble();
        bool ok = false;
        const qlonglong k = key.toLongLong(&ok);
        // A key that does not convert to a number, such as the text "abc", matches nothing instead
        // of counting as 0.
        return ok && field.asLargeInt() == k;
    }
    if (isFloatType(type)) {
        bool ok = false;
        const double k = key.toDouble(&ok);
        return ok && field.asFloat() == k;
    }
    if (type == FieldType::Boolean)
        return field.asBoolean() == key.toBool();
    if (isDateTimeType(type)) {
        const QDateTime value = field.asDateTime();
        // A plain date finds a date and time field only at midnight: the key 5 May matches 5 May
        // 00:00 but not 5 May 10:30. A Date field compares the day alone.
        if (key.typeId() == QMetaType::QDate)
            return value.date() == key.toDate() && (type == FieldType::Date || value.time() == QTime(0, 0));
        if (key.typeId() == QMetaType::QTime)
            return value.time() == key.toTime();
        const QDateTime k = key.toDateTime();
        if (type == FieldType::Date)
            return value.date() == k.date();
        if (type == FieldType::Time)
            return value.time() == k.time();
        return value.date() == k.date() && value.time() == k.time();
    }
    // The types not handled above compare as raw bytes.
    return field.asBytes() == key.toByteArray();
}

QString notEditing(const DataSet &ds)
{
    return ds.objectName().isEmpty() ? QStringLiteral("Dataset not in edit or insert mode")
                                     : ds.objectName() + QStringLiteral(": Dataset not in edit or insert mode");
}

// A storage row as the record fields read, for the length of a scope (filter, search).
class StorageRowScope
{
public:
    // Aims the read cursor at a stored row and away from the edit buffer, even while a record is
    // being edited. The old cursor is saved before the body overwrites it through the references,
    // and it comes back on leaving the scope, exceptions included.
    StorageRowScope(int &row, bool &buffer, int newRow) : m_row(row), m_buffer(buffer), m_savedRow(row), m_savedBuffer(buffer)
    {
        row = newRow;
        buffer = false;
    }
    ~StorageRowScope()
    {
        m_row = m_savedRow;
        m_buffer = m_savedBuffer;
    }
    // A copy would restore the cursor a second time, perhaps after it had moved on.
    StorageRowScope(const StorageRowScope &) = delete;
    StorageRowScope &operator=(const StorageRowScope &) = delete;

private:
    int &m_row;
    bool &m_buffer;
    int m_savedRow;
    bool m_savedBuffer;
};

} // namespace

DataSet::DataSet(QObject *parent) : QObject(parent) {}

// Works on a copy of the list and empties the member first, so a source that reacts to the news
// finds no sources left here to change or notify.
DataSet::~DataSet()
{
    const QList<DataSource *> sources = m_sources;
    m_sources.clear();
    for (DataSource *s : sources)
        s->dataSetGone();
}

// --- fields ------------------------------------------------------------------------------

void DataSet::checkInactive(const char *operation) const
{
    if (isActive())
        throw DataError(QStringLiteral("%1: Cannot %2 on an open dataset")
                            .arg(objectName(), QLatin1String(operation)));
}

void DataSet::checkActive() const
{
    if (!isActive())
        throw DataError(objectName().isEmpty() ? QStringLiteral("Cannot perform this operation on a closed dataset")
                                               : objectName() + QStringLiteral(": Cannot perform this operation on a closed dataset"));
}

// Takes ownership of the field and gives it its place; the dataset must be closed, since the
// storage columns are laid out on opening. A name that differs from an existing one only in case
// is a duplicate, because findField() folds case.
Field *DataSet::adopt(std::unique_ptr<Field> field)
{
    checkInactive("add a field");
    if (findField(field->fieldName()))
        throw DataError(QStringLiteral("%1: Duplicate field name '%2'").arg(objectName(), field->fieldName()));
    field->m_index = int(m_fields.size());
    // Data fields and computed ones are numbered apart, as they index different arrays. Data A,
    // calculated B and data C have the indexes 0, 1, 2 but the slots 0, 0, 1.
    field->m_slot = field->m_kind == FieldKind::Data ? m_dataFieldCount++ : m_calcFieldCount++;
    m_fields.push_back(std::move(field));
    // The duplicate check above may have built the name index without the new field, so it is
    // dropped and made again at the next search.
    m_fieldIndex.clear();
    notifyLayoutChanged();
    return m_fields.back().get();
}

Field *DataSet::addField(const FieldDef &def)
{
    return adopt(std::unique_ptr<Field>(new Field(this, def, FieldKind::Data)));
}

Field *DataSet::addField(const QString &name, FieldType type, int size, bool required)
{
    return addField(FieldDef{name, type, size, 0, required});
}

Field *DataSet::addCalculatedField(const QString &name, FieldType type, int size)
{
    return adopt(std::unique_ptr<Field>(new Field(this, FieldDef{name, type, size, 0, false}, FieldKind::Calculated)));
}

Field *DataSet::addLookupField(const QString &name, FieldType type, int size, DataSet *lookupDataSet,
                               const QString &keyFields, const QString &lookupKeyFields,
                               const QString &lookupResultField)
{
    // The field is adopted before its lookup is set, so a duplicate name throws before anything
    // else is done.
    Field *f = adopt(std::unique_ptr<Field>(new Field(this, FieldDef{name, type, size, 0, false}, FieldKind::Lookup)));
    f->setLookup(lookupDataSet, keyFields, lookupKeyFields, lookupResultField);
    return f;
}

// Destroys the fields, so pointers got from addField() or findField() are dangling afterwards.
// Both counters return to 0 because slots must start again with the new fields.
void DataSet::clearFields()
{
    checkInactive("remove fields");
    m_fields.clear();
    m_fieldIndex.clear();
    m_dataFieldCount = 0;
    m_calcFieldCount = 0;
    notifyLayoutChanged();
}

// Returns nullptr for an unknown name; fieldByName() throws instead. The index from folded name to
// position is built at the first search after the fields change.
Field *DataSet::findField(const QString &name) const
{
    if (m_fieldIndex.isEmpty()) {
        for (const auto &f : m_fields) {
            const QString key = f->fieldName().toCaseFolded();
            if (!m_fieldIndex.contains(key))
                m_fieldIndex.insert(key, f->index());
        }
    }
    const auto it = m_fieldIndex.constFind(name.toCaseFolded());
    return it == m_fieldIndex.constEnd() ? nullptr : m_fields[size_t(*it)].get();
}

Field *DataSet::fieldByName(const QString &name) const
{
    Field *f = findField(name);
    if (!f)
        throw DataError(objectName().isEmpty() ? QStringLiteral("Field '%1' not found").arg(name)
                                               : QStringLiteral("%1: Field '%2' not found").arg(objectName(), name));
    return f;
}

QList<Field *> DataSet::fieldsByNames(const QString &names) const
{
    QList<Field *> out;
    for (const QString &name : splitNames(names))
        out.append(fieldByName(name));
    return out;
}

// --- open and close ----------------------------------------------------------------------

void DataSet::createStorage()
{
    // Column numbers in the storage are the data fields' slots, not their indexes, so calculated
    // and lookup fields take no column. The edit buffer and the calculated cells are sized here to
    // match the same slots.
    std::vector<RecordStore::Kind> kinds(static_cast<size_t>(m_dataFieldCount));
    for (const auto &f : m_fields) {
        if (f->m_kind == FieldKind::Data)
            kinds[size_t(f->m_slot)] = f->m_storage;
    }
    m_records.setColumns(kinds);
    m_buffer.assign(size_t(m_dataFieldCount), detail::Cell{});
    m_calc.assign(size_t(m_calcFieldCount), detail::Cell{});
}

void DataSet::internalOpen()
{
    createStorage();
}

void DataSet::internalClose()
{
    m_records.clearRows();
}

// Opening an open dataset does nothing. A handler of beforeOpen, or internalOpen(), can throw and
// leave the dataset inactive, since the state changes only after both.
void DataSet::open()
{
    if (isActive())
        return;
    doBeforeOpen();
    m_fetchError.clear();
    internalOpen();
    // The state must be Browse before the view is built and rows are fetched: rebuildView() and
    // fetchRows() both do nothing on an inactive dataset.
    m_state = State::Browse;
    m_modified = false;
    m_pastEnd = false;
    m_view.clear();
    // Rows that internalOpen() already stored have not been through the filter; those fetched
    // later are filtered in afterRowsAppended().
    if (m_filtered && onFilterRecord)
        rebuildView();
    // Fetches a first batch if nothing is there yet. With a filter it goes on until one row is
    // accepted or no more arrive, and with no row the position is -1 and both ends are flagged.
    setCurrent(ensureLoaded(0) ? 0 : -1);
    m_bof = true;
    m_eof = m_position < 0;
    ++m_generation;
    notifyDataSetChanged();
    notifyState();
    doAfterOpen();
    if (!isEmpty())
        doAfterScroll();
}

// A pending edit is dropped, not posted. beforeClose runs while the record and its buffer are
// still there, so a handler can post it or throw to keep the dataset open.
void DataSet::close()
{
    if (!isActive())
        return;
    doBeforeClose();
    clearBuffer();
    internalClose();
    m_state = State::Inactive;
    m_view.clear();
    m_position = -1;
    m_insertPosition = -1;
    m_readRow = -1;
    m_readBuffer = false;
    m_bof = m_eof = true;
    m_pastEnd = false;
    m_modified = false;
    m_fetchError.clear();
    ++m_generation;
    notifyDataSetChanged();
    notifyState();
    doAfterClose();
}

// --- positions ---------------------------------------------------------------------------

bool DataSet::filtering() const
{
    return m_filtered && onFilterRecord;
}

// Counts the rows loaded so far that pass the filter, not those still to be fetched; the record
// being inserted is not counted until it is posted.
int DataSet::recordCount() const
{
    return filtering() ? int(m_view.size()) : m_records.rowCount();
}

bool DataSet::isEmpty() const
{
    return m_state != State::Insert && recordCount() == 0;
}

// Counts from 1, and gives 0 when there is no current record. While inserting it is the place
// where the new record is shown.
int DataSet::recNo() const
{
    if (m_state == State::Insert)
        return m_insertPosition + 1;
    return m_position + 1;
}

// Turns a position into a stored row number. With the view {2, 5, 9} position 1 is row 5. The
// position must be within range, as nothing checks it here.
int DataSet::storageRow(int position) const
{
    return filtering() ? m_view[size_t(position)] : position;
}

// The inverse of storageRow(), or -1 for a row the filter hides. The binary search relies on
// m_view staying in ascending order, which the code that adds to it or shifts it must preserve: in
// {2, 5, 9} row 5 gives 1 and row 6 gives -1.
int DataSet::positionOfStorageRow(int row) const
{
    if (!filtering())
        return row;
    const auto it = std::lower_bound(m_view.begin(), m_view.end(), row);
    return it != m_view.end() && *it == row ? int(it - m_view.begin()) : -1;
}

void DataSet::setCurrent(int position)
{
    m_position = position;
    updateReadCursor();
}

// Must run after a change of state or position, since it derives the read cursor from both. An
// edited record reads from the buffer but keeps its stored row; an inserted one has no row yet,
// hence -1.
void DataSet::updateReadCursor()
{
    if (m_state == State::Edit || m_state == State::Insert) {
        m_readBuffer = true;
        m_readRow = m_state == State::Edit && m_position >= 0 ? storageRow(m_position) : -1;
    } else {
        m_readBuffer = false;
        m_readRow = m_position >= 0 && m_position < recordCount() ? storageRow(m_position) : -1;
    }
}

// Tells whether the position exists, fetching until it does or the rows run out. The loop is
// needed because a filter may reject a whole batch.
bool DataSet::ensureLoaded(int position)
{
    while (position >= recordCount() && canFetchMore()) {
        // Asks for at least 100 rows: with 40 loaded, position 200 asks for 161 and position 45
        // for 100.
        if (fetchRows(std::max(100, position - recordCount() + 1)) == 0)
            break;
    }
    return position >= 0 && position < recordCount();
}

// The base dataset has nowhere to fetch from. An override adds its rows to m_records, since
// fetchRows() works out what arrived from the growth of the row count.
int DataSet::fetchMore(int)
{
    return 0;
}

// Returns what fetchMore() reports, while the views are told of the rows really added. On failure
// the rows already received are kept and announced before the exception goes on.
int DataSet::fetchRows(int count)
{
    if (!isActive() || !canFetchMore())
        return 0;
    const int before = m_records.rowCount();
    int got = 0;
    try {
        got = fetchMore(count);
    } catch (const std::exception &e) {
        fetchFailed(before, QString::fromUtf8(e.what()));
        throw;
    } catch (...) {
        fetchFailed(before, QStringLiteral("error desconocido"));
        throw;
    }
    const int added = m_records.rowCount() - before;
    if (added > 0)
        afterRowsAppended(before, added);
    return got;
}

void DataSet::fetchFailed(int rowsBefore, const QString &message)
{
    // The rows that came before the failure stay, but the dataset says they are not all: its
    // readers must not take them for the whole list.
    m_fetchError = message.isEmpty() ? QStringLiteral("error desconocido") : message;
    const int added = m_records.rowCount() - rowsBefore;
    if (added > 0)
        afterRowsAppended(rowsBefore, added);
    if (!canNotify())
        return;
    const QList<DataSource *> sources = m_sources;
    // Sent over a copy of the list, as a receiver may attach or detach sources meanwhile.
    for (DataSource *s : sources)
        emit s->fetchFailed(m_fetchError);
}

// Stops as well when a fetch brings nothing, so a source that still claims to have more cannot
// hold it in a loop.
void DataSet::fetchAll()
{
    while (canFetchMore() && fetchRows(1000) > 0) {
    }
}

void DataSet::afterRowsAppended(int firstRow, int count)
{
    // Without a filter recordCount() already includes the new rows, so they are taken off; with
    // one, m_view has not grown yet. If 100 rows become 150, before is 100 either way of counting.
    const int before = recordCount() - (filtering() ? 0 : count);
    if (filtering()) {
        for (int row = firstRow; row < firstRow + count; ++row) {
            if (accepts(row))
                m_view.push_back(row);
        }
    }
    const int added = recordCount() - before;
    // A dataset that had no current record gets the first row that arrives. During an insert the
    // position is left alone, as the new record is the one being shown.
    if (m_position < 0 && m_state == State::Browse && recordCount() > 0) {
        setCurrent(0);
        m_eof = false;
    }
    if (added > 0) {
        // Rows fetched go after every row the views know; nothing they show moves.
        const int first = before + (m_state == State::Insert && m_insertPosition <= before ? 1 : 0);
        // Only the first appended row is remembered. Going through notifyRows() here would mark
        // the dataset as changed, and enableControls() would then reload the views instead of
        // adding the rows.
        if (m_disableCount > 0) {
            // told as one span when the controls are enabled again
            if (m_appendedWhileDisabled < 0)
                m_appendedWhileDisabled = first;
            return;
        }
        notifyRows(RowChange::AboutToInsert, first, added);
        notifyRows(RowChange::Inserted, first, added);
    }
}

// --- navigation --------------------------------------------------------------------------

void DataSet::checkBrowseMode()
{
    // The navigation methods call this first. If post() throws, say for a required field left
    // empty, the exception stops the move and the user stays on the record.
    checkActive();
    if (m_state == State::Edit || m_state == State::Insert) {
        if (m_modified)
            post();
        else
            cancel();
    }
}

void DataSet::first()
{
    checkBrowseMode();
    doBeforeScroll();
    setCurrent(ensureLoaded(0) ? 0 : -1);
    m_bof = true;
    m_eof = m_position < 0;
    m_pastEnd = false;
    notifyCurrentChanged();
    doAfterScroll();
}

void DataSet::last()
{
    checkBrowseMode();
    doBeforeScroll();
    // The last record is known only when all rows are in, so this can be a long operation on a
    // large query.
    fetchAll();
    const int n = recordCount();
    setCurrent(n - 1);
    m_eof = true;
    m_bof = n == 0;
    m_pastEnd = false;
    notifyCurrentChanged();
    doAfterScroll();
}

// Moves by a number of rows and returns how many it really moved. At position 8 of 10, a distance
// of 5 aims at 13, stops at 9, sets the end flag and returns 1.
int DataSet::moveBy(int distance)
{
    checkBrowseMode();
    doBeforeScroll();
    // A move towards an end already flagged is refused. On an empty dataset, with both flags set
    // after opening, this also keeps the position at -1.
    if (!((distance > 0 && !m_eof) || (distance < 0 && !m_bof)))
        return 0;
    m_bof = m_eof = false;
    m_pastEnd = false;
    int target = m_position + distance;
    if (distance > 0) {
        // The end flag is set by trying to go beyond the last row, not by reaching it. A loop over
        // next() until the end therefore handles the last record: the call after it moves 0 rows
        // and sets the flag.
        if (!ensureLoaded(target)) {
            target = recordCount() - 1;
            m_eof = true;
            m_pastEnd = true;
        }
    } else if (target < 0) {
        target = 0;
        m_bof = true;
    }
    const int moved = target - m_position;
    setCurrent(target);
    if (moved != 0)
        notifyCurrentChanged();
    doAfterScroll();
    return moved;
}

void DataSet::next()
{
    moveBy(1);
}

void DataSet::prior()
{
    moveBy(-1);
}

// Takes a number counted from 1 and goes through moveBy(), so a number past the end stops at the
// last record.
void DataSet::setRecNo(int recNo)
{
    checkBrowseMode();
    const int target = recNo - 1;
    if (target == m_position)
        return;
    // The flag in the direction of travel is cleared because moveBy() would otherwise refuse the
    // move.
    if (target < m_position)
        m_bof = false;
    else
        m_eof = false;
    moveBy(target - m_position);
}

// Searches from the first record and makes the first match current, fetching rows as it goes. When
// nothing matches, it returns false without scroll events, though a pending edit has already been
// settled.
bool DataSet::locate(const QString &keyFields, const QVariant &values, LocateOptions options)
{
    checkBrowseMode();
    const QList<Field *> fields = fieldsByNames(keyFields);
    const QVariantList keys = valuesFor(values, fields.size());
    if (keys.size() != fields.size())
        throw DataError(QStringLiteral("%1: Locate needs one value per key field").arg(objectName()));
    int found = -1;
    {
        // The scope lasts for one row only, so the cursor is back in place before ensureLoaded()
        // fetches and filters further rows.
        for (int p = 0; found < 0 && ensureLoaded(p); ++p) {
            StorageRowScope scope(m_readRow, m_readBuffer, storageRow(p));
            bool all = true;
            for (qsizetype k = 0; all && k < fields.size(); ++k)
                all = matches(*fields[k], keys[k], options);
            if (all)
                found = p;
        }
    }
    if (found < 0)
        return false;
    // The scroll is announced only once a match is known; a handler that throws here leaves the
    // current record as it was.
    doBeforeScroll();
    setCurrent(found);
    m_bof = m_eof = false;
    m_pastEnd = false;
    notifyCurrentChanged();
    doAfterScroll();
    return true;
}

// Reads values from the first matching record without moving the cursor, settling an edit or
// firing scroll events. Comparison is exact, with no locate options. One result field gives its
// plain value, several give a list in the order named, and no match gives an invalid variant.
QVariant DataSet::lookup(const QString &keyFields, const QVariant &values, const QString &resultFields)
{
    if (!isActive())
        return {};
    const QList<Field *> fields = fieldsByNames(keyFields);
    const QList<Field *> results = fieldsByNames(resultFields);
    const QVariantList keys = valuesFor(values, fields.size());
    if (keys.size() != fields.size() || results.isEmpty())
        return {};
    for (int p = 0; ensureLoaded(p); ++p) {
        StorageRowScope scope(m_readRow, m_readBuffer, storageRow(p));
        bool all = true;
        for (qsizetype k = 0; all && k < fields.size(); ++k)
            all = matches(*fields[k], keys[k], {});
        if (!all)
            continue;
        // The results must be read inside the scope, while the fields still point at the row
        // found.
        if (results.size() == 1)
            return results.front()->value();
        QVariantList out;
        for (Field *r : results)
            out.append(r->value());
        return out;
    }
    return {};
}

// Remembers the row by its id, with its present number as a hint for the search. During an insert
// it marks the record that was current before, as m_position does not change until the post.
Bookmark DataSet::bookmark() const
{
    if (m_position < 0 || m_position >= recordCount())
        return {};
    const int row = storageRow(m_position);
    return Bookmark{m_records.rowId(row), row};
}

bool DataSet::bookmarkValid(const Bookmark &bookmark) const
{
    if (!bookmark.isValid() || !isActive())
        return false;
    const int row = m_records.findRow(bookmark.id, bookmark.hint);
    // A row that exists but is hidden by the filter is not a valid target.
    return row >= 0 && positionOfStorageRow(row) >= 0;
}

bool DataSet::gotoBookmark(const Bookmark &bookmark)
{
    checkBrowseMode();
    if (!bookmark.isValid())
        return false;
    const int row = m_records.findRow(bookmark.id, bookmark.hint);
    const int position = row < 0 ? -1 : positionOfStorageRow(row);
    if (position < 0)
        return false;
    doBeforeScroll();
    setCurrent(position);
    m_bof = m_eof = false;
    m_pastEnd = false;
    notifyCurrentChanged();
    doAfterScroll();
    return true;
}

// --- editing -----------------------------------------------------------------------------

void DataSet::clearBuffer()
{
    for (detail::Cell &c : m_buffer)
        c = detail::Cell{};
}

// Copies the current stored row into the buffer. Each cell starts fresh, null and not changed, so
// that posting an edit writes only the fields set after this.
void DataSet::loadBuffer()
{
    const int row = storageRow(m_position);
    for (const auto &f : m_fields) {
        if (f->m_kind != FieldKind::Data)
            continue;
        detail::Cell &c = m_buffer[size_t(f->m_slot)];
        c = detail::Cell{};
        const int col = f->m_slot;
        if (m_records.isNull(col, row))
            continue;
        c.null = false;
        switch (f->m_storage) {
        case RecordStore::Kind::Double: c.d = m_records.doubleAt(col, row); break;
        case RecordStore::Kind::Bytes:
            if (f->m_type == FieldType::Blob) {
                const QByteArrayView b = m_records.bytesAt(col, row);
                // Makes a deep copy of the bytes, so the buffer does not depend on storage that
                // may move while the record is edited.
                c.b = QByteArray(b.data(), b.size());
            } else {
                c.s = m_records.stringAt(col, row);
            }
            break;
        default: c.i = m_records.intAt(col, row);
        }
    }
}

// Opens an empty record. insert() puts it before the current one and append() after the last: with
// position 3 of 10 they show it at 3 and at 10. Storage is untouched until post().
void DataSet::beginInsertAppend(bool append)
{
    checkBrowseMode();
    if (!canModify())
        throw DataError(QStringLiteral("%1: Cannot modify a read-only dataset").arg(objectName()));
    doBeforeInsert();
    doBeforeScroll();
    if (append)
        fetchAll();
    m_insertPosition = append || m_position < 0 ? recordCount() : m_position;
    // Views must hear of the row before the state changes, because displayRowCount() counts the
    // new record as soon as the state is Insert.
    notifyRows(RowChange::AboutToInsert, m_insertPosition, 1);
    clearBuffer();
    m_state = State::Insert;
    m_bof = m_eof = false;
    m_pastEnd = false;
    updateReadCursor();
    ++m_generation;
    notifyRows(RowChange::Inserted, m_insertPosition, 1);
    notifyState();
    try {
        // If onNewRecord throws, the row already shown is withdrawn and the state returns to
        // Browse before the exception goes on, so views and dataset agree. m_position was never
        // changed, so the former record is current again.
        doOnNewRecord();
    } catch (...) {
        const int row = m_insertPosition;
        notifyRows(RowChange::AboutToRemove, row, 1);
        m_state = State::Browse;
        clearBuffer();
        updateReadCursor();
        ++m_generation;
        notifyRows(RowChange::Removed, row, 1);
        notifyState();
        throw;
    }
    // Defaults written by onNewRecord do not count as the user's changes: a new record left as it
    // came is cancelled, not posted, when the cursor moves.
    m_modified = false;
    notifyRecordChanged(nullptr);
    notifyCurrentChanged();
    doAfterInsert();
    doAfterScroll();
}

void DataSet::append()
{
    beginInsertAppend(true);
}

void DataSet::insert()
{
    beginInsertAppend(false);
}

// Does nothing if an edit or insert is already open. On an empty dataset it starts an insert, as
// there is no record to load.
void DataSet::edit()
{
    checkActive();
    if (m_state == State::Edit || m_state == State::Insert)
        return;
    if (recordCount() == 0) {
        insert();
        return;
    }
    if (!canModify())
        throw DataError(QStringLiteral("%1: Cannot modify a read-only dataset").arg(objectName()));
    doBeforeEdit();
    // Loaded before the state becomes Edit, since from then on the fields read from the buffer.
    loadBuffer();
    m_state = State::Edit;
    m_modified = false;
    updateReadCursor();
    ++m_generation;
    notifyState();
    notifyRecordChanged(nullptr);
    doAfterEdit();
}

void DataSet::checkRequiredFields()
{
    for (const auto &f : m_fields) {
        // Read-only fields are exempt, since the user could not fill them in.
        if (f->m_kind == FieldKind::Data && f->m_required && !f->m_readOnly
            && m_buffer[size_t(f->m_slot)].null)
            throw DataError(QStringLiteral("Field '%1' must have a value").arg(f->displayLabel()));
    }
}

// For an edit, only the changed cells are written, nulls included. For a new row all cells that
// hold a value are written and nulls are skipped, which relies on a new row starting out null.
void DataSet::writeBufferTo(int row, bool onlyChanged)
{
    for (const auto &f : m_fields) {
        if (f->m_kind != FieldKind::Data)
            continue;
        const detail::Cell &c = m_buffer[size_t(f->m_slot)];
        if (onlyChanged && !c.changed)
            continue;
        const int col = f->m_slot;
        if (c.null) {
            if (onlyChanged)
                m_records.setNull(col, row);
            continue;
        }
        switch (f->m_storage) {
        case RecordStore::Kind::Double: m_records.setDouble(col, row, c.d); break;
        case RecordStore::Kind::Bytes:
            if (f->m_type == FieldType::Blob)
                m_records.setBytes(col, row, c.b);
            else
                m_records.setString(col, row, c.s);
            break;
        default: m_records.setInt(col, row, c.i);
        }
    }
}

void DataSet::internalPost()
{
    checkRequiredFields();
    if (m_state == State::Insert) {
        // Works out where the new record goes in storage. With the view {2, 5, 9} an insert at
        // position 1 takes row 5, while one past the end of the view goes after all stored rows.
        int row = m_records.rowCount();
        if (filtering()) {
            if (size_t(m_insertPosition) < m_view.size())
                row = m_view[size_t(m_insertPosition)];
        } else {
            row = m_insertPosition;
        }
        if (row >= m_records.rowCount()) {
            row = m_records.appendRow();
        } else {
            m_records.insertRow(row);
            // Stored rows from the new one on have moved down by one: {2, 5, 9} becomes {2, 6, 10}
            // after an insert at row 5. post() adds 5 itself, once the filter has accepted it.
            for (int &r : m_view) {
                if (r >= row)
                    ++r;
            }
        }
        writeBufferTo(row, false);
        m_postedRow = row;
    } else {
        // An edit keeps its row, so the view needs no shifting.
        const int row = storageRow(m_position);
        writeBufferTo(row, true);
        m_postedRow = row;
    }
}

// Runs the operation until it succeeds or the handler gives up. Fail, the default and the outcome
// without a handler, passes on the original error; Abort replaces it with the silent one; any
// other action runs the operation again, so it must be repeatable.
void DataSet::runWithErrorHandler(const std::function<void()> &operation, const ErrorEvent &handler)
{
    for (;;) {
        try {
            operation();
            // An Abort is a deliberate stop, so the error handler is not asked about it.
            return;
        } catch (const Abort &) {
            throw;
        } catch (const std::exception &e) {
            DataAction action = DataAction::Fail;
            if (handler)
                handler(*this, e, action);
            if (action == DataAction::Fail)
                throw;
            if (action == DataAction::Abort)
                throw Abort();
        }
    }
}

// Writes the open record and makes it current. If a handler or the write throws, the state is
// still Edit or Insert and the buffer is intact, so the user can correct the record and post
// again.
void DataSet::post()
{
    checkActive();
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    doBeforePost();
    if (m_state != State::Edit && m_state != State::Insert)
        return; // the event settled the record itself
    const bool inserting = m_state == State::Insert;
    // Taken now because the state, which tells the two cases apart, is reset below.
    const int displayRow = inserting ? m_insertPosition : m_position;
    m_postedRow = -1;
    runWithErrorHandler([this] { internalPost(); }, onPostError);
    bool visible = true;
    if (filtering() && m_postedRow >= 0) {
        // The filter is asked again about the stored values, since an edit can make a record stop
        // matching. Such a record stays in storage but leaves the view.
        visible = accepts(m_postedRow);
        if (!visible)
            notifyRows(RowChange::AboutToRemove, displayRow, 1);
        // Continuing the example, {2, 6, 10} becomes {2, 5, 6, 10}. A rejected new record was
        // never in the view, so there is nothing to erase for it.
        if (inserting && visible)
            m_view.insert(m_view.begin() + displayRow, m_postedRow);
        else if (!inserting && !visible)
            m_view.erase(m_view.begin() + displayRow);
    }
    // The state is reset before setCurrent(), which would otherwise leave the fields reading from
    // the cleared buffer.
    m_state = State::Browse;
    clearBuffer();
    m_modified = false;
    const int n = recordCount();
    // When the record disappears, the one that takes its place becomes current, or the last one,
    // or none: with no rows left, n - 1 gives -1.
    setCurrent(visible ? displayRow : std::min(displayRow, n - 1));
    ++m_generation;
    if (!visible)
        notifyRows(RowChange::Removed, displayRow, 1);
    notifyState();
    notifyRecordChanged(nullptr);
    notifyCurrentChanged();
    doAfterPost();
}

// Drops the buffer without touching storage. After an insert the former record is current again,
// because m_position still points at it.
void DataSet::cancel()
{
    checkActive();
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    doBeforeCancel();
    const bool inserting = m_state == State::Insert;
    const int row = m_insertPosition;
    if (inserting)
        notifyRows(RowChange::AboutToRemove, row, 1);
    m_state = State::Browse;
    clearBuffer();
    m_modified = false;
    updateReadCursor();
    ++m_generation;
    if (inserting)
        notifyRows(RowChange::Removed, row, 1);
    notifyState();
    notifyRecordChanged(nullptr);
    notifyCurrentChanged();
    doAfterCancel();
}

void DataSet::internalDelete()
{
    // The row number is read before the removal, as the view still maps the position to it. With
    // {2, 5, 9}, deleting position 1 removes row 5 and leaves {2, 8}.
    const int row = storageRow(m_position);
    m_records.removeRow(row);
    if (filtering()) {
        m_view.erase(m_view.begin() + m_position);
        for (int &r : m_view) {
            if (r > row)
                --r;
        }
    }
}

// During an insert it only cancels the new record. During an edit the changes are lost together
// with the record.
void DataSet::deleteRecord()
{
    checkActive();
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    if (recordCount() == 0 || m_position < 0)
        throw DataError(QStringLiteral("%1: Cannot perform this operation on an empty dataset").arg(objectName()));
    if (!canModify())
        throw DataError(QStringLiteral("%1: Cannot modify a read-only dataset").arg(objectName()));
    doBeforeDelete();
    doBeforeScroll();
    const int displayRow = m_position;
    const State before = m_state;
    notifyRows(RowChange::AboutToRemove, displayRow, 1);
    try {
        runWithErrorHandler([this] { internalDelete(); }, onDeleteError);
    } catch (...) {
        // The record stays: close the announced removal, then let views read everything again.
        notifyRows(RowChange::Removed, displayRow, 1);
        notifyDataSetChanged();
        throw;
    }
    m_state = State::Browse;
    clearBuffer();
    m_modified = false;
    const int n = recordCount();
    setCurrent(n == 0 ? -1 : std::min(displayRow, n - 1));
    // Deleting the last record flags the end, so a loop that deletes until the end stops. Of 5
    // records, removing position 4 leaves n at 4 and record 3 current.
    m_eof = displayRow >= n;
    m_bof = n == 0;
    m_pastEnd = false;
    ++m_generation;
    notifyRows(RowChange::Removed, displayRow, 1);
    if (before != m_state)
        notifyState();
    notifyCurrentChanged();
    doAfterDelete();
    doAfterScroll();
}

// Lets the program itself set a field that is read-only for the user. The dataset must still be in
// edit or insert mode, and the permission is withdrawn even when the value is refused.
void DataSet::setFieldValueInternal(Field &field, const QVariant &value)
{
    m_internalWrite = true;
    try {
        field.setValue(value);
    } catch (...) {
        m_internalWrite = false;
        throw;
    }
    m_internalWrite = false;
}

// To be called after the stored rows or the filter change as a whole. The bookmark must be taken
// before the change; if its row is gone or hidden, the first record becomes current.
void DataSet::recordsChanged(const Bookmark &keep)
{
    // The view comes first, because the search for the bookmarked position uses it.
    rebuildView();
    int position = -1;
    if (keep.isValid()) {
        const int row = m_records.findRow(keep.id, keep.hint);
        position = row < 0 ? -1 : positionOfStorageRow(row);
    }
    if (position < 0)
        position = recordCount() > 0 ? 0 : -1;
    setCurrent(position);
    m_bof = position <= 0;
    m_eof = position < 0;
    m_pastEnd = false;
    ++m_generation;
    notifyDataSetChanged();
}

// --- controls ----------------------------------------------------------------------------

void DataSet::disableControls()
{
    // Calls nest, and only the outermost one takes the snapshot that enableControls() compares
    // with. Each call needs its matching enableControls().
    if (m_disableCount++ == 0) {
        m_changedWhileDisabled = false;
        m_appendedWhileDisabled = -1;
        m_movedWhileDisabled = false;
        m_currentWhenDisabled = currentDisplayRow();
        m_stateWhenDisabled = m_state;
    }
}

// Sends the views the least that brings them up to date once the last nested call ends; a call
// without a matching disableControls() is ignored.
void DataSet::enableControls()
{
    if (m_disableCount == 0 || --m_disableCount > 0)
        return;
    const int appended = std::exchange(m_appendedWhileDisabled, -1);
    const bool moved = std::exchange(m_movedWhileDisabled, false);
    // A real change makes the views read everything again, which covers the appended rows and the
    // current record too.
    if (m_changedWhileDisabled) {
        m_changedWhileDisabled = false;
        notifyDataSetChanged();
    } else {
        // Only walked: the rows fetched come after every row the views know, and the current
        // record is news only when it is another one.
        if (appended >= 0 && appended < displayRowCount()) {
            // All batches are told as one span: views that knew 100 rows and now have 250 hear of
            // 150 rows from 100 on.
            notifyRows(RowChange::AboutToInsert, appended, displayRowCount() - appended);
            notifyRows(RowChange::Inserted, appended, displayRowCount() - appended);
        }
        if (moved && currentDisplayRow() != m_currentWhenDisabled)
            notifyCurrentChanged();
    }
    if (m_stateWhenDisabled != m_state)
        notifyState();
}

// --- filter ------------------------------------------------------------------------------

bool DataSet::accepts(int row)
{
    if (!onFilterRecord)
        return true;
    // The handler sees the candidate row through the ordinary fields. Writing to data fields is
    // refused meanwhile, because the cursor is not on the edit buffer.
    StorageRowScope scope(m_readRow, m_readBuffer, row);
    bool accept = true;
    onFilterRecord(*this, accept);
    return accept;
}

void DataSet::rebuildView()
{
    m_view.clear();
    if (!filtering() || !isActive())
        return;
    m_view.reserve(size_t(m_records.rowCount()));
    // Walking the rows upwards gives the ascending order that positionOfStorageRow() needs.
    for (int row = 0; row < m_records.rowCount(); ++row) {
        if (accepts(row))
            m_view.push_back(row);
    }
}

void DataSet::setFiltered(bool filtered)
{
    if (isActive())
        checkBrowseMode();
    // The bookmark is taken before the flag changes, since the flag decides how m_position maps to
    // a stored row.
    const Bookmark keep = bookmark();
    m_filtered = filtered;
    if (isActive())
        recordsChanged(keep);
}

// --- fields' access to the active record ---------------------------------------------------

const detail::Cell *DataSet::cellFor(const Field &field)
{
    // Gives the cell a field reads from; nullptr means the value is in storage, at m_readRow.
    // During a calculation the computed cells are returned as they stand, otherwise reading one
    // would start the calculation again.
    if (field.m_kind != FieldKind::Data) {
        if (!m_calculating)
            ensureCalculated();
        return &m_calc[size_t(field.m_slot)];
    }
    return m_readBuffer ? &m_buffer[size_t(field.m_slot)] : nullptr;
}

detail::Cell &DataSet::cellForWrite(Field &field)
{
    // A calculated field may be set by the calculation itself or by hand during an edit. A value
    // set by hand lasts only until a data field is written, since that makes all computed cells be
    // worked out again.
    if (field.m_kind != FieldKind::Data) {
        if (m_calculating)
            return m_calc[size_t(field.m_slot)];
        if ((m_state == State::Edit || m_state == State::Insert) && m_readBuffer) {
            // Brings the cells up to date first; a calculation still pending would wipe the value
            // about to be written.
            ensureCalculated();
            return m_calc[size_t(field.m_slot)];
        }
        throw DataError(notEditing(*this));
    }
    if ((m_state != State::Edit && m_state != State::Insert) || !m_readBuffer)
        throw DataError(notEditing(*this));
    if (field.m_readOnly && !m_internalWrite)
        throw DataError(QStringLiteral("Field '%1' cannot be modified").arg(field.displayLabel()));
    return m_buffer[size_t(field.m_slot)];
}

// Marks the cell for writeBufferTo() and makes the computed fields stale. Values set by the
// calculation itself are not announced, as merely reading a field can start it.
void DataSet::fieldWritten(Field &field)
{
    if (field.m_kind == FieldKind::Data) {
        m_buffer[size_t(field.m_slot)].changed = true;
        m_modified = true;
        ++m_generation;
    } else if (m_calculating) {
        return;
    }
    notifyRecordChanged(&field);
}

void DataSet::ensureCalculated()
{
    if (m_calcFieldCount == 0)
        return;
    // One record's computed cells are kept at a time, known by row number, or -2 for the edit
    // buffer, which no row number can equal. The generation catches changes in content under the
    // same key.
    const std::int64_t key = m_readBuffer ? -2 : m_readRow;
    if (key == m_calcKey && m_calcGeneration == m_generation)
        return;
    m_calcKey = key;
    m_calcGeneration = m_generation;
    calculate();
}

void DataSet::calculate()
{
    for (detail::Cell &c : m_calc)
        c = detail::Cell{};
    // With no record to read, the computed fields stay null and the handler is not called.
    if (m_readRow < 0 && !m_readBuffer)
        return;
    m_calculating = true;
    try {
        // Lookups are filled before onCalcFields, so the handler can use them. They go in field
        // order, so a lookup whose key is another lookup field must come after it.
        for (const auto &f : m_fields) {
            if (f->m_kind != FieldKind::Lookup || !f->m_lookupDataSet)
                continue;
            QVariantList keys;
            for (Field *k : fieldsByNames(f->m_keyFields))
                keys.append(k->value());
            const QVariant v = f->m_lookupDataSet->lookup(
                f->m_lookupKeyFields, keys.size() == 1 ? keys.front() : QVariant(keys),
                f->m_lookupResultField);
            f->setValue(v);
        }
        doOnCalcFields();
    } catch (...) {
        m_calculating = false;
        throw;
    }
    m_calculating = false;
}

// --- views -------------------------------------------------------------------------------

int DataSet::displayRowCount() const
{
    // The record being inserted has a row on screen but is not in recordCount(), hence the one
    // extra.
    return recordCount() + (m_state == State::Insert ? 1 : 0);
}

int DataSet::currentDisplayRow() const
{
    return m_state == State::Insert ? m_insertPosition : m_position;
}

bool DataSet::isEditingDisplayRow(int row) const
{
    return (m_state == State::Insert && row == m_insertPosition)
           || (m_state == State::Edit && row == m_position);
}

// Goes to the row a view shows, settling an open edit first. Negative rows are ignored once the
// edit is settled.
void DataSet::moveToDisplayRow(int row)
{
    checkActive();
    if (isEditingDisplayRow(row))
        return;
    int logical = row;
    const bool wasInserting = m_state == State::Insert;
    // Rows below the inserted one are shown one further down than their position. With an insert
    // at 2, shown row 5 is record 4 if the insert is cancelled, but record 5 if it is posted and
    // passes the filter.
    if (wasInserting && row > m_insertPosition)
        --logical;
    const int before = recordCount();
    checkBrowseMode();
    if (wasInserting && recordCount() > before)
        logical = row; // the new record was kept, so the rows stand as they were shown
    if (logical >= 0)
        setRecNo(logical + 1);
}

// --- events ------------------------------------------------------------------------------

void DataSet::doBeforeOpen() { if (beforeOpen) beforeOpen(*this); }
void DataSet::doAfterOpen() { if (afterOpen) afterOpen(*this); }
void DataSet::doBeforeClose() { if (beforeClose) beforeClose(*this); }
void DataSet::doAfterClose() { if (afterClose) afterClose(*this); }
void DataSet::doBeforeInsert() { if (beforeInsert) beforeInsert(*this); }
void DataSet::doAfterInsert() { if (afterInsert) afterInsert(*this); }
void DataSet::doBeforeEdit() { if (beforeEdit) beforeEdit(*this); }
void DataSet::doAfterEdit() { if (afterEdit) afterEdit(*this); }
// A handler may throw Abort to stop the post, or settle the record itself, which post() checks for
// on return.
void DataSet::doBeforePost() { if (beforePost) beforePost(*this); }
void DataSet::doAfterPost() { if (afterPost) afterPost(*this); }
void DataSet::doBeforeCancel() { if (beforeCancel) beforeCancel(*this); }
void DataSet::doAfterCancel() { if (afterCancel) afterCancel(*this); }
void DataSet::doBeforeDelete() { if (beforeDelete) beforeDelete(*this); }
void DataSet::doAfterDelete() { if (afterDelete) afterDelete(*this); }
void DataSet::doBeforeScroll() { if (beforeScroll) beforeScroll(*this); }
void DataSet::doAfterScroll() { if (afterScroll) afterScroll(*this); }
// Runs with the state already Insert, so the handler can fill in defaults through the fields.
void DataSet::doOnNewRecord() { if (onNewRecord) onNewRecord(*this); }
void DataSet::doOnCalcFields() { if (onCalcFields) onCalcFields(*this); }

// --- notifications -----------------------------------------------------------------------

bool DataSet::canNotify()
{
    if (m_sources.isEmpty())
        return false;
    // With controls disabled the news is not queued but noted as one change, which later costs a
    // full refresh. Movements, state changes and fetched rows avoid this path because
    // enableControls() handles them more cheaply.
    if (m_disableCount > 0) {
        m_changedWhileDisabled = true;
        return false;
    }
    return true;
}

// Does not count as a change while disabled: enableControls() compares the state with the one it
// was disabled in.
void DataSet::notifyState()
{
    if (m_sources.isEmpty() || m_disableCount > 0)
        return;
    const QList<DataSource *> sources = m_sources;
    for (DataSource *s : sources)
        emit s->stateChanged();
}

void DataSet::notifyDataSetChanged()
{
    if (!canNotify())
        return;
    const QList<DataSource *> sources = m_sources;
    for (DataSource *s : sources)
        emit s->dataSetChanged();
}

void DataSet::notifyLayoutChanged()
{
    if (!canNotify())
        return;
    const QList<DataSource *> sources = m_sources;
    for (DataSource *s : sources)
        emit s->layoutChanged();
}

void DataSet::notifyRecordChanged(Field *field)
{
    if (!canNotify())
        return;
    const QList<DataSource *> sources = m_sources;
    for (DataSource *s : sources)
        emit s->recordChanged(field);
}

void DataSet::notifyCurrentChanged()
{
    // Checked before canNotify(), so that walking the records with controls disabled does not end
    // in a full refresh.
    if (m_disableCount > 0) {
        m_movedWhileDisabled = true;
        return;
    }
    if (!canNotify())
        return;
    const int row = currentDisplayRow();
    const QList<DataSource *> sources = m_sources;
    for (DataSource *s : sources)
        emit s->currentChanged(row);
}

// Changes come in pairs, an announcement before the rows change and a confirmation after, with the
// same range. A method that announces must confirm on its error path too, as deleteRecord() does.
void DataSet::notifyRows(RowChange change, int first, int count)
{
    if (!canNotify())
        return;
    const QList<DataSource *> sources = m_sources;
    for (DataSource *s : sources) {
        switch (change) {
        case RowChange::AboutToInsert: emit s->rowsAboutToBeInserted(first, count); break;
        case RowChange::Inserted: emit s->rowsInserted(first, count); break;
        case RowChange::AboutToRemove: emit s->rowsAboutToBeRemoved(first, count); break;
        case RowChange::Removed: emit s->rowsRemoved(first, count); break;
        }
    }
}

// --- ActiveRecordScope -------------------------------------------------------------------

ActiveRecordScope::ActiveRecordScope(DataSet &dataSet, int displayRow)
    : m_dataSet(dataSet), m_row(dataSet.m_readRow), m_buffer(dataSet.m_readBuffer), m_valid(false)
{
    // Lets a view read any shown row through the fields without moving the current record. On a
    // closed dataset, or for a row that does not exist, the cursor is set to no record and the
    // scope stays invalid.
    if (!dataSet.isActive()) {
        dataSet.m_readRow = -1;
        dataSet.m_readBuffer = false;
        return;
    }
    // The row being edited or inserted must show what has been typed so far, so it reads from the
    // buffer.
    if (dataSet.isEditingDisplayRow(displayRow)) {
        dataSet.m_readBuffer = true;
        dataSet.m_readRow = dataSet.m_state == DataSetState::Edit ? dataSet.storageRow(dataSet.m_position) : -1;
        m_valid = true;
        return;
    }
    // Skips the inserted record, which occupies a shown row but no position.
    int logical = displayRow;
    if (dataSet.m_state == DataSetState::Insert && displayRow > dataSet.m_insertPosition)
        --logical;
    m_valid = logical >= 0 && logical < dataSet.recordCount();
    dataSet.m_readBuffer = false;
    dataSet.m_readRow = m_valid ? dataSet.storageRow(logical) : -1;
}

ActiveRecordScope::~ActiveRecordScope()
{
    // Restores the saved cursor as it was, so the dataset must not be moved or edited within the
    // scope: the cursor put back would be out of date.
    m_dataSet.m_readRow = m_row;
    m_dataSet.m_readBuffer = m_buffer;
}

} // namespace data
