/*
 * Converts a field's value between the type a caller asks for and the form the records hold. Reads
 * take the buffer cell when cellFor() gives one, otherwise the store at the dataset's m_readRow;
 * several typed readers first try a shorter path through storedRow(). Setters go through
 * writeInt(), writeDouble(), writeText(), writeDateTime() or setAsBytes(), which pass a value on
 * to one another until it reaches one that fits the field's type. That one fills the cell between
 * beginWrite() and endWrite(), after conversion and range checks, so a value refused by them
 * leaves the cell as it was.
 */
#include "platform/dataset/field.h"

#include "platform/dataset/dataerror.h"
#include "platform/dataset/dataset.h"
#include "platform/text/cp1252.h"
#include "platform/text/dateformat.h"
#include "platform/text/numberformat.h"

#include <cmath>
#include <limits>

namespace data {
namespace {

constexpr std::int64_t kMsPerDay = 86400000;

// The kind also decides which member of a Cell carries the value: d for Double, s or b for Bytes,
// i for the rest. Word needs Int32 because 65535 does not fit in 16 signed bits, and dates need
// Int64 because their millisecond counts are around 2e14.
RecordStore::Kind storageOf(FieldType type)
{
    switch (type) {
    case FieldType::SmallInt: return RecordStore::Kind::Int16;
    case FieldType::Integer:
    case FieldType::Word:
    case FieldType::AutoInc: return RecordStore::Kind::Int32;
    case FieldType::LargeInt:
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime: return RecordStore::Kind::Int64;
    case FieldType::Boolean: return RecordStore::Kind::Int8;
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::Bcd: return RecordStore::Kind::Double;
    case FieldType::Unknown:
    case FieldType::String:
    case FieldType::Memo:
    case FieldType::Blob: return RecordStore::Kind::Bytes;
    }
    return RecordStore::Kind::Bytes;
}

int defaultWidth(FieldType type, int size)
{
    switch (type) {
    case FieldType::String: return size > 0 ? size : 20;
    case FieldType::SmallInt: return 6;
    case FieldType::Integer:
    case FieldType::AutoInc: return 11;
    case FieldType::Word:
    case FieldType::Boolean: return 5;
    case FieldType::LargeInt: return 15;
    case FieldType::DateTime: return 18;
    default: return 10;
    }
}

// Dates are held as milliseconds from the start of the Julian day count.
std::int64_t encode(const QDate &date, int msOfDay)
{
    return date.toJulianDay() * kMsPerDay + msOfDay;
}

QDate dateOf(std::int64_t v)
{
    // Division and remainder split a count into day and time of day for values from zero up, that
    // is from Julian day 0 on.
    return QDate::fromJulianDay(v / kMsPerDay);
}

QTime timeOf(std::int64_t v)
{
    return QTime::fromMSecsSinceStartOfDay(int(v % kMsPerDay));
}

QDateTime dateTimeOf(std::int64_t v)
{
    return QDateTime(dateOf(v), timeOf(v));
}

// Day zero of the serial numbers, 30/12/1899, as a Julian day: 2415019. serialOf() subtracts it
// and fromSerial() adds it back.
const std::int64_t kZeroJulian = text::zeroDate().toJulianDay();

// Whole days since day zero plus the time as a fraction: 1/1/1900 18:00 is 2415021 - 2415019 +
// 0.75 = 2.75. The fraction counts forward from midnight before day zero too, so 29/12/1899 18:00
// gives -1 + 0.75 = -0.25.
double serialOf(std::int64_t v)
{
    return double(v / kMsPerDay - kZeroJulian) + double(v % kMsPerDay) / double(kMsPerDay);
}

std::int64_t fromSerial(double serial)
{
    // floor() rather than truncation keeps the time part non-negative: -0.25 splits into day -1
    // and 0.75 of a day, which is 29/12/1899 18:00 again, as serialOf() encoded it.
    const double days = std::floor(serial);
    // Rounding hides the binary error of the fraction. When it reaches a full 86400000, the sum
    // below carries into midnight of the next day.
    const auto ms = std::int64_t(std::llround((serial - days) * double(kMsPerDay)));
    return (std::int64_t(days) + kZeroJulian) * kMsPerDay + ms;
}

} // namespace

bool isIntegerType(FieldType type)
{
    return type == FieldType::SmallInt || type == FieldType::Integer || type == FieldType::Word
           || type == FieldType::LargeInt || type == FieldType::AutoInc;
}

bool isFloatType(FieldType type)
{
    return type == FieldType::Float || type == FieldType::Currency || type == FieldType::Bcd;
}

bool isDateTimeType(FieldType type)
{
    return type == FieldType::Date || type == FieldType::Time || type == FieldType::DateTime;
}

bool isTextType(FieldType type)
{
    return type == FieldType::String || type == FieldType::Memo;
}

// Index and slot stay at -1 here. The slot must be set before a stored value is read, since it
// picks the column of the store.
Field::Field(DataSet *dataSet, const FieldDef &def, FieldKind kind)
    : m_dataSet(dataSet)
    , m_name(def.name)
    , m_size(def.size)
    , m_scale(def.scale)
    , m_displayWidth(defaultWidth(def.type, def.size))
    , m_type(def.type)
    , m_kind(kind)
    , m_storage(storageOf(def.type))
    , m_required(def.required)
{
    m_alignment = (isIntegerType(def.type) || isFloatType(def.type)) ? Qt::AlignRight : Qt::AlignLeft;
}

void Field::setDisplayLabel(const QString &label)
{
    m_label = label;
    m_dataSet->notifyLayoutChanged();
}

void Field::setDisplayWidth(int width)
{
    m_displayWidth = width;
    m_dataSet->notifyLayoutChanged();
}

void Field::setVisible(bool visible)
{
    // An unchanged value returns early, so setting it again does not notify the dataset.
    if (m_visible == visible)
        return;
    m_visible = visible;
    m_dataSet->notifyLayoutChanged();
}

void Field::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    m_dataSet->notifyLayoutChanged();
}

// Only stores the settings: nothing is checked, looked up or notified. The dataset is kept as a
// plain pointer, not owned, so it must outlive its use through this field.
void Field::setLookup(DataSet *lookupDataSet, const QString &keyFields,
                      const QString &lookupKeyFields, const QString &lookupResultField)
{
    m_lookupDataSet = lookupDataSet;
    m_keyFields = keyFields;
    m_lookupKeyFields = lookupKeyFields;
    m_lookupResultField = lookupResultField;
}

// --- reading -----------------------------------------------------------------------------

bool Field::read(detail::Cell &out) const
{
    // The buffer cell takes precedence over the store. On null or without a record the result is
    // false and out is left untouched, so callers must test the result before using the cell.
    if (const detail::Cell *c = m_dataSet->cellFor(*this)) {
        if (c->null)
            return false;
        out = *c;
        return true;
    }
    const int row = m_dataSet->m_readRow;
    if (row < 0)
        return false;
    const RecordStore &store = m_dataSet->m_records;
    if (store.isNull(m_slot, row))
        return false;
    switch (m_storage) {
    case RecordStore::Kind::Double:
        out.d = store.doubleAt(m_slot, row);
        break;
    case RecordStore::Kind::Bytes:
        // Blob and text share the Bytes kind but fill different members: raw bytes go to b,
        // decoded text to s. The QByteArray constructor copies, so the result does not depend on
        // the view into the store.
        if (m_type == FieldType::Blob) {
            const QByteArrayView b = store.bytesAt(m_slot, row);
            out.b = QByteArray(b.data(), b.size());
        } else {
            out.s = store.stringAt(m_slot, row);
        }
        break;
    // Integers, booleans and the millisecond counts of dates all travel in i; the caller tells
    // them apart by m_type.
    default:
        out.i = store.intAt(m_slot, row);
    }
    out.null = false;
    return true;
}

// Two negative results differ: kNotStored sends the caller to read(), while another negative row
// means there is no record and reads as null. Calculated and lookup fields, and reads while
// m_readBuffer is set, take the read() route.
int Field::storedRow() const
{
    return m_kind == FieldKind::Data && !m_dataSet->m_readBuffer ? m_dataSet->m_readRow : kNotStored;
}

bool Field::isNull() const
{
    if (const detail::Cell *c = m_dataSet->cellFor(*this))
        return c->null;
    // Same order as read(), so both agree on what is null; no current row counts as null.
    const int row = m_dataSet->m_readRow;
    return row < 0 || m_dataSet->m_records.isNull(m_slot, row);
}

void Field::conversionError(const QString &text, const char *what) const
{
    throw DataError(QStringLiteral("'%1' is not a valid %2 value for field '%3'")
                        .arg(text, QLatin1String(what), m_name));
}

QString Field::numberText(const detail::Cell &c) const
{
    if (isFloatType(m_type))
        return text::floatToStr(c.d);
    return QString::number(c.i);
}

QString Field::asString() const
{
    // Direct path for stored text, which skips filling a Cell. Other types need the conversions
    // below.
    if (const int row = storedRow(); row != kNotStored && isTextType(m_type)) {
        const RecordStore &store = m_dataSet->m_records;
        return row < 0 || store.isNull(m_slot, row) ? QString() : store.stringAt(m_slot, row);
    }
    detail::Cell c;
    if (!read(c))
        return {};
    switch (m_type) {
    case FieldType::String:
    case FieldType::Memo:
    case FieldType::Unknown: return c.s;
    case FieldType::Blob: return cp1252::decode(c.b);
    case FieldType::Boolean: return c.i ? QStringLiteral("True") : QStringLiteral("False");
    case FieldType::Date: return text::dateToStr(dateOf(c.i));
    case FieldType::Time: return text::timeToStr(timeOf(c.i));
    case FieldType::DateTime: return text::dateTimeToStr(dateOf(c.i), timeOf(c.i));
    default: return numberText(c);
    }
}

std::int64_t Field::asLargeInt() const
{
    // Dates are kept off the direct path because the store holds milliseconds for them, while
    // callers expect a day number.
    if (const int row = storedRow(); row != kNotStored && m_storage != RecordStore::Kind::Double
        && m_storage != RecordStore::Kind::Bytes && !isDateTimeType(m_type)) {
        const RecordStore &store = m_dataSet->m_records;
        return row < 0 || store.isNull(m_slot, row) ? 0 : store.intAt(m_slot, row);
    }
    detail::Cell c;
    if (!read(c))
        return 0;
    switch (m_storage) {
    // Rounds to nearest, with ties to even in the default rounding mode: 2.5 reads as 2 and 3.5 as
    // 4.
    case RecordStore::Kind::Double: return std::llrint(c.d);
    case RecordStore::Kind::Bytes: {
        bool ok = false;
        // Surrounding spaces are accepted, a decimal part is not: " 42 " reads as 42, while "4.2"
        // throws.
        const qlonglong v = c.s.trimmed().toLongLong(&ok);
        if (!ok)
            conversionError(c.s, "integer");
        return v;
    }
    default:
        // A date gives its whole serial days, rounded down: 1/1/1900 18:00 is 2.75 and reads as 2,
        // 29/12/1899 18:00 is -0.25 and reads as -1.
        return isDateTimeType(m_type) ? std::int64_t(std::floor(serialOf(c.i))) : c.i;
    }
}

std::int32_t Field::asInteger() const
{
    return std::int32_t(asLargeInt());
}

double Field::asFloat() const
{
    // Dates are excluded again, as their milliseconds must pass through serialOf(). Booleans are
    // stored as integers and read as 1 or 0.
    if (const int row = storedRow(); row != kNotStored && m_storage != RecordStore::Kind::Bytes
        && !isDateTimeType(m_type)) {
        const RecordStore &store = m_dataSet->m_records;
        if (row < 0 || store.isNull(m_slot, row))
            return 0;
        return m_storage == RecordStore::Kind::Double ? store.doubleAt(m_slot, row)
                                                      : double(store.intAt(m_slot, row));
    }
    detail::Cell c;
    if (!read(c))
        return 0;
    switch (m_storage) {
    case RecordStore::Kind::Double: return c.d;
    case RecordStore::Kind::Bytes: {
        double v = 0;
        if (!text::tryStrToFloat(c.s, v))
            conversionError(c.s, "floating point");
        return v;
    }
    default:
        return isDateTimeType(m_type) ? serialOf(c.i) : double(c.i);
    }
}

bool Field::asBoolean() const
{
    if (const int row = storedRow(); row != kNotStored && m_storage != RecordStore::Kind::Double
        && m_storage != RecordStore::Kind::Bytes) {
        const RecordStore &store = m_dataSet->m_records;
        return row >= 0 && !store.isNull(m_slot, row) && store.intAt(m_slot, row) != 0;
    }
    detail::Cell c;
    if (!read(c))
        return false;
    switch (m_storage) {
    case RecordStore::Kind::Double: return c.d != 0;
    case RecordStore::Kind::Bytes: {
        const QString t = c.s.trimmed();
        if (t.compare(u"true", Qt::CaseInsensitive) == 0 || t.compare(u"t", Qt::CaseInsensitive) == 0 || t == u"1")
            return true;
        if (t.compare(u"false", Qt::CaseInsensitive) == 0 || t.compare(u"f", Qt::CaseInsensitive) == 0 || t == u"0")
            return false;
        // Throws, so control never runs on into the default case.
        conversionError(c.s, "boolean");
    }
    default: return c.i != 0;
    }
}

QDateTime Field::asDateTime() const
{
    if (const int row = storedRow(); row != kNotStored && isDateTimeType(m_type)) {
        const RecordStore &store = m_dataSet->m_records;
        return row < 0 || store.isNull(m_slot, row) ? QDateTime() : dateTimeOf(store.intAt(m_slot, row));
    }
    detail::Cell c;
    if (!read(c))
        return {};
    if (isDateTimeType(m_type))
        return dateTimeOf(c.i);
    switch (m_storage) {
    // Numbers are taken as serial days, the inverse of asFloat() on a date: 2.75 becomes 1/1/1900
    // 18:00. Integer types do the same below and land on midnight.
    case RecordStore::Kind::Double: return dateTimeOf(fromSerial(c.d));
    case RecordStore::Kind::Bytes: {
        QDateTime v;
        if (!text::tryStrToDateTime(c.s, v))
            conversionError(c.s, "date and time");
        return v;
    }
    default: return dateTimeOf(fromSerial(double(c.i)));
    }
}

QByteArray Field::asBytes() const
{
    detail::Cell c;
    if (!read(c))
        return {};
    // Must come before the storage test: a Blob is of the Bytes kind too, but read() put its
    // content in b and left s empty.
    if (m_type == FieldType::Blob)
        return c.b;
    // Text is stored in Windows-1252: its bytes are the stored bytes, not another encoding.
    if (m_storage == RecordStore::Kind::Bytes)
        return cp1252::encode(c.s);
    // Numbers, dates and booleans give the bytes of their text, so an Integer 42 yields the two
    // characters "42".
    return cp1252::encode(asString());
}

QVariant Field::value() const
{
    detail::Cell c;
    if (!read(c))
        return {};
    switch (m_type) {
    case FieldType::String:
    case FieldType::Memo:
    case FieldType::Unknown: return c.s;
    case FieldType::Blob: return c.b;
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::Word:
    case FieldType::AutoInc: return int(c.i);
    case FieldType::LargeInt: return qlonglong(c.i);
    case FieldType::Boolean: return c.i != 0;
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::Bcd: return c.d;
    case FieldType::Date: return dateOf(c.i);
    case FieldType::Time: return timeOf(c.i);
    case FieldType::DateTime: return dateTimeOf(c.i);
    }
    return {};
}

// --- writing -----------------------------------------------------------------------------

detail::Cell &Field::beginWrite()
{
    // Callers finish conversions and range checks before asking for the cell, because from here on
    // they change it in place.
    return m_dataSet->cellForWrite(*this);
}

void Field::endWrite()
{
    // Comes after the cell is complete, null flag included, so that whatever fieldWritten() does
    // finds the finished value.
    m_dataSet->fieldWritten(*this);
}

void Field::clear()
{
    // Only the text and the bytes are dropped; i and d keep their old numbers, which is why
    // readers have to test null first.
    detail::Cell &c = beginWrite();
    c.null = true;
    c.s.clear();
    c.b.clear();
    endWrite();
}

void Field::writeInt(std::int64_t value)
{
    // Checked before the cell is touched: 40000 throws for a SmallInt but passes for a Word. Types
    // in the default branch have no range check here.
    auto checkRange = [&](std::int64_t lo, std::int64_t hi) {
        if (value < lo || value > hi)
            throw DataError(QStringLiteral("%1 is not a valid value for field '%2'. The allowed range is %3 to %4")
                                .arg(value).arg(m_name).arg(lo).arg(hi));
    };
    switch (m_type) {
    case FieldType::SmallInt: checkRange(-32768, 32767); break;
    case FieldType::Word: checkRange(0, 65535); break;
    case FieldType::Integer:
    case FieldType::AutoInc:
        checkRange(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
        break;
    case FieldType::String:
    case FieldType::Memo:
    case FieldType::Unknown:
        writeText(QString::number(value));
        return;
    case FieldType::Blob:
        setAsBytes(QByteArray::number(value));
        return;
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
        // A whole number is a serial day: 2 sets a DateTime field to 1/1/1900 00:00.
        writeDateTime(dateTimeOf(fromSerial(double(value))));
        return;
    default: break;
    }
    detail::Cell &c = beginWrite();
    // A Boolean is normalized, so 5 is stored as 1.
    if (m_storage == RecordStore::Kind::Double)
        c.d = double(value);
    else
        c.i = m_type == FieldType::Boolean ? (value != 0) : value;
    c.null = false;
    endWrite();
}

// Picks the route by field type. The Boolean test must precede the integer branch: 0.3 is non-zero
// and so true, while rounding it first would give 0.
void Field::writeDouble(double value)
{
    if (isFloatType(m_type)) {
        detail::Cell &c = beginWrite();
        c.d = value;
        c.null = false;
        endWrite();
    } else if (isDateTimeType(m_type)) {
        writeDateTime(dateTimeOf(fromSerial(value)));
    } else if (m_storage == RecordStore::Kind::Bytes) {
        writeText(text::floatToStr(value));
    } else if (m_type == FieldType::Boolean) {
        writeInt(value != 0);
    } else {
        // std::llrint() has no defined result for NaN, infinities or values outside 64 bits, so
        // these are refused first. The limit lies just under 2^63, about 9.223e18.
        if (!std::isfinite(value) || std::fabs(value) > 9.2e18)
            conversionError(text::floatToStr(value), "integer");
        // Rounding comes before the field's own range check: 32767.6 becomes 32768, which a
        // SmallInt refuses.
        writeInt(std::llrint(value));
    }
}

void Field::writeText(const QString &value)
{
    switch (m_type) {
    case FieldType::String:
    case FieldType::Memo:
    case FieldType::Unknown: {
        // Only a truly empty text clears a text field; one made of spaces is kept. The other types
        // below trim first, so for them spaces alone clear the value.
        if (value.isEmpty()) {
            clear();
            return;
        }
        detail::Cell &c = beginWrite();
        // A String longer than its size is cut, not refused: "ABCDEFG" in a field of size 5 is
        // stored as "ABCDE". Size 0 means no limit, and Memo and Unknown are not cut.
        c.s = (m_type == FieldType::String && m_size > 0 && value.size() > m_size) ? value.left(m_size)
                                                                                  : value;
        c.null = false;
        endWrite();
        return;
    }
    case FieldType::Blob:
        setAsBytes(cp1252::encode(value));
        return;
    default: break;
    }
    const QString t = value.trimmed();
    if (t.isEmpty()) {
        clear();
        return;
    }
    // The parsed value goes on to the typed writer, which does not come back to writeText() for
    // these types, so the hand-over ends there.
    if (isFloatType(m_type)) {
        double v = 0;
        if (!text::tryStrToFloat(t, v))
            conversionError(value, "floating point");
        writeDouble(v);
    } else if (isDateTimeType(m_type)) {
        QDateTime v;
        if (!text::tryStrToDateTime(t, v))
            conversionError(value, "date and time");
        writeDateTime(v);
    } else if (m_type == FieldType::Boolean) {
        if (t.compare(u"true", Qt::CaseInsensitive) == 0 || t.compare(u"t", Qt::CaseInsensitive) == 0 || t == u"1")
            writeInt(1);
        else if (t.compare(u"false", Qt::CaseInsensitive) == 0 || t.compare(u"f", Qt::CaseInsensitive) == 0 || t == u"0")
            writeInt(0);
        else
            conversionError(value, "boolean");
    } else {
        bool ok = false;
        const qlonglong v = t.toLongLong(&ok);
        if (!ok)
            conversionError(value, "integer");
        // Parsing covers 64 bits; writeInt() then applies the narrower range of the field's type.
        writeInt(v);
    }
}

// Dropping the unused part makes equal days, or equal times, compare equal as integers. With a
// Time on day zero its serial is the bare fraction: 06:00 reads as 0.25. An invalid QTime counts
// as midnight, since msecsSinceStartOfDay() gives 0 for it.
std::int64_t Field::storedDateTime(FieldType type, const QDate &date, const QTime &time)
{
    switch (type) {
    case FieldType::Date: return encode(date, 0);
    case FieldType::Time: return encode(text::zeroDate(), time.msecsSinceStartOfDay());
    default: return encode(date, time.msecsSinceStartOfDay());
    }
}

void Field::writeDateTime(const QDateTime &value)
{
    if (!value.isValid()) {
        clear();
        return;
    }
    std::int64_t encoded = 0;
    switch (m_type) {
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime: encoded = storedDateTime(m_type, value.date(), value.time()); break;
    case FieldType::String:
    case FieldType::Memo:
    case FieldType::Unknown:
    case FieldType::Blob:
        writeText(text::dateTimeToStr(value));
        return;
    default:
        // Number fields receive the serial: 1/1/1900 18:00 is stored in a Float field as 2.75,
        // which asDateTime() turns back into the same moment.
        writeDouble(serialOf(encode(value.date(), value.time().msecsSinceStartOfDay())));
        return;
    }
    detail::Cell &c = beginWrite();
    c.i = encoded;
    c.null = false;
    endWrite();
}

void Field::setAsString(const QString &value)
{
    writeText(value);
}

void Field::setAsInteger(std::int32_t value)
{
    writeInt(value);
}

void Field::setAsLargeInt(std::int64_t value)
{
    writeInt(value);
}

void Field::setAsFloat(double value)
{
    writeDouble(value);
}

void Field::setAsBoolean(bool value)
{
    // Text fields get the words asString() gives for a Boolean field instead of "1" and "0". A
    // String of size 1 keeps "T" or "F", which asBoolean() still accepts. A Blob takes the other
    // branch and stores the digit.
    if (m_storage == RecordStore::Kind::Bytes && m_type != FieldType::Blob)
        writeText(value ? QStringLiteral("True") : QStringLiteral("False"));
    else
        writeInt(value ? 1 : 0);
}

void Field::setAsDateTime(const QDateTime &value)
{
    writeDateTime(value);
}

void Field::setAsBytes(const QByteArray &value)
{
    if (m_type != FieldType::Blob) {
        // For other types the bytes are text in Windows-1252 and are parsed as such: the bytes of
        // "42" set an Integer field to 42.
        writeText(cp1252::decode(value));
        return;
    }
    detail::Cell &c = beginWrite();
    c.b = value;
    c.null = false;
    endWrite();
}

void Field::setValue(const QVariant &value)
{
    if (!value.isValid() || value.isNull()) {
        clear();
        return;
    }
    // The variant's own type picks the setter, and that setter converts to the field's type. Thus
    // a bool reaches a text field as "True", not as "1".
    switch (value.typeId()) {
    case QMetaType::QString: setAsString(value.toString()); break;
    case QMetaType::Bool: setAsBoolean(value.toBool()); break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: setAsLargeInt(value.toLongLong()); break;
    case QMetaType::ULong:
    case QMetaType::ULongLong: setAsLargeInt(std::int64_t(value.toULongLong())); break;
    case QMetaType::Double:
    case QMetaType::Float: setAsFloat(value.toDouble()); break;
    case QMetaType::QDate: setAsDateTime(QDateTime(value.toDate(), QTime(0, 0))); break;
    // Placed on day zero, so a number field receives only the fraction of the day: 06:00 becomes
    // 0.25.
    case QMetaType::QTime: setAsDateTime(QDateTime(text::zeroDate(), value.toTime())); break;
    case QMetaType::QDateTime: setAsDateTime(value.toDateTime()); break;
    // Kept apart from the default, where QVariant would decode the bytes as UTF-8 instead of
    // Windows-1252.
    case QMetaType::QByteArray: setAsBytes(value.toByteArray()); break;
    default: setAsString(value.toString()); break;
    }
}

// --- texts -------------------------------------------------------------------------------

QString Field::plainText(bool display) const
{
    detail::Cell c;
    if (!read(c))
        return {};
    // The format is for showing only; text for editing stays plain, so that setText() can parse it
    // back. Text and Boolean fields ignore the format.
    const bool formatted = display && !m_displayFormat.isEmpty();
    if (isFloatType(m_type) || isIntegerType(m_type)) {
        if (formatted)
            return text::formatFloat(m_displayFormat, isFloatType(m_type) ? c.d : double(c.i));
        return numberText(c);
    }
    if (isDateTimeType(m_type) && formatted)
        return text::formatDateTime(m_displayFormat, dateOf(c.i), timeOf(c.i));
    // Stands in for the content both when showing and when editing; a null Blob has already
    // returned an empty text above.
    if (m_type == FieldType::Blob)
        return QStringLiteral("(BLOB)");
    return asString();
}

QString Field::text() const
{
    QString t;
    // A handler replaces plainText() altogether. It may call plainText() for the usual text, but
    // calling text() or displayText() on the same field would come straight back to it. The
    // const_cast is needed because the event takes a non-const Field while reading is const.
    if (onGetText)
        onGetText(const_cast<Field &>(*this), t, false);
    else
        t = plainText(false);
    return t;
}

QString Field::displayText() const
{
    QString t;
    if (onGetText)
        onGetText(const_cast<Field &>(*this), t, true);
    else
        t = plainText(true);
    return t;
}

void Field::setText(const QString &text)
{
    // A handler takes over the write: nothing is stored unless it calls a setter such as
    // setAsString(). Calling setText() from it would recurse.
    if (onSetText)
        onSetText(*this, text);
    else
        setAsString(text);
}

} // namespace data
