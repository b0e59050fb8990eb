#pragma once

#include "platform/dataset/field.h"
#include "platform/dataset/recordstore.h"

#include <QFlags>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace data {

class DataSource;

enum class DataSetState { Inactive, Browse, Edit, Insert };

enum class LocateOption { CaseInsensitive = 0x1, PartialKey = 0x2 };
Q_DECLARE_FLAGS(LocateOptions, LocateOption)

//! What an onPostError or onDeleteError handler decides.
enum class DataAction { Fail, Abort, Retry };

//! A record remembered across moves, inserts, deletes and sorting.
struct Bookmark
{
    std::uint32_t id = 0;
    int hint = -1;
    bool isValid() const { return id != 0; }
};

namespace detail {
//! A value outside the store: the record being edited, or a calculated field.
struct Cell
{
    std::int64_t i = 0; // integers, booleans and dates (see Field)
    double d = 0;
    QString s;          // text
    QByteArray b;       // blob
    bool null = true;
    bool changed = false;
};
} // namespace detail

//! The record set every report reads: fields, a cursor over records, the browse, edit and
//! insert states with their events, and notifications to data sources.
//!
//! Records live column-wise in a RecordStore. A dataset that reads from a server:
//! - defines its fields while closed, from the column descriptions (addField(FieldDef)) or
//!   as declared for it;
//! - overrides internalOpen(): runs its statement, calls createStorage(), may load a first
//!   batch;
//! - overrides canFetchMore() and fetchMore(count): appends rows with
//!   mutableRecords().appendRow() and fills each column, storeColumn(field), with setInt,
//!   setDouble, setString or setBytes (dates: Field::storedDateTime()). The dataset calls it whenever a
//!   move, a search or a view goes past the rows loaded; last() and append() fetch all.
//! Editing goes through internalPost() and internalDelete(), which such a dataset extends.
class DataSet : public QObject
{
    Q_OBJECT
public:
    using State = DataSetState;
    using Event = std::function<void(DataSet &dataSet)>;
    using FilterEvent = std::function<void(DataSet &dataSet, bool &accept)>;
    using ErrorEvent = std::function<void(DataSet &dataSet, const std::exception &error,
                                          DataAction &action)>;

    explicit DataSet(QObject *parent = nullptr);
    ~DataSet() override;

    // --- Fields (added and removed while the dataset is closed) --------------------------
    Field *addField(const FieldDef &def);
    Field *addField(const QString &name, FieldType type, int size = 0, bool required = false);
    Field *addCalculatedField(const QString &name, FieldType type, int size = 0);
    Field *addLookupField(const QString &name, FieldType type, int size, DataSet *lookupDataSet,
                          const QString &keyFields, const QString &lookupKeyFields,
                          const QString &lookupResultField);
    void clearFields();
    int fieldCount() const { return int(m_fields.size()); }
    Field *field(int index) const { return m_fields[size_t(index)].get(); }
    //! The field of that name, without regard to case; null when there is none.
    Field *findField(const QString &name) const;
    //! As findField(), but a missing field throws DataError.
    Field *fieldByName(const QString &name) const;
    //! Fields named in a ";"-separated list; a missing one throws DataError.
    QList<Field *> fieldsByNames(const QString &names) const;

    // --- Open and close ------------------------------------------------------------------
    void open();
    void close();
    bool isActive() const { return m_state != State::Inactive; }
    void setActive(bool active) { active ? open() : close(); }
    State state() const { return m_state; }

    // --- Navigation ----------------------------------------------------------------------
    void first();
    void last();
    void next();
    void prior();
    //! Moves up to `distance` records; returns how many it moved (negative backwards).
    int moveBy(int distance);
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    bool isEmpty() const;
    //! Position of the current record from 1; 0 when there is none.
    int recNo() const;
    void setRecNo(int recNo);
    //! Records loaded (a server dataset may hold more not fetched yet).
    int recordCount() const;
    //! Makes the first record whose fields ("A;B") equal the values current. `values` is
    //! one value, or a list with one per field. Strings compare exactly unless the options
    //! say otherwise; an empty text finds a null one. False, not moving, when none matches.
    bool locate(const QString &keyFields, const QVariant &values, LocateOptions options = {});
    //! resultFields of the first record matching, without moving; invalid when none.
    //! Several result fields give a QVariantList.
    QVariant lookup(const QString &keyFields, const QVariant &values, const QString &resultFields);
    Bookmark bookmark() const;
    bool bookmarkValid(const Bookmark &bookmark) const;
    //! False, not moving, when the record is gone.
    bool gotoBookmark(const Bookmark &bookmark);

    // --- Editing -------------------------------------------------------------------------
    //! A new record after the last one.
    void append();
    //! A new record before the current one.
    void insert();
    //! Edits the current record; on an empty dataset it inserts one.
    void edit();
    void post();
    void cancel();
    //! Deletes the current record; in insert mode it cancels the new one.
    virtual void deleteRecord();
    //! A field was set since edit, insert or append.
    bool isModified() const { return m_modified; }
    bool canModify() const { return !m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }

    // --- Controls ------------------------------------------------------------------------
    //! Data sources hear nothing until the matching enableControls(). That tells them what
    //! they missed: everything may have changed; or, when the dataset was only walked (the
    //! cursor moved, rows fetched at the end), the rows fetched and the current record if it is
    //! not the one it was. Calls nest.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disableCount > 0; }

    // --- Filter --------------------------------------------------------------------------
    //! With a filter, records onFilterRecord rejects are skipped. Setting it again
    //! re-evaluates every record.
    void setFiltered(bool filtered);
    bool isFiltered() const { return m_filtered; }

    // --- Events (the dataset is passed to each) -------------------------------------------
    Event beforeOpen, afterOpen, beforeClose, afterClose;
    Event beforeInsert, afterInsert, beforeEdit, afterEdit;
    Event beforePost, afterPost, beforeCancel, afterCancel;
    Event beforeDelete, afterDelete, beforeScroll, afterScroll;
    Event onNewRecord;
    //! Sets the calculated fields of the active record.
    Event onCalcFields;
    FilterEvent onFilterRecord;
    ErrorEvent onPostError, onDeleteError;

    // --- Views ---------------------------------------------------------------------------
    //! Rows a view shows: the records, plus the new one while inserting.
    int displayRowCount() const;
    //! The current record's view row; -1 when there is none.
    int currentDisplayRow() const;
    //! True when the view row is the record being edited or inserted.
    bool isEditingDisplayRow(int row) const;
    //! True when fields read the record being edited or inserted (not another row a view
    //! is reading meanwhile).
    bool isActiveRecordEdited() const { return m_readBuffer; }
    //! Makes the record of a view row current (posting a pending edit first).
    void moveToDisplayRow(int row);
    //! A server dataset may give more records when asked.
    virtual bool canFetchMore() const { return false; }
    //! Asks for up to `count` more records; returns how many came. A fetch that fails (the
    //! server gone) passes its error on and leaves the dataset marked as incomplete.
    int fetchRows(int count);
    //! True when fetching the records failed since the dataset was opened: the records held
    //! are only the first part of the result.
    bool isFetchFailed() const { return !m_fetchError.isEmpty(); }
    //! The error that cut the fetch; empty when none did.
    const QString &fetchError() const { return m_fetchError; }

    //! The records themselves (for measuring and for bulk readers).
    const RecordStore &records() const { return m_records; }

protected:
    // Steps a subclass extends; each default raises the matching event.
    virtual void doBeforeOpen();
    virtual void doAfterOpen();
    virtual void doBeforeClose();
    virtual void doAfterClose();
    virtual void doBeforeInsert();
    virtual void doAfterInsert();
    virtual void doBeforeEdit();
    virtual void doAfterEdit();
    virtual void doBeforePost();
    virtual void doAfterPost();
    virtual void doBeforeCancel();
    virtual void doAfterCancel();
    virtual void doBeforeDelete();
    virtual void doAfterDelete();
    virtual void doBeforeScroll();
    virtual void doAfterScroll();
    virtual void doOnNewRecord();
    virtual void doOnCalcFields();

    //! Prepares the records; the default gives every data field an empty column.
    virtual void internalOpen();
    //! The default drops the records.
    virtual void internalClose();
    //! Stores the edit buffer; a server dataset writes to the server first, then calls this.
    virtual void internalPost();
    //! Removes the current record; a server dataset deletes on the server first.
    virtual void internalDelete();
    //! Fetch hook: append up to `count` records to records() and return how many.
    virtual int fetchMore(int count);

    RecordStore &mutableRecords() { return m_records; }
    //! Store row of the current record (the one being edited too); -1 when there is none
    //! or a new record is being inserted. A server dataset reads the stored values there
    //! (the values before the edit) to find the row it updates or deletes.
    int currentStorageRow() const
    {
        return m_state == State::Insert || m_position < 0 || m_position >= recordCount() ? -1 : storageRow(m_position);
    }
    //! One empty column per data field, in field order (column = field's store column).
    void createStorage();
    //! Store column of a data field.
    static int storeColumn(const Field &field) { return field.m_slot; }
    //! Whether the cursor was moved past the last record by next() or moveBy().
    bool isCursorPastEnd() const { return m_pastEnd; }
    //! Sets a field of the record being inserted or edited, read-only fields included.
    void setFieldValueInternal(Field &field, const QVariant &value);
    //! The records were reordered or replaced: reposition on `keep` and tell the sources.
    void recordsChanged(const Bookmark &keep = {});
    //! Fetches everything the source still holds.
    void fetchAll();
    //! Posts a modified record being edited or inserted, or cancels an unmodified one.
    void checkBrowseMode();

private:
    friend class Field;
    friend class DataSource;
    friend class ActiveRecordScope;

    Field *adopt(std::unique_ptr<Field> field);
    void checkInactive(const char *operation) const;
    void checkActive() const;
    void beginInsertAppend(bool append);
    void setCurrent(int position);
    void updateReadCursor();
    bool filtering() const;
    int storageRow(int position) const;
    int positionOfStorageRow(int row) const;
    bool ensureLoaded(int position);
    void loadBuffer();
    void clearBuffer();
    bool accepts(int storageRow);
    void rebuildView();
    void afterRowsAppended(int firstRow, int count);
    void fetchFailed(int rowsBefore, const QString &message);
    void runWithErrorHandler(const std::function<void()> &operation, const ErrorEvent &handler);
    void checkRequiredFields();
    void writeBufferTo(int row, bool onlyChanged);

    // read cursor used by fields
    const detail::Cell *cellFor(const Field &field);
    detail::Cell &cellForWrite(Field &field);
    void fieldWritten(Field &field);
    void ensureCalculated();
    void calculate();

    // notifications
    void notifyState();
    void notifyDataSetChanged();
    void notifyLayoutChanged();
    void notifyRecordChanged(Field *field);
    void notifyCurrentChanged();
    enum class RowChange { AboutToInsert, Inserted, AboutToRemove, Removed };
    void notifyRows(RowChange change, int first, int count);
    bool canNotify();

    std::vector<std::unique_ptr<Field>> m_fields;
    mutable QHash<QString, int> m_fieldIndex; // folded name -> index, rebuilt when empty
    int m_dataFieldCount = 0;
    int m_calcFieldCount = 0;
    RecordStore m_records;
    std::vector<int> m_view; // storage rows that pass the filter, while filtering
    std::vector<detail::Cell> m_buffer;
    std::vector<detail::Cell> m_calc;
    QList<DataSource *> m_sources;

    State m_state = State::Inactive;
    int m_position = -1;  // current record among the visible ones
    int m_insertPosition = -1;
    int m_postedRow = -1;
    int m_readRow = -1;   // storage row fields read, -1 none
    bool m_readBuffer = false;
    bool m_bof = true;
    bool m_eof = true;
    bool m_pastEnd = false;
    bool m_modified = false;
    bool m_readOnly = false;
    bool m_filtered = false;
    bool m_calculating = false;
    bool m_internalWrite = false;
    bool m_changedWhileDisabled = false;
    // What a walk with controls disabled left behind: the first view row fetched (-1: none),
    // whether the cursor moved, and the view row current when the controls were disabled.
    int m_appendedWhileDisabled = -1;
    bool m_movedWhileDisabled = false;
    int m_currentWhenDisabled = -1;
    QString m_fetchError;
    State m_stateWhenDisabled = State::Inactive;
    int m_disableCount = 0;
    std::int64_t m_calcKey = -3;
    std::uint64_t m_generation = 0;
    std::uint64_t m_calcGeneration = ~std::uint64_t(0);
};

//! Makes a view row the record fields read, for as long as it lives, without moving the
//! cursor or raising events. Views and printed reports read rows through it.
class ActiveRecordScope
{
public:
    ActiveRecordScope(DataSet &dataSet, int displayRow);
    ~ActiveRecordScope();
    ActiveRecordScope(const ActiveRecordScope &) = delete;
    ActiveRecordScope &operator=(const ActiveRecordScope &) = delete;
    //! False when the row does not exist (fields then read null).
    bool isValid() const { return m_valid; }

private:
    DataSet &m_dataSet;
    int m_row;
    bool m_buffer;
    bool m_valid;
};

} // namespace data

Q_DECLARE_OPERATORS_FOR_FLAGS(data::LocateOptions)
