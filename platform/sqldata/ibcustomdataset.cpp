#include "platform/sqldata/ibcustomdataset.h"

#include "platform/firebird/error.h"
#include "platform/firebird/statement.h"
#include "platform/sqldata/executehook.h"
#include "platform/sqldata/ibdatabase.h"
#include "platform/sqldata/ibtransaction.h"

#include <QScopeGuard>

namespace data {
namespace {

constexpr std::int64_t kMsPerDay = 86400000;

std::function<void()> &fetchHook()
{
    static std::function<void()> hook;
    return hook;
}

// The record store keeps dates as milliseconds from the start of the Julian day count.
std::int64_t storedDateTime(const QDateTime &dt)
{
    return dt.date().toJulianDay() * kMsPerDay + dt.time().msecsSinceStartOfDay();
}

} // namespace

IBCustomDataSet::IBCustomDataSet(QObject *parent) : DataSet(parent) {}

void IBCustomDataSet::setFetchHook(std::function<void()> hook)
{
    fetchHook() = std::move(hook);
}

IBCustomDataSet::~IBCustomDataSet()
{
    if (m_database)
        m_database->m_dataSets.removeAll(this);
}

void IBCustomDataSet::setDatabase(IBDatabase *database)
{
    if (m_database == database)
        return;
    close();
    unprepare();
    if (m_database)
        m_database->m_dataSets.removeAll(this);
    m_database = database;
    if (m_database)
        m_database->m_dataSets.append(this);
}

IBDatabase *IBCustomDataSet::database() const
{
    return m_database;
}

void IBCustomDataSet::setTransaction(IBTransaction *transaction)
{
    m_transaction = transaction;
}

IBTransaction *IBCustomDataSet::transaction() const
{
    if (m_transaction)
        return m_transaction;
    return m_database ? m_database->defaultTransaction() : nullptr;
}

fb::Statement &IBCustomDataSet::selectStatement()
{
    if (!m_database)
        throw fb::Error(QStringLiteral("%1: no tiene base de datos").arg(objectName()));
    IBTransaction *tr = transaction();
    if (!tr)
        throw fb::Error(QStringLiteral("%1: no tiene transacción").arg(objectName()));
    if (!m_select || !m_select->isPrepared()) {
        if (!tr->inTransaction())
            tr->startTransaction();
        m_select = std::make_unique<fb::Statement>(m_database->attachment());
        m_select->prepare(tr->transaction(), selectText());
    }
    return *m_select;
}

void IBCustomDataSet::prepare()
{
    selectStatement();
}

void IBCustomDataSet::unprepare()
{
    m_select.reset();
}

bool IBCustomDataSet::prepared() const
{
    return m_select && m_select->isPrepared();
}

void IBCustomDataSet::sqlChanged()
{
    close();
    unprepare();
}

QStringList IBCustomDataSet::paramNames()
{
    return selectStatement().parameterNames();
}

bool IBCustomDataSet::hasParam(const QString &name)
{
    for (const QString &n : paramNames()) {
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void IBCustomDataSet::setParam(const QString &name, const QVariant &value)
{
    for (auto &p : m_params) {
        if (p.first.compare(name, Qt::CaseInsensitive) == 0) {
            p.second = value;
            return;
        }
    }
    m_params.append({name, value});
}

QVariant IBCustomDataSet::param(const QString &name) const
{
    for (const auto &p : m_params) {
        if (p.first.compare(name, Qt::CaseInsensitive) == 0)
            return p.second;
    }
    return {};
}

void IBCustomDataSet::bindParams(fb::Statement &statement) const
{
    statement.clearParameters();
    for (const QString &name : statement.parameterNames())
        statement.setParameter(name, param(name));
}

FieldDef IBCustomDataSet::fieldDefFor(const fb::Column &c, const QString &name)
{
    FieldDef def;
    def.name = name;
    def.required = !c.nullable;
    switch (c.type) {
    case fb::ColumnType::SmallInt:
        def.type = c.scale < 0 ? FieldType::Bcd : FieldType::SmallInt;
        break;
    case fb::ColumnType::Integer:
        def.type = c.scale < 0 ? FieldType::Bcd : FieldType::Integer;
        break;
    case fb::ColumnType::BigInt:
        def.type = c.scale < 0 ? FieldType::Bcd : FieldType::LargeInt;
        break;
    case fb::ColumnType::Float:
    case fb::ColumnType::Double:
        def.type = FieldType::Float;
        break;
    case fb::ColumnType::Char:
    case fb::ColumnType::VarChar:
        def.type = FieldType::String;
        def.size = c.length;
        break;
    case fb::ColumnType::Timestamp:
        def.type = FieldType::DateTime;
        break;
    case fb::ColumnType::Date:
        def.type = FieldType::Date;
        break;
    case fb::ColumnType::Time:
        def.type = FieldType::Time;
        break;
    case fb::ColumnType::Blob:
        def.type = c.isTextBlob() ? FieldType::Memo : FieldType::Blob;
        break;
    case fb::ColumnType::Boolean:
        def.type = FieldType::Boolean;
        break;
    case fb::ColumnType::Unknown:
        def.type = FieldType::String;
        def.size = c.length;
        break;
    }
    if (def.type == FieldType::Bcd)
        def.scale = -c.scale;
    return def;
}

QStringList IBCustomDataSet::columnFieldNames(const fb::Statement &st)
{
    // A second column of the same name takes the suffix 1, a third 2.
    QStringList used;
    for (int i = 0; i < st.columnCount(); ++i) {
        const QString alias = st.column(i).alias;
        QString name = alias;
        for (int n = 1; used.contains(name, Qt::CaseInsensitive); ++n)
            name = alias + QString::number(n);
        used << name;
    }
    return used;
}

void IBCustomDataSet::createFieldsFromStatement()
{
    fb::Statement &st = selectStatement();
    const QStringList names = columnFieldNames(st);

    // What is shown of a field made from an earlier statement, kept for the field of the same
    // name and type the new statement gives.
    struct Shown
    {
        QString name;
        FieldType type;
        QString label;
        int width;
        bool visible;
        bool readOnly;
        QString format;
        Qt::Alignment alignment;
        Field::GetTextEvent getText;
        Field::SetTextEvent setText;
    };
    std::vector<Shown> shown;
    QStringList previousNames;
    if (fieldCount() > 0) {
        if (!m_autoFields)
            return;
        // Fields made from an earlier statement stay while its columns have the same names and
        // types, so a rerun of one statement keeps them and all that was set on them.
        bool same = fieldCount() == st.columnCount();
        for (int i = 0; same && i < st.columnCount(); ++i) {
            same = field(i)->fieldName() == names[i]
                   && fieldDefFor(st.column(i), names[i]).type == field(i)->dataType();
        }
        if (same)
            return;
        for (int i = 0; i < fieldCount(); ++i) {
            const Field *f = field(i);
            previousNames << f->fieldName();
            shown.push_back({f->fieldName(), f->dataType(), f->displayLabel(), f->displayWidth(), f->isVisible(),
                             f->isReadOnly(), f->displayFormat(), f->alignment(), f->onGetText, f->onSetText});
        }
        clearFields();
    }
    for (int i = 0; i < st.columnCount(); ++i) {
        const fb::Column &c = st.column(i);
        Field *f = addField(fieldDefFor(c, names[i]));
        if (!c.relation.isEmpty())
            f->setOrigin(c.relation + QLatin1Char('.') + c.name);
        for (const Shown &s : shown) {
            if (s.type != f->dataType() || s.name.compare(f->fieldName(), Qt::CaseInsensitive) != 0)
                continue;
            f->setDisplayLabel(s.label);
            f->setDisplayWidth(s.width);
            f->setVisible(s.visible);
            f->setReadOnly(s.readOnly);
            f->setDisplayFormat(s.format);
            f->setAlignment(s.alignment);
            f->onGetText = s.getText;
            f->onSetText = s.setText;
            break;
        }
    }
    const bool rebuilt = m_autoFields;
    m_autoFields = true;
    if (rebuilt)
        fieldsRebuilt(previousNames);
}

void IBCustomDataSet::mapColumns()
{
    fb::Statement &st = *m_select;
    m_copies.clear();
    // A result name the select already gave goes to the field of that name with "1" appended
    // (then "2" ...), as the fields made from a statement are named.
    const QStringList names = columnFieldNames(st);
    for (int i = 0; i < st.columnCount(); ++i) {
        const Field *f = m_autoFields && i < fieldCount() ? field(i) : findField(names[i]);
        if (!f || f->fieldKind() != FieldKind::Data)
            continue;
        const int slot = storeColumn(*f);
        ColumnCopy::Way way = ColumnCopy::Way::Integer;
        switch (mutableRecords().kind(slot)) {
        case RecordStore::Kind::Int8:
        case RecordStore::Kind::Int16:
        case RecordStore::Kind::Int32:
        case RecordStore::Kind::Int64:
            way = isDateTimeType(f->dataType()) ? ColumnCopy::Way::DateTime : ColumnCopy::Way::Integer;
            break;
        case RecordStore::Kind::Double:
            way = ColumnCopy::Way::Double;
            break;
        case RecordStore::Kind::Bytes:
            way = f->dataType() == FieldType::Blob ? ColumnCopy::Way::Blob : ColumnCopy::Way::Text;
            break;
        }
        m_copies.push_back({i, slot, way});
    }
}

void IBCustomDataSet::internalOpen()
{
    fb::Statement &st = selectStatement();
    createFieldsFromStatement();
    DataSet::internalOpen();
    bindParams(st);
    notifyExecute(*this);
    st.execute(transaction()->transaction());
    mapColumns();
}

void IBCustomDataSet::internalClose()
{
    if (m_select && m_select->isCursorOpen())
        m_select->closeCursor();
    DataSet::internalClose();
}

bool IBCustomDataSet::canFetchMore() const
{
    // After a failed fetch the cursor may still be open, but rows after the failure would
    // follow a gap.
    return !isFetchFailed() && m_select && m_select->isCursorOpen();
}

int IBCustomDataSet::fetchMore(int count)
{
    // The hook may run the event loop, and a grid painting then asks for rows again: that asking
    // gets none while a fetch is under way, so the cursor's rows are never taken by two fetches.
    if (m_fetching || !canFetchMore())
        return 0;
    m_fetching = true;
    const auto done = qScopeGuard([this] { m_fetching = false; });
    fb::Statement &st = *m_select;
    RecordStore &store = mutableRecords();
    const int wanted = qMax(count, bufferChunks);
    int got = 0;
    const std::function<void()> &hook = fetchHook();
    while (got < wanted) {
        // The hook runs between rows, never between the cursor's step and the row being stored.
        if (hook)
            hook();
        if (!st.fetch())
            break;
        const int row = store.appendRow();
        for (const ColumnCopy &copy : m_copies) {
            const int col = copy.column;
            if (st.isNull(col))
                continue; // rows start null
            switch (copy.way) {
            case ColumnCopy::Way::Integer:
                store.setInt(copy.slot, row, st.asInt64(col));
                break;
            case ColumnCopy::Way::DateTime: {
                std::int64_t day = 0;
                int ms = 0;
                if (st.dateTimeParts(col, day, ms))
                    store.setInt(copy.slot, row, day * kMsPerDay + ms);
                else
                    store.setInt(copy.slot, row, storedDateTime(st.asDateTime(col)));
                break;
            }
            case ColumnCopy::Way::Double:
                store.setDouble(copy.slot, row, st.asDouble(col));
                break;
            case ColumnCopy::Way::Text: {
                // Server text goes to the store as it came, without a QString between.
                QByteArrayView bytes;
                if (st.textBytes(col, bytes))
                    store.setCp1252(copy.slot, row, bytes);
                else
                    store.setString(copy.slot, row, st.asString(col));
                break;
            }
            case ColumnCopy::Way::Blob:
                store.setBytes(copy.slot, row, st.asBytes(col));
                break;
            }
        }
        ++got;
    }
    return got;
}

} // namespace data
