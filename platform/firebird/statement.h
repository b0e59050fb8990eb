#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <vector>

namespace fb {

class Attachment;
class Transaction;

//! Column and parameter types as the client describes them.
enum class ColumnType {
    Unknown,
    SmallInt,
    Integer,
    BigInt,
    Float,
    Double,
    Char,
    VarChar,
    Timestamp, // a dialect-1 DATE is a timestamp
    Date,
    Time,
    Blob,
    Boolean,
};

//! Description of one result column.
struct Column
{
    QString name;     //!< the column's own name (or the expression's)
    QString alias;    //!< the name the statement gives it; what fields are named after
    QString relation; //!< table or view, empty for expressions
    QString owner;
    ColumnType type = ColumnType::Unknown;
    int subType = 0;  //!< blob sub-type (1 text) or character set for text
    int scale = 0;    //!< negative number of decimals of a scaled integer
    int length = 0;   //!< bytes for text, buffer size otherwise
    bool nullable = true;

    bool isTextBlob() const { return type == ColumnType::Blob && subType == 1; }
    bool isNumeric() const;
};

enum class StatementType { Unknown, Select, SelectForUpdate, Insert, Update, Delete, ExecProcedure, Ddl, Other };

//! A prepared statement in SQL dialect 1, with named (":Name") or positional ("?") parameters.
//!
//! Text crosses the client as Windows-1252 bytes. A select is executed, then fetched row by row;
//! an "execute procedure" has its one output row ready right after execute.
class Statement
{
public:
    explicit Statement(Attachment &attachment);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    //! With parameter parsing off, ":" is passed through as it is (procedure bodies).
    void setParameterParsing(bool on) { m_parseParameters = on; }

    void prepare(Transaction &transaction, const QString &sql);
    void unprepare();
    bool isPrepared() const { return m_handle != 0; }
    const QString &sql() const { return m_sql; }
    StatementType type() const { return m_type; }

    // Parameters, set after prepare and kept until changed.
    int parameterCount() const;
    //! Distinct parameter names in order of first appearance (empty for "?").
    const QStringList &parameterNames() const { return m_paramNames; }
    const Column &parameter(int index) const;
    //! Sets every position of a named parameter; unknown names throw.
    void setParameter(const QString &name, const QVariant &value);
    //! Sets one position (0-based).
    void setParameter(int index, const QVariant &value);
    void setNull(int index);
    void clearParameters();

    //! Runs the statement. A select opens its cursor; rows come from fetch().
    void execute(Transaction &transaction);
    //! Moves to the next row; false when no row is left (the cursor is closed then).
    bool fetch();
    bool isCursorOpen() const { return m_cursorOpen; }
    void closeCursor();
    //! True when a current row can be read (after fetch() or an executed procedure).
    bool hasRow() const { return m_hasRow; }
    //! Rows changed by the last insert, update or delete.
    int rowsAffected() const;
    //! The plan the server chose for the prepared statement, as it writes it ("PLAN JOIN (…)",
    //! one line per plan of the statement and its subqueries); empty when it gives none.
    QString plan() const;

    // Columns of the current row.
    int columnCount() const { return int(m_columns.size()); }
    const Column &column(int index) const { return m_columns.at(size_t(index)); }
    //! Index of a column by alias, without regard to case; -1 when missing.
    int columnIndex(const QString &alias) const;
    bool isNull(int index) const;
    std::int32_t asInt(int index) const;
    std::int64_t asInt64(int index) const;
    double asDouble(int index) const;
    //! Text of the value; CHAR columns lose their trailing blanks; blobs are read whole.
    QString asString(int index) const;
    QDateTime asDateTime(int index) const;
    //! Raw bytes of a text column or the whole content of a blob.
    QByteArray asBytes(int index) const;
    //! For readers that decode rows in bulk: the Windows-1252 bytes of a CHAR or VARCHAR column
    //! as asString() decodes them (a CHAR without its trailing blanks), pointing into the row
    //! buffer, valid until the next fetch. False for a null or another type of column.
    bool textBytes(int index, QByteArrayView &bytes) const;
    //! For readers that decode rows in bulk: a TIMESTAMP, DATE or TIME value as its Julian day
    //! and milliseconds of that day, as the server gives it (a TIME lies on 30/12/1899). False
    //! for a null or another type of column.
    bool dateTimeParts(int index, std::int64_t &julianDay, int &msOfDay) const;
    //! Integers as int, scaled numbers and doubles as double, texts as QString,
    //! timestamps as QDateTime, text blobs as QString, binary blobs as QByteArray; null as invalid.
    QVariant value(int index) const;

    struct Private;

private:
    Attachment *m_attachment;
    Transaction *m_transaction = nullptr;
    unsigned int m_handle = 0;
    std::weak_ptr<void> m_attachmentLife; // expires when the attachment closes or goes away
    QString m_sql;
    StatementType m_type = StatementType::Unknown;
    bool m_parseParameters = true;
    bool m_cursorOpen = false;
    bool m_hasRow = false;
    QStringList m_paramNames;
    std::vector<int> m_paramNameOfPosition; // position -> index into m_paramNames, -1 for "?"
    std::vector<Column> m_columns;
    std::vector<Column> m_paramColumns;
    std::unique_ptr<Private> d;
};

} // namespace fb
