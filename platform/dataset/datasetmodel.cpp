/*
 * Presents the records of a DataSet, reached through a DataSource, as a Qt table whose rows are
 * revealed in batches. m_rows is the number of rows the view has been told about and may lag
 * behind what the dataset holds; fetchMore() and cursor moves raise it. Row changes arrive as
 * pairs of signals: the "about to" slot records its decision in m_pending, and the closing slot
 * acts on it, falling back to reset() when the change could not be announced row by row. Cells are
 * read from the dataset on demand, and edits are posted straight to it.
 */
#include "platform/dataset/datasetmodel.h"

#include "platform/dataset/datasource.h"

#include <algorithm>
#include <utility>

namespace data {

DataSetModel::DataSetModel(QObject *parent) : QAbstractTableModel(parent) {}

DataSetModel::~DataSetModel() = default;

void DataSetModel::setDataSource(DataSource *source)
{
    // Connecting the same source again would double every notification.
    if (m_source == source)
        return;
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (source) {
        connect(source, &DataSource::dataSetChanged, this, &DataSetModel::reset);
        connect(source, &DataSource::layoutChanged, this, &DataSetModel::reset);
        connect(source, &DataSource::recordChanged, this, &DataSetModel::recordChanged);
        connect(source, &DataSource::currentChanged, this, &DataSetModel::currentChanged);
        connect(source, &DataSource::rowsAboutToBeInserted, this, &DataSetModel::rowsAboutToBeInserted);
        connect(source, &DataSource::rowsInserted, this, &DataSetModel::rowsInserted);
        connect(source, &DataSource::rowsAboutToBeRemoved, this, &DataSetModel::rowsAboutToBeRemoved);
        connect(source, &DataSource::rowsRemoved, this, &DataSetModel::rowsRemoved);
        // QObject emits destroyed() from its own destructor, when the DataSource part is already
        // gone, so the pointer is cleared before reset() can use it.
        connect(source, &QObject::destroyed, this, [this] {
            m_source = nullptr;
            reset();
        });
    }
    reset();
}

void DataSetModel::setColumns(const QStringList &fieldNames)
{
    m_names = fieldNames;
    reset();
}

// Without names, the visible fields become the columns; a named field is shown even if it is not
// visible.
void DataSetModel::resolveColumns()
{
    m_fields.clear();
    DataSet *ds = m_source ? m_source->dataSet() : nullptr;
    if (!ds)
        return;
    if (m_names.isEmpty()) {
        for (int i = 0; i < ds->fieldCount(); ++i) {
            if (ds->field(i)->isVisible())
                m_fields.append(ds->field(i));
        }
    } else {
        // An unknown name leaves a null entry, so the later columns keep their positions and that
        // column reads empty.
        for (const QString &name : m_names)
            m_fields.append(ds->findField(name));
    }
}

int DataSetModel::available() const
{
    DataSet *ds = m_source ? m_source->dataSet() : nullptr;
    return ds && ds->isActive() ? ds->displayRowCount() : 0;
}

void DataSetModel::reset()
{
    // Forgets a half-announced change: its closing signal then finds None and resets again instead
    // of ending an insert or remove that is no longer open.
    m_pending = Pending::None;
    beginResetModel();
    resolveColumns();
    DataSet *ds = m_source ? m_source->dataSet() : nullptr;
    const int current = ds && ds->isActive() ? ds->currentDisplayRow() : -1;
    // The current record is kept within the revealed rows. With row 499 current, 2000 available
    // and kBatch below 500, 500 rows are shown.
    m_rows = std::min(available(), std::max(kBatch, current + 1));
    endResetModel();
}

void DataSetModel::revealTo(int rows)
{
    rows = std::min(rows, available());
    // Qt's begin and end calls must not interleave, so nothing is revealed while another row
    // change is pending.
    if (rows <= m_rows || m_pending != Pending::None)
        return;
    beginInsertRows(QModelIndex(), m_rows, rows - 1);
    m_rows = rows;
    endInsertRows();
}

Field *DataSetModel::fieldAt(int column) const
{
    return column >= 0 && column < m_fields.size() ? m_fields[column] : nullptr;
}

int DataSetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int DataSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_fields.size());
}

QVariant DataSetModel::data(const QModelIndex &index, int role) const
{
    Field *field = fieldAt(index.column());
    if (!field || !index.isValid())
        return {};
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(field->alignment() | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    DataSet *ds = field->dataSet();
    // The dataset may hold fewer rows than were revealed until its notifications arrive.
    if (!ds->isActive() || index.row() >= ds->displayRowCount())
        return {};
    try {
        // Points the fields at this row for the duration of the read, without moving the cursor or
        // raising events.
        ActiveRecordScope scope(*ds, index.row());
        if (!scope.isValid())
            return {};
        return role == Qt::DisplayRole ? field->displayText() : field->text();
    } catch (...) {
        // A cell that cannot be formatted shows empty; painting must go on.
        return {};
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        Field *field = fieldAt(section);
        if (!field)
            return {};
        if (role == Qt::DisplayRole)
            return field->displayLabel();
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(field->alignment() | Qt::AlignVCenter);
        return {};
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    Field *field = fieldAt(index.column());
    // Calculated and lookup fields have no stored value to edit, so only data fields qualify.
    if (field && !field->isReadOnly() && field->fieldKind() == FieldKind::Data
        && field->dataSet()->canModify())
        f |= Qt::ItemIsEditable;
    return f;
}

bool DataSetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    Field *field = fieldAt(index.column());
    if (!field || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    DataSet *ds = field->dataSet();
    try {
        // Moving first also posts an edit pending on another record, which may itself throw.
        ds->moveToDisplayRow(index.row());
        ds->edit();
        field->setText(value.toString());
        ds->post();
        return true;
    } catch (...) {
        // A failed step leaves the dataset without the half-made edit. cancel() may throw too, and
        // neither error may reach the view.
        try {
            ds->cancel();
        } catch (...) {
        }
        return false;
    }
}

bool DataSetModel::canFetchMore(const QModelIndex &parent) const
{
    DataSet *ds = m_source ? m_source->dataSet() : nullptr;
    if (parent.isValid() || !ds || !ds->isActive())
        return false;
    return m_rows < available() || ds->canFetchMore();
}

void DataSetModel::fetchMore(const QModelIndex &parent)
{
    DataSet *ds = m_source ? m_source->dataSet() : nullptr;
    if (parent.isValid() || !ds)
        return;
    // Rows already loaded are revealed before more are requested: 1000 shown become 2000, if that
    // many are available and kBatch is no larger than 1000.
    if (m_rows < available())
        revealTo(m_rows + std::max(kBatch, m_rows)); // doubling: the end is a few drags away
    else {
        // Rows fetched at the end are announced as they come. A failed fetch must not unwind
        // through the view: the dataset keeps the failure and tells its sources.
        try {
            ds->fetchRows(kBatch);
        } catch (...) {
        }
    }
}

void DataSetModel::currentChanged(int row)
{
    // A row of -1, meaning no current record, never passes this test.
    if (row >= m_rows)
        revealTo(row + 1);
}

void DataSetModel::recordChanged()
{
    DataSet *ds = m_source ? m_source->dataSet() : nullptr;
    const int row = ds ? ds->currentDisplayRow() : -1;
    if (row < 0 || row >= m_rows || m_fields.isEmpty())
        return;
    // The whole row is refreshed, whichever field changed.
    emit dataChanged(index(row, 0), index(row, int(m_fields.size()) - 1));
}

void DataSetModel::rowsAboutToBeInserted(int first, int count)
{
    if (m_pending != Pending::None || count <= 0 || first < 0) {
        m_pending = Pending::Invalid;
        return;
    }
    // An insert exactly at m_rows directly follows the last revealed row, so it is still
    // announced; only one further down is ignored.
    if (first > m_rows) {
        m_pending = Pending::Ignored; // beyond the rows revealed; a later batch shows them
        return;
    }
    // With 1000 rows revealed and 5000 arriving at row 1000, 1000 are announced if kBatch is no
    // larger; an insert in the middle is announced in full.
    m_pending = Pending::Announced;
    // Rows after the last one revealed are revealed a batch at a time, however many came (a
    // report that walked the whole dataset fetched them all); the rest wait for fetchMore().
    m_pendingCount = first == m_rows ? std::min(count, std::max(kBatch, m_rows)) : count;
    beginInsertRows(QModelIndex(), first, first + m_pendingCount - 1);
}

void DataSetModel::rowsInserted(int, int)
{
    // Clears the state before acting. None here means that no announcement came first, and like
    // Invalid it leads to a full reset.
    const Pending pending = std::exchange(m_pending, Pending::None);
    if (pending == Pending::Announced) {
        m_rows += m_pendingCount;
        endInsertRows();
    } else if (pending != Pending::Ignored) {
        reset();
    }
}

void DataSetModel::rowsAboutToBeRemoved(int first, int count)
{
    if (m_pending != Pending::None || count <= 0 || first < 0) {
        m_pending = Pending::Invalid;
        return;
    }
    // Unlike an insert, a removal starting at m_rows touches only rows the view has not seen.
    if (first >= m_rows) {
        m_pending = Pending::Ignored;
        return;
    }
    m_pending = Pending::Announced;
    // Only the revealed part is removed from the view: with 100 rows shown, removing 50 from row
    // 90 announces 10 and leaves m_rows at 90.
    m_pendingCount = std::min(count, m_rows - first);
    beginRemoveRows(QModelIndex(), first, first + m_pendingCount - 1);
}

void DataSetModel::rowsRemoved(int, int)
{
    const Pending pending = std::exchange(m_pending, Pending::None);
    if (pending == Pending::Announced) {
        m_rows -= m_pendingCount;
        endRemoveRows();
    } else if (pending != Pending::Ignored) {
        reset();
    }
}

} // namespace data
