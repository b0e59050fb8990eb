#pragma once

#include "platform/dataset/recordstore.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <Qt>

#include <cstdint>
#include <functional>

namespace data {

class DataSet;
namespace detail { struct Cell; }

enum class FieldType : std::uint8_t {
    Unknown,
    String,   //!< text of at most size() characters
    SmallInt, //!< 16-bit integer
    Integer,  //!< 32-bit integer
    Word,     //!< 16-bit unsigned integer
    LargeInt, //!< 64-bit integer
    AutoInc,  //!< 32-bit integer numbered by the server
    Boolean,
    Float,    //!< double
    Currency, //!< double shown as money
    Bcd,      //!< scaled number, held as a double
    Date,
    Time,
    DateTime,
    Memo,     //!< text of any length
    Blob,     //!< bytes
};

enum class FieldKind : std::uint8_t {
    Data,       //!< stored in the records
    Calculated, //!< set by the dataset's onCalcFields for each record
    Lookup,     //!< read from another dataset through key fields
};

//! A column as a source describes it: what a dataset's fields are made from.
struct FieldDef
{
    QString name;
    FieldType type = FieldType::String;
    int size = 0;  //!< characters of a String
    int scale = 0; //!< decimals of a Bcd
    bool required = false;
};

bool isIntegerType(FieldType type);
//! Float, Currency and Bcd.
bool isFloatType(FieldType type);
//! Date, Time and DateTime.
bool isDateTimeType(FieldType type);
//! String and Memo.
bool isTextType(FieldType type);

//! One field of a dataset: its description, and typed access to its value in the dataset's
//! active record (the current record, or the record a view or report is reading).
//!
//! Reading an integer, a double or a date allocates nothing. Setting a value needs the
//! dataset in edit or insert mode (calculated fields: also inside onCalcFields).
class Field
{
public:
    //! Gives the field's text; `displayText` is true for showing, false for editing.
    //! `text` comes in empty.
    using GetTextEvent = std::function<void(Field &sender, QString &text, bool displayText)>;
    using SetTextEvent = std::function<void(Field &sender, const QString &text)>;

    Field(const Field &) = delete;
    Field &operator=(const Field &) = delete;

    DataSet *dataSet() const { return m_dataSet; }
    //! Position in the dataset's field list.
    int index() const { return m_index; }
    const QString &fieldName() const { return m_name; }
    FieldType dataType() const { return m_type; }
    FieldKind fieldKind() const { return m_kind; }
    bool isCalculated() const { return m_kind != FieldKind::Data; }
    int size() const { return m_size; }
    int scale() const { return m_scale; }

    //! Column title; the field name when none is set.
    QString displayLabel() const { return m_label.isEmpty() ? m_name : m_label; }
    void setDisplayLabel(const QString &label);
    //! Width in characters.
    int displayWidth() const { return m_displayWidth; }
    void setDisplayWidth(int width);
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool isRequired() const { return m_required; }
    void setRequired(bool required) { m_required = required; }
    //! Number mask ("#,##0.00") or date pattern ("dd/mm/yyyy") of the shown text.
    const QString &displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString &format) { m_displayFormat = format; }
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment);
    //! Table and column the value comes from ("CLIENTES.NOMBRE").
    const QString &origin() const { return m_origin; }
    void setOrigin(const QString &origin) { m_origin = origin; }

    // Lookup fields: this dataset's keyFields matched against lookupKeyFields of
    // lookupDataSet give lookupResultField of the row found. Several keys: "A;B".
    DataSet *lookupDataSet() const { return m_lookupDataSet; }
    const QString &keyFields() const { return m_keyFields; }
    const QString &lookupKeyFields() const { return m_lookupKeyFields; }
    const QString &lookupResultField() const { return m_lookupResultField; }
    void setLookup(DataSet *lookupDataSet, const QString &keyFields,
                   const QString &lookupKeyFields, const QString &lookupResultField);

    GetTextEvent onGetText;
    SetTextEvent onSetText;

    // The value in the active record. A null value reads as 0, false, an empty text or an
    // invalid date. Conversions that cannot be made throw DataError.
    bool isNull() const;
    QString asString() const;
    std::int32_t asInteger() const;
    std::int64_t asLargeInt() const;
    //! Dates read as days since 30/12/1899 with the time as the fraction.
    double asFloat() const;
    bool asBoolean() const;
    QDateTime asDateTime() const;
    QByteArray asBytes() const;
    //! Typed value: QString, int, qlonglong, double, bool, QDate, QTime, QDateTime or
    //! QByteArray; invalid for null.
    QVariant value() const;

    //! An empty text makes the value null (text fields included).
    void setAsString(const QString &value);
    void setAsInteger(std::int32_t value);
    void setAsLargeInt(std::int64_t value);
    void setAsFloat(double value);
    void setAsBoolean(bool value);
    //! A Date field keeps the day only, a Time field the time of day only.
    void setAsDateTime(const QDateTime &value);
    void setAsBytes(const QByteArray &value);
    //! An invalid or null variant clears the value.
    void setValue(const QVariant &value);
    void clear();

    //! Text for editing: onGetText with displayText false, else plainText(false).
    QString text() const;
    //! Text for showing: onGetText with displayText true, else plainText(true).
    QString displayText() const;
    //! onSetText when set, else setAsString().
    void setText(const QString &text);
    //! The field's own text, without onGetText: numbers and dates through displayFormat
    //! when showing, else as asString().
    QString plainText(bool display = true) const;

    //! How a Date, Time or DateTime value is held in the records (milliseconds from the
    //! start of the Julian day count), for code that fills records() in bulk: a Date keeps
    //! its day only, a Time lies on 30/12/1899.
    static std::int64_t storedDateTime(FieldType type, const QDate &date, const QTime &time);

private:
    friend class DataSet;
    Field(DataSet *dataSet, const FieldDef &def, FieldKind kind);

    static constexpr int kNotStored = -2;
    //! Row of the store the value is read from; kNotStored when it lives in a buffer.
    int storedRow() const;
    bool read(detail::Cell &out) const;
    detail::Cell &beginWrite();
    void endWrite();
    void writeInt(std::int64_t value);
    void writeDouble(double value);
    void writeText(const QString &value);
    void writeDateTime(const QDateTime &value);
    QString numberText(const detail::Cell &c) const;
    [[noreturn]] void conversionError(const QString &text, const char *what) const;

    DataSet *m_dataSet;
    QString m_name;
    QString m_label;
    QString m_displayFormat;
    QString m_origin;
    QString m_keyFields;
    QString m_lookupKeyFields;
    QString m_lookupResultField;
    DataSet *m_lookupDataSet = nullptr;
    Qt::Alignment m_alignment;
    int m_index = -1;
    int m_slot = -1; // store column of a data field, calculated cell of the others
    int m_size = 0;
    int m_scale = 0;
    int m_displayWidth = 10;
    FieldType m_type;
    FieldKind m_kind;
    RecordStore::Kind m_storage;
    bool m_visible = true;
    bool m_readOnly = false;
    bool m_required = false;
};

} // namespace data
