/*
 * Prepares and runs SQL on an attachment and converts parameters and rows between Firebird's
 * descriptors and Qt types. prepare() builds the descriptors and the row buffer, setParameter()
 * stores values, execute() binds them and may open a cursor, and fetch() brings one row at a time
 * into that buffer, where the as...() readers find it. Prepare, execute, fetch, blob reads and
 * frees go through internal::blocking(), so a cancel can end them with an error of its own. The
 * handle is used on the server while the attachment's life token holds and its link was not closed
 * by a cancel.
 */
#include "platform/firebird/statement.h"

#include "platform/firebird/attachment.h"
#include "platform/firebird/callwait.h"
#include "platform/firebird/infobuffer.h"
#include "platform/firebird/parameterparser.h"
#include "platform/firebird/status_p.h"
#include "platform/firebird/transaction.h"
#include "platform/text/cp1252.h"

#include <ibase.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace fb {
namespace {

constexpr int kJulianDayOfMjdZero = 2400001; // ISC dates count days from 17 November 1858
constexpr std::int64_t kJulianDayOfTimeDate = 2415019; // 30 December 1899, the day a TIME lies on

// The lowest bit of sqltype says that the value may be NULL, so it is masked off before comparing:
// 497 and 496 are both SQL_LONG.
int baseType(const XSQLVAR &v) { return v.sqltype & ~1; }

ColumnType columnTypeOf(const XSQLVAR &v)
{
    switch (baseType(v)) {
    case SQL_SHORT: return ColumnType::SmallInt;
    case SQL_LONG: return ColumnType::Integer;
    case SQL_INT64: return ColumnType::BigInt;
    case SQL_FLOAT: return ColumnType::Float;
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return ColumnType::Double;
    case SQL_TEXT: return ColumnType::Char;
    case SQL_VARYING: return ColumnType::VarChar;
    case SQL_TIMESTAMP: return ColumnType::Timestamp;
    case SQL_TYPE_DATE: return ColumnType::Date;
    case SQL_TYPE_TIME: return ColumnType::Time;
    case SQL_BLOB: return ColumnType::Blob;
    case SQL_BOOLEAN: return ColumnType::Boolean;
    default: return ColumnType::Unknown;
    }
}

QString nameOf(const char *text, short length) { return cp1252::decode(text, length).trimmed(); }

Column describe(const XSQLVAR &v)
{
    Column c;
    c.name = nameOf(v.sqlname, v.sqlname_length);
    c.alias = nameOf(v.aliasname, v.aliasname_length);
    // columnIndex() searches by alias, so a column without one must still be found by its name.
    if (c.alias.isEmpty())
        c.alias = c.name;
    c.relation = nameOf(v.relname, v.relname_length);
    c.owner = nameOf(v.ownname, v.ownname_length);
    c.type = columnTypeOf(v);
    c.subType = v.sqlsubtype;
    c.scale = v.sqlscale;
    c.length = v.sqllen;
    // Read here while the bit is still the server's answer: prepare() later sets it on every
    // output column.
    c.nullable = (v.sqltype & 1) != 0;
    return c;
}

XSQLDA *allocSqlda(int count)
{
    // An XSQLDA holds its first XSQLVAR inside itself, so at least one is allocated even for a
    // statement without columns. The memory comes from calloc and must go back through std::free,
    // as ~Private() and prepare() do.
    const int n = count < 1 ? 1 : count;
    auto *da = static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(n)));
    da->version = SQLDA_VERSION1;
    da->sqln = static_cast<ISC_SHORT>(n);
    return da;
}

qsizetype bufferSize(const XSQLVAR &v)
{
    // A VARYING value starts with a two-byte length that sqllen does not count: sqllen 10 needs 12
    // bytes.
    return baseType(v) == SQL_VARYING ? v.sqllen + 2 : v.sqllen;
}

QDateTime fromTimestamp(const ISC_TIMESTAMP &ts)
{
    const QDate date = QDate::fromJulianDay(qint64(ts.timestamp_date) + kJulianDayOfMjdZero);
    // Firebird counts time in tenths of a millisecond: 36000000 becomes 3600000 ms, which is
    // 01:00. Digits below the millisecond are dropped.
    const QTime time = QTime::fromMSecsSinceStartOfDay(int(ts.timestamp_time / 10));
    return QDateTime(date, time);
}

ISC_TIMESTAMP toTimestamp(const QDateTime &dt)
{
    ISC_TIMESTAMP ts;
    ts.timestamp_date = ISC_DATE(dt.date().toJulianDay() - kJulianDayOfMjdZero);
    ts.timestamp_time = ISC_TIME(dt.time().msecsSinceStartOfDay()) * 10;
    return ts;
}

double powerOfTen(int exponent)
{
    static const double table[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10,
                                   1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};
    if (exponent >= 0 && exponent <= 18)
        return table[exponent];
    return std::pow(10.0, exponent);
}

// Writes a scaled integer as decimal text without going through a double, so no digit is lost.
// With value -5 and scale -2 the digits "5" are padded to "005", the point goes in two places from
// the end to give "0.05", and the sign makes it "-0.05".
QString scaledText(std::int64_t value, int scale)
{
    if (scale >= 0)
        return QString::number(value);
    const bool negative = value < 0;
    QString digits = QString::number(negative ? -(value + 0) : value);
    if (negative && digits.startsWith(QLatin1Char('-')))
        digits.remove(0, 1);
    const int decimals = -scale;
    // One digit more than the decimals is needed, so that a zero stands before the point.
    while (digits.size() <= decimals)
        digits.prepend(QLatin1Char('0'));
    digits.insert(digits.size() - decimals, QLatin1Char('.'));
    return negative ? QLatin1Char('-') + digits : digits;
}

// Frees a statement on the server (`option`: DSQL_close or DSQL_drop), waited for as the other
// calls are. It throws nothing (its status is no error here: a cursor the transaction already
// closed, a statement dropped with it); a cancel that had to close the link is told by the next
// call, which the closed link refuses.
void freeOnServer(Attachment &attachment, unsigned int &handle, unsigned short option)
{
    internal::Status status;
    const auto outcome = internal::blocking(attachment, [&] { isc_dsql_free_statement(status, &handle, option); });
    if (outcome == internal::CallOutcome::CancelledConnectionClosed)
        attachment.setLinkClosedByCancel(false);
}

} // namespace

bool Column::isNumeric() const
{
    switch (type) {
    case ColumnType::SmallInt:
    case ColumnType::Integer:
    case ColumnType::BigInt:
    case ColumnType::Float:
    case ColumnType::Double:
        return true;
    default:
        return false;
    }
}

// The descriptors and the memory they point into. The sqldata and sqlind pointers of `out` lead
// into outBuffer and outNulls, so those two must keep their size and place while the statement is
// prepared. The `in...` vectors run in parallel, with one entry for each parameter position.
struct Statement::Private
{
    XSQLDA *out = nullptr;
    QByteArray outBuffer;
    std::vector<short> outNulls;
    XSQLDA *in = nullptr;
    std::vector<QByteArray> inBuffers;
    std::vector<short> inNulls;
    std::vector<QVariant> inValues;
    std::vector<bool> inSet;
    std::vector<short> inOriginalTypes;
    std::vector<short> inOriginalLengths;
    std::vector<short> inOriginalScales;

    // Rows fetched ahead on the worker thread while the caller waits (see fetch()): each row is
    // the output buffer followed by the null flags, in order; then how the cursor ended.
    QByteArray ahead;
    qsizetype aheadNext = 0;
    int aheadBatch = 1;
    bool aheadEnd = false;
    bool aheadMode = false;
    std::optional<Error> aheadError;

    // With an outBuffer of 24 bytes and two columns a stored row takes 24 + 2 * 2 = 28 bytes.
    qsizetype rowBytes() const { return outBuffer.size() + qsizetype(outNulls.size() * sizeof(short)); }
    bool fetchAhead(Statement &st, unsigned short dialect);
    // Brings the read-ahead back to its start, so the next cursor begins again with a batch of one
    // row and chooses its fetch mode anew.
    void clearAhead()
    {
        ahead.clear();
        aheadNext = 0;
        aheadBatch = 1;
        aheadEnd = false;
        aheadMode = false;
        aheadError.reset();
    }

    ~Private()
    {
        std::free(out);
        std::free(in);
    }
};

Statement::Statement(Attachment &attachment) : m_attachment(&attachment), d(new Private) {}

Statement::~Statement()
{
    try {
        // An exception leaving a destructor would end the program, so a failure to release is
        // dropped here.
        unprepare();
    } catch (const Error &) {
    }
}

void Statement::unprepare()
{
    // An open cursor is closed first, waited for as a close is: dropping the statement would wait
    // for the rows still on their way all the same, with nothing to stop it.
    closeCursor();
    if (m_handle != 0) {
        // After the attachment closed, the client has dropped the statement already; on a link a
        // cancel closed nothing more is sent (the handle goes with the attachment).
        if (!m_attachmentLife.expired() && !m_attachment->linkClosedByCancel())
            freeOnServer(*m_attachment, m_handle, DSQL_drop);
        // Cleared even when nothing was sent, so that a later call does not use a handle the
        // client no longer knows.
        m_handle = 0;
    }
    m_columns.clear();
    m_paramColumns.clear();
    m_paramNames.clear();
    m_paramNameOfPosition.clear();
    // Replacing the whole block frees both descriptors and forgets parameter values, buffers and
    // rows read ahead; prepare() counts on starting from this empty state.
    d.reset(new Private);
}

void Statement::prepare(Transaction &transaction, const QString &sql)
{
    // A statement object can be prepared again: the earlier cursor, handle, columns and parameters
    // go first, even when the new prepare then fails.
    unprepare();
    if (!m_attachment->isOpen())
        throw Error(QStringLiteral("La base de datos no está conectada"));
    if (m_attachment->linkClosedByCancel())
        throw internal::cancelError(internal::refusedOutcome(*m_attachment));
    m_sql = sql;
    QString text = sql;
    if (m_parseParameters) {
        ParsedStatement parsed = parseParameters(sql);
        text = parsed.sql;
        m_paramNames = parsed.names;
        m_paramNameOfPosition = parsed.nameOfMarker;
    }
    // The text goes to the server as Windows-1252 bytes, the encoding in which names and values
    // are read back too.
    const QByteArray bytes = cp1252::encode(text);
    const unsigned short dialect = static_cast<unsigned short>(m_attachment->dialect());

    internal::Status status;
    isc_dsql_allocate_statement(status, m_attachment->handlePtr(), &m_handle);
    status.check();
    // Taken once the handle exists. When this token has expired the attachment is closed, and
    // execute(), closeCursor() and unprepare() then leave the handle alone.
    m_attachmentLife = m_attachment->life();

    // One slot is enough to ask with: the client reports the real column count in sqld, and a
    // second describe fills a larger descriptor when that count does not fit.
    d->out = allocSqlda(1);
    const auto outcome = internal::blocking(*m_attachment, [&] {
        isc_dsql_prepare(status, transaction.handlePtr(), &m_handle, 0, bytes.constData(), dialect, d->out);
    });
    // The outcome is looked at before the status, since a cancelled call is reported by the
    // cancel's error and not by what the client left in the status. unprepare() drops the
    // half-made statement first.
    if (outcome != internal::CallOutcome::Ran) {
        unprepare();
        throw internal::cancelError(outcome);
    }
    if (status.failed()) {
        const Error error = status.toError();
        unprepare();
        throw error;
    }
    if (d->out->sqld > d->out->sqln) {
        const int n = d->out->sqld;
        std::free(d->out);
        d->out = allocSqlda(n);
        isc_dsql_describe(status, &m_handle, dialect, d->out);
        status.check();
    }

    // Statement type.
    static const char typeItem[] = {isc_info_sql_stmt_type};
    char answer[16] = {};
    isc_dsql_sql_info(status, &m_handle, sizeof typeItem, typeItem, sizeof answer, answer);
    status.check();
    // Stays Other for types the switch does not name; execute() opens no cursor for those.
    m_type = StatementType::Other;
    info::forEachItem(QByteArrayView(answer, sizeof answer), [this](char tag, QByteArrayView value) {
        if (tag != isc_info_sql_stmt_type)
            return;
        switch (info::integer(value)) {
        case isc_info_sql_stmt_select: m_type = StatementType::Select; break;
        case isc_info_sql_stmt_select_for_upd: m_type = StatementType::SelectForUpdate; break;
        case isc_info_sql_stmt_insert: m_type = StatementType::Insert; break;
        case isc_info_sql_stmt_update: m_type = StatementType::Update; break;
        case isc_info_sql_stmt_delete: m_type = StatementType::Delete; break;
        case isc_info_sql_stmt_exec_procedure: m_type = StatementType::ExecProcedure; break;
        case isc_info_sql_stmt_ddl: m_type = StatementType::Ddl; break;
        default: break;
        }
    });

    // Output buffers: one block, each value aligned to 8 bytes.
    const int columns = d->out->sqld;
    m_columns.reserve(size_t(columns));
    qsizetype total = 0;
    std::vector<qsizetype> offsets(static_cast<size_t>(columns));
    for (int i = 0; i < columns; ++i) {
        XSQLVAR &v = d->out->sqlvar[i];
        m_columns.push_back(describe(v));
        offsets[size_t(i)] = total;
        // Rounds up to the next multiple of 8: 12 bytes take 16, while 8 stay 8. The next column's
        // offset is therefore aligned as well.
        total += (bufferSize(v) + 7) & ~qsizetype(7);
    }
    // The extra 8 bytes keep the buffer from being empty when the statement returns no columns.
    d->outBuffer = QByteArray(total + 8, '\0');
    d->outNulls.assign(size_t(columns), 0);
    for (int i = 0; i < columns; ++i) {
        XSQLVAR &v = d->out->sqlvar[i];
        // The pointers are set in a second pass because the block can be allocated only when the
        // total size is known.
        v.sqldata = d->outBuffer.data() + offsets[size_t(i)];
        v.sqlind = &d->outNulls[size_t(i)];
        // With the NULL bit set on every column the client reports NULL through sqlind, which is
        // what isNull() reads, also for columns described as not nullable.
        v.sqltype = short(baseType(v) | 1);
    }

    // Input parameters.
    d->in = allocSqlda(1);
    isc_dsql_describe_bind(status, &m_handle, dialect, d->in);
    status.check();
    if (d->in->sqld > d->in->sqln) {
        const int n = d->in->sqld;
        std::free(d->in);
        d->in = allocSqlda(n);
        isc_dsql_describe_bind(status, &m_handle, dialect, d->in);
        status.check();
    }
    const int params = d->in->sqld;
    // Without parameter parsing there is no map from names, so the positions get -1 and are set by
    // index.
    if (!m_parseParameters || m_paramNameOfPosition.size() != size_t(params))
        m_paramNameOfPosition.assign(size_t(params), -1);
    d->inBuffers.assign(size_t(params), QByteArray());
    d->inNulls.assign(size_t(params), -1);
    d->inValues.assign(size_t(params), QVariant());
    d->inSet.assign(size_t(params), false);
    d->inOriginalTypes.resize(size_t(params));
    d->inOriginalLengths.resize(size_t(params));
    d->inOriginalScales.resize(size_t(params));
    for (int i = 0; i < params; ++i) {
        XSQLVAR &v = d->in->sqlvar[i];
        m_paramColumns.push_back(describe(v));
        // bindInput() overwrites type, length and scale to suit the value at hand. These copies
        // let the next execute start again from what the server described, for instance when a
        // number is followed by NULL.
        d->inOriginalTypes[size_t(i)] = short(baseType(v));
        d->inOriginalLengths[size_t(i)] = v.sqllen;
        d->inOriginalScales[size_t(i)] = v.sqlscale;
    }
    // Borrowed, not owned: asBytes() reads blobs through this transaction, so it must outlive
    // those reads. execute() replaces it with its own.
    m_transaction = &transaction;
}

int Statement::parameterCount() const
{
    return int(m_paramColumns.size());
}

const Column &Statement::parameter(int index) const
{
    return m_paramColumns.at(size_t(index));
}

void Statement::setParameter(const QString &name, const QVariant &value)
{
    // Names are compared without case, as parseParameters() does when it folds repeated names into
    // one.
    const qsizetype nameIndex = [&] {
        for (qsizetype k = 0; k < m_paramNames.size(); ++k) {
            if (m_paramNames[k].compare(name, Qt::CaseInsensitive) == 0)
                return k;
        }
        return qsizetype(-1);
    }();
    if (nameIndex < 0)
        throw Error(QStringLiteral("Parámetro desconocido: %1").arg(name));
    // One name may stand at several markers: in "A = :X OR B = :X" both positions map to index 0
    // and both get the value.
    for (size_t pos = 0; pos < m_paramNameOfPosition.size(); ++pos) {
        if (m_paramNameOfPosition[pos] == nameIndex)
            setParameter(int(pos), value);
    }
}

void Statement::setParameter(int index, const QVariant &value)
{
    if (index < 0 || index >= parameterCount())
        throw Error(QStringLiteral("Parámetro fuera de rango: %1").arg(index));
    // The value is just stored. Conversion waits for execute(), because a blob parameter needs the
    // transaction in which to write its contents.
    d->inValues[size_t(index)] = value;
    d->inSet[size_t(index)] = true;
}

void Statement::setNull(int index)
{
    setParameter(index, QVariant());
}

void Statement::clearParameters()
{
    for (size_t i = 0; i < d->inValues.size(); ++i) {
        // An invalid QVariant is bound as NULL, so a parameter left unset after this goes to the
        // server as NULL.
        d->inValues[i] = QVariant();
        d->inSet[i] = false;
    }
}

namespace {

// Writes a text or binary value into a new blob and returns its id.
ISC_QUAD writeBlob(Attachment &attachment, Transaction &transaction, const QByteArray &bytes)
{
    internal::Status status;
    isc_blob_handle blob = 0;
    ISC_QUAD id{};
    isc_create_blob2(status, attachment.handlePtr(), transaction.handlePtr(), &blob, &id, 0, nullptr);
    status.check();
    constexpr qsizetype kSegment = 32 * 1024;
    // A segment's length is an unsigned short, so the value is cut into pieces of 32768 bytes:
    // 70000 bytes go as 32768, 32768 and 4464. Empty input skips the loop and leaves an empty
    // blob.
    for (qsizetype at = 0; at < bytes.size(); at += kSegment) {
        const qsizetype len = qMin(kSegment, bytes.size() - at);
        isc_put_segment(status, &blob, static_cast<unsigned short>(len), bytes.constData() + at);
        if (status.failed()) {
            // The cancel gets a status of its own, so that the failed write is still in `status`
            // for check() to throw.
            internal::Status ignore;
            isc_cancel_blob(ignore, &blob);
            status.check();
        }
    }
    isc_close_blob(status, &blob);
    status.check();
    return id;
}

} // namespace

// Puts every parameter value into the input descriptor. Values go in the form that matches
// them (text as text, whole numbers as 64-bit integers, timestamps as timestamps) and the
// engine converts them to the parameter's own type, as it would for a literal.
static void bindInput(Attachment &attachment, Transaction &transaction, XSQLDA *in,
                      Statement::Private &p)
{
    for (int i = 0; i < in->sqld; ++i) {
        XSQLVAR &v = in->sqlvar[i];
        const size_t k = size_t(i);
        const QVariant &value = p.inValues[k];
        const short originalType = p.inOriginalTypes[k];
        QByteArray &buf = p.inBuffers[k];
        // The descriptor still holds what the last execute put there, so it is first set back to
        // the parameter's own type.
        v.sqltype = short(originalType | 1);
        v.sqllen = p.inOriginalLengths[k];
        v.sqlscale = p.inOriginalScales[k];
        v.sqlind = &p.inNulls[k];
        if (value.isNull() || !value.isValid()) {
            p.inNulls[k] = -1;
            // The NULL flag decides, but sqldata still points to zeroed memory large enough for
            // the described type.
            buf = QByteArray(qMax<qsizetype>(bufferSize(v), 8), '\0');
            v.sqldata = buf.data();
            continue;
        }
        p.inNulls[k] = 0;
        const int typeId = value.typeId();
        if (originalType == SQL_BLOB) {
            const QByteArray bytes = typeId == QMetaType::QByteArray ? value.toByteArray()
                                                                     : cp1252::encode(value.toString());
            // The descriptor carries the blob's eight-byte id, not its contents, which are written
            // to the server here, before the statement runs.
            const ISC_QUAD id = writeBlob(attachment, transaction, bytes);
            buf = QByteArray(reinterpret_cast<const char *>(&id), sizeof id);
            v.sqldata = buf.data();
            continue;
        }
        switch (typeId) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULongLong: {
            const ISC_INT64 n = value.toLongLong();
            buf = QByteArray(reinterpret_cast<const char *>(&n), sizeof n);
            // The type sent is that of the value, with scale 0: a 5 for a NUMERIC(9,2) parameter
            // goes as a plain 5, and the engine turns it into 5.00.
            v.sqltype = SQL_INT64 | 1;
            v.sqllen = sizeof n;
            v.sqlscale = 0;
            break;
        }
        case QMetaType::Double:
        case QMetaType::Float: {
            const double x = value.toDouble();
            buf = QByteArray(reinterpret_cast<const char *>(&x), sizeof x);
            v.sqltype = SQL_DOUBLE | 1;
            v.sqllen = sizeof x;
            v.sqlscale = 0;
            break;
        }
        case QMetaType::QDateTime:
        case QMetaType::QDate: {
            // A date without a time travels as a timestamp at midnight.
            const QDateTime dt = typeId == QMetaType::QDate ? value.toDate().startOfDay() : value.toDateTime();
            const ISC_TIMESTAMP ts = toTimestamp(dt);
            buf = QByteArray(reinterpret_cast<const char *>(&ts), sizeof ts);
            v.sqltype = SQL_TIMESTAMP | 1;
            v.sqllen = sizeof ts;
            v.sqlscale = 0;
            break;
        }
        case QMetaType::QTime: {
            const ISC_TIME t = ISC_TIME(value.toTime().msecsSinceStartOfDay()) * 10;
            buf = QByteArray(reinterpret_cast<const char *>(&t), sizeof t);
            v.sqltype = SQL_TYPE_TIME | 1;
            v.sqllen = sizeof t;
            v.sqlscale = 0;
            break;
        }
        default: {
            buf = typeId == QMetaType::QByteArray ? value.toByteArray() : cp1252::encode(value.toString());
            // sqllen is a signed 16-bit number; the limit keeps the cast below from wrapping to a
            // negative length.
            if (buf.size() > 32765)
                throw Error(QStringLiteral("Texto de parámetro demasiado largo"));
            v.sqltype = SQL_TEXT | 1;
            // Set before the padding below, so an empty text is sent with length 0 although its
            // buffer holds one byte.
            v.sqllen = short(buf.size());
            v.sqlscale = 0;
            if (buf.isEmpty())
                buf = QByteArray(1, '\0'); // a valid pointer for an empty text
            break;
        }
        }
        // Taken after the switch, since each case gives buf new memory.
        v.sqldata = buf.data();
    }
}

void Statement::execute(Transaction &transaction)
{
    if (!isPrepared() || m_attachmentLife.expired())
        throw Error(QStringLiteral("La sentencia no está preparada"));
    // A cursor still open from the last run is closed before the statement runs again, and its
    // rows read ahead are dropped with it.
    if (m_cursorOpen)
        closeCursor();
    m_hasRow = false;
    m_transaction = &transaction;
    bindInput(*m_attachment, transaction, d->in, *d);
    const unsigned short dialect = static_cast<unsigned short>(m_attachment->dialect());
    internal::Status status;
    // Without parameters the client gets a null descriptor instead of an empty one.
    XSQLDA *in = d->in->sqld > 0 ? d->in : nullptr;
    // A procedure with output columns gives back its single row with the call itself, straight
    // into d->out, and has no cursor to fetch from.
    const bool procedureRow = m_type == StatementType::ExecProcedure && d->out->sqld > 0;
    const auto outcome = internal::blocking(*m_attachment, [&] {
        if (procedureRow)
            isc_dsql_execute2(status, transaction.handlePtr(), &m_handle, dialect, in, d->out);
        else
            isc_dsql_execute(status, transaction.handlePtr(), &m_handle, dialect, in);
    });
    if (outcome != internal::CallOutcome::Ran) {
        // The cancel may come too late to stop the execute. When that succeeded, the statement is
        // closed again before the cancel is reported.
        if (!status.failed() && !procedureRow) {
            m_cursorOpen = true; // opened all the same: closed again, the cancel stands
            closeCursor();
        }
        throw internal::cancelError(outcome);
    }
    status.check();
    if (procedureRow) {
        // The row can be read at once. A later fetch() finds no open cursor and returns false,
        // which also ends this row.
        m_hasRow = true;
        return;
    }
    if ((m_type == StatementType::Select || m_type == StatementType::SelectForUpdate) && d->out->sqld > 0)
        m_cursorOpen = true;
}

// Handing every row over to the worker thread would cost more than the fetch itself: the worker
// fetches a batch (1, 2, 4 … 256 rows, so a caller that reads one row makes the server read no
// more than that) and the rows are taken from the batch one by one. Rows that came before an
// error are given first, then the error. Cursors that lock their rows fetch one at a time.
bool Statement::Private::fetchAhead(Statement &st, unsigned short dialect)
{
    Private &p = *this;
    p.aheadMode = true;
    const qsizetype size = p.rowBytes();
    const qsizetype bufferBytes = p.outBuffer.size();
    // The server is asked again once the batch is used up, unless the batch ended with the last
    // row or an error; those are reported below first.
    if (p.aheadNext >= p.ahead.size() && !p.aheadEnd && !p.aheadError) {
        p.ahead.resize(0);
        p.aheadNext = 0;
        const int batch = p.aheadBatch;
        // A caller that reads three rows causes batches of 1 and 2, and a fourth read asks for 4.
        // The doubling stops at 256.
        p.aheadBatch = qMin(p.aheadBatch * 2, 256);
        const auto outcome = internal::blocking(*st.m_attachment, [&] {
            for (int i = 0; i < batch; ++i) {
                internal::Status status;
                const ISC_STATUS rc = isc_dsql_fetch(status, &st.m_handle, dialect, p.out);
                // The client returns 100 when the cursor has no more rows. It is tested before
                // failed(), so the end is not taken for an error.
                if (rc == 100) {
                    p.aheadEnd = true;
                    return;
                }
                if (status.failed()) {
                    p.aheadError = status.toError();
                    return;
                }
                // Each fetch overwrites the same output buffer, so the row is copied away before
                // the next turn. The order, values and then NULL flags, must match the copying
                // back below.
                p.ahead.append(p.outBuffer.constData(), bufferBytes);
                p.ahead.append(reinterpret_cast<const char *>(p.outNulls.data()), size - bufferBytes);
                internal::callProgressed();
            }
        });
        if (outcome != internal::CallOutcome::Ran) {
            // Rows already fetched in this batch are dropped with the cursor: after a cancel the
            // caller gets the error and not a part of the rows.
            st.closeCursor();
            throw internal::cancelError(outcome);
        }
    }
    if (p.aheadNext < p.ahead.size()) {
        // The row goes back to where the descriptor points, so the readers need not know whether
        // it was read ahead. With rows of 28 bytes aheadNext runs 0, 28, 56, and a batch is used
        // up when it reaches the size of `ahead`.
        const char *row = p.ahead.constData() + p.aheadNext;
        std::memcpy(p.outBuffer.data(), row, size_t(bufferBytes));
        std::memcpy(p.outNulls.data(), row + bufferBytes, size_t(size - bufferBytes));
        p.aheadNext += size;
        st.m_hasRow = true;
        return true;
    }
    st.m_hasRow = false;
    if (p.aheadError) {
        // Copied before closeCursor(), whose clearAhead() resets aheadError.
        const Error error = *p.aheadError;
        st.closeCursor();
        throw error;
    }
    st.closeCursor();
    return false;
}

bool Statement::fetch()
{
    // Covers statements that open no cursor and also calls made after the last row, which closed
    // it.
    if (!m_cursorOpen) {
        m_hasRow = false;
        return false;
    }
    const unsigned short dialect = static_cast<unsigned short>(m_attachment->dialect());
    // A cursor that started fetching ahead goes on so (also in a call made from inside a wait):
    // its rows are taken in order.
    if (m_type == StatementType::Select && (d->aheadMode || internal::callsAreWaited()))
        return d->fetchAhead(*this, dialect);
    internal::Status status;
    ISC_STATUS rc = 0;
    const auto outcome = internal::blocking(*m_attachment, [&] { rc = isc_dsql_fetch(status, &m_handle, dialect, d->out); });
    if (outcome != internal::CallOutcome::Ran) {
        // A cancelled fetch ends the cursor, so a later fetch() returns false instead of asking
        // the server again.
        closeCursor();
        throw internal::cancelError(outcome);
    }
    // Reaching the end closes the cursor at once; the caller need not close it before the next
    // execute.
    if (rc == 100) {
        closeCursor();
        return false;
    }
    if (status.failed()) {
        m_hasRow = false;
        const Error error = status.toError();
        closeCursor();
        throw error;
    }
    m_hasRow = true;
    return true;
}

void Statement::closeCursor()
{
    // Done even when no cursor is open, so that neither rows nor an error read ahead can show up
    // in the next cursor.
    d->clearAhead();
    // Worked out before the flag is cleared. With the attachment gone or its link closed by a
    // cancel, the cursor is closed on this side alone.
    const bool open = m_cursorOpen && m_handle != 0 && !m_attachmentLife.expired() && !m_attachment->linkClosedByCancel();
    // Closed on this side before the call: a close asked again while this one is waited for
    // (the window's events go on) sends nothing.
    m_cursorOpen = false;
    m_hasRow = false;
    if (!open)
        return;
    // The client first takes in the rows the server was still sending ahead: a silent server
    // holds the close as it holds a fetch, and it is waited for (the panel, "Cancelar") the same
    // way. A close ends nothing the user asked for, so it throws nothing.
    freeOnServer(*m_attachment, m_handle, DSQL_close);
}

int Statement::rowsAffected() const
{
    if (!isPrepared())
        return 0;
    static const char item[] = {isc_info_sql_records};
    char answer[64] = {};
    internal::Status status;
    // The client takes the handle's address as non-const, which this const method cannot give for
    // its member.
    unsigned int handle = m_handle;
    isc_dsql_sql_info(status, &handle, sizeof item, item, sizeof answer, answer);
    if (status.failed())
        return 0;
    // The counts come as items inside the answer's one records item; every length is checked
    // against what is left of the answer before it is read.
    int count = 0;
    info::forEachItem(QByteArrayView(answer, sizeof answer), [&](char tag, QByteArrayView records) {
        if (tag != isc_info_sql_records)
            return;
        info::forEachItem(records, [&](char kind, QByteArrayView value) {
            // The answer may carry counts of other kinds, so the one that matches the statement's
            // type is taken. A procedure may change rows in several ways and gets the sum: 2
            // inserted, 3 updated and 1 deleted give 6. For a select the result stays 0.
            if ((kind == isc_info_req_insert_count && m_type == StatementType::Insert)
                || (kind == isc_info_req_update_count && m_type == StatementType::Update)
                || (kind == isc_info_req_delete_count && m_type == StatementType::Delete)
                || (m_type == StatementType::ExecProcedure
                    && (kind == isc_info_req_insert_count || kind == isc_info_req_update_count
                        || kind == isc_info_req_delete_count)))
                count += int(info::integer(value));
        });
    });
    return count;
}

QString Statement::plan() const
{
    if (!isPrepared())
        return QString();
    static const char item[] = {isc_info_sql_get_plan};
    internal::Status status;
    unsigned int handle = m_handle;
    // A plan of many joins runs to a few kilobytes; the call takes at most 32767 bytes of answer.
    QByteArray answer(32767, '\0');
    isc_dsql_sql_info(status, &handle, sizeof item, item, short(answer.size()), answer.data());
    if (status.failed() || answer.at(0) != isc_info_sql_get_plan)
        return QString();
    // The answer is the tag, two bytes of length and then the text, so the text starts at byte 3.
    // A length that runs past the buffer gives an empty plan.
    const int length = int(isc_vax_integer(answer.constData() + 1, 2));
    if (length <= 0 || 3 + length > answer.size())
        return QString();
    return QString::fromLatin1(answer.constData() + 3, length).trimmed();
}

int Statement::columnIndex(const QString &alias) const
{
    for (size_t i = 0; i < m_columns.size(); ++i) {
        // The first match wins when two columns share an alias; -1 means none has it.
        if (m_columns[i].alias.compare(alias, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

bool Statement::isNull(int index) const
{
    // at() throws std::out_of_range for a bad index. The readers below call isNull() first, so
    // this also guards their unchecked sqlvar[index].
    return d->outNulls.at(size_t(index)) != 0;
}

std::int64_t Statement::asInt64(int index) const
{
    if (isNull(index))
        return 0;
    const XSQLVAR &v = d->out->sqlvar[index];
    const char *data = v.sqldata;
    switch (baseType(v)) {
    case SQL_SHORT: {
        ISC_SHORT n;
        std::memcpy(&n, data, sizeof n);
        // A NUMERIC is stored as an integer with a negative scale: 12.50 is 1250 with scale -2, so
        // 1250 / 100 = 12.5, which llround takes to 13. Halves go away from zero, so -12.50 gives
        // -13.
        return v.sqlscale < 0 ? std::llround(n / powerOfTen(-v.sqlscale)) : n;
    }
    case SQL_LONG: {
        ISC_LONG n;
        std::memcpy(&n, data, sizeof n);
        return v.sqlscale < 0 ? std::llround(n / powerOfTen(-v.sqlscale)) : n;
    }
    case SQL_INT64: {
        ISC_INT64 n;
        std::memcpy(&n, data, sizeof n);
        return v.sqlscale < 0 ? std::llround(double(n) / powerOfTen(-v.sqlscale)) : n;
    }
    case SQL_BOOLEAN:
        return *data ? 1 : 0;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return std::llround(asDouble(index));
    default:
        // Text is parsed as a number; text that is none gives 0.
        return asString(index).trimmed().toLongLong();
    }
}

std::int32_t Statement::asInt(int index) const
{
    return static_cast<std::int32_t>(asInt64(index));
}

double Statement::asDouble(int index) const
{
    if (isNull(index))
        return 0.0;
    const XSQLVAR &v = d->out->sqlvar[index];
    const char *data = v.sqldata;
    switch (baseType(v)) {
    case SQL_DOUBLE:
    case SQL_D_FLOAT: {
        double x;
        std::memcpy(&x, data, sizeof x);
        return x;
    }
    case SQL_FLOAT: {
        float x;
        std::memcpy(&x, data, sizeof x);
        return x;
    }
    case SQL_SHORT: {
        ISC_SHORT n;
        std::memcpy(&n, data, sizeof n);
        // 1250 with scale -2 gives 12.5. A scale of 0 skips the division.
        return v.sqlscale < 0 ? n / powerOfTen(-v.sqlscale) : double(n);
    }
    case SQL_LONG: {
        ISC_LONG n;
        std::memcpy(&n, data, sizeof n);
        return v.sqlscale < 0 ? n / powerOfTen(-v.sqlscale) : double(n);
    }
    case SQL_INT64: {
        ISC_INT64 n;
        std::memcpy(&n, data, sizeof n);
        return v.sqlscale < 0 ? double(n) / powerOfTen(-v.sqlscale) : double(n);
    }
    case SQL_BOOLEAN:
        return *data ? 1.0 : 0.0;
    default:
        return asString(index).trimmed().toDouble();
    }
}

QDateTime Statement::asDateTime(int index) const
{
    if (isNull(index))
        return {};
    const XSQLVAR &v = d->out->sqlvar[index];
    switch (baseType(v)) {
    case SQL_TIMESTAMP: {
        ISC_TIMESTAMP ts;
        std::memcpy(&ts, v.sqldata, sizeof ts);
        return fromTimestamp(ts);
    }
    case SQL_TYPE_DATE: {
        ISC_DATE date;
        std::memcpy(&date, v.sqldata, sizeof date);
        return QDate::fromJulianDay(qint64(date) + kJulianDayOfMjdZero).startOfDay();
    }
    case SQL_TYPE_TIME: {
        ISC_TIME t;
        std::memcpy(&t, v.sqldata, sizeof t);
        // A TIME has no day, so it is put on 30 December 1899, the day dateTimeParts() gives as
        // well.
        return QDateTime(QDate(1899, 12, 30), QTime::fromMSecsSinceStartOfDay(int(t / 10)));
    }
    default:
        return QDateTime::fromString(asString(index).trimmed(), Qt::ISODate);
    }
}

QByteArray Statement::asBytes(int index) const
{
    if (isNull(index))
        return {};
    const XSQLVAR &v = d->out->sqlvar[index];
    switch (baseType(v)) {
    case SQL_TEXT:
        // A CHAR comes back at its full length with the padding blanks, unlike in textBytes(),
        // which cuts them.
        return QByteArray(v.sqldata, v.sqllen);
    case SQL_VARYING: {
        unsigned short len;
        std::memcpy(&len, v.sqldata, sizeof len);
        return QByteArray(v.sqldata + 2, len);
    }
    case SQL_BLOB: {
        // The row holds just the blob's id, and opening the blob needs a transaction.
        if (!m_transaction)
            return {};
        ISC_QUAD id;
        std::memcpy(&id, v.sqldata, sizeof id);
        internal::Status status;
        QByteArray out;
        // a layout or a logo of some size: read as a fetch is waited for (the panel, "Cancelar")
        const auto outcome = internal::blocking(*m_attachment, [&] {
            isc_blob_handle blob = 0;
            isc_open_blob2(status, m_attachment->handlePtr(), m_transaction->handlePtr(), &blob, &id, 0, nullptr);
            if (status.failed())
                return;
            char segment[32 * 1024];
            for (;;) {
                unsigned short got = 0;
                // isc_segment means that the segment is longer than the buffer: the part that came
                // is kept and the next call brings more. Any other code but 0 and the end mark is
                // an error.
                const ISC_STATUS rc = isc_get_segment(status, &blob, &got, sizeof segment, segment);
                if (rc == isc_segstr_eof) {
                    // The end of the blob is reported through the status like a failure; left
                    // there, the check after the call would throw for a blob read in full.
                    status.clear();
                    break;
                }
                if (rc != 0 && rc != isc_segment) {
                    // Closing with a separate status keeps the read error for the caller's check.
                    internal::Status ignore;
                    isc_close_blob(ignore, &blob);
                    return;
                }
                status.clear();
                out.append(segment, got);
                internal::callProgressed();
            }
            internal::Status closeStatus;
            isc_close_blob(closeStatus, &blob);
        });
        if (outcome != internal::CallOutcome::Ran)
            throw internal::cancelError(outcome);
        // Checked on the calling thread after the wait, so a failed open or read throws here and
        // no partial contents are returned.
        status.check();
        return out;
    }
    default:
        return cp1252::encode(asString(index));
    }
}

// Gives the bytes of a text column without copying them. The view points into the row buffer, so
// it must be used before the next fetch overwrites the row or unprepare() frees it. NULL and
// columns that are not text return false and leave `bytes` as it was.
bool Statement::textBytes(int index, QByteArrayView &bytes) const
{
    if (isNull(index))
        return false;
    const XSQLVAR &v = d->out->sqlvar[index];
    switch (baseType(v)) {
    case SQL_TEXT: {
        qsizetype len = v.sqllen;
        // CHAR values are padded with blanks to their length: "AB" in a CHAR(5) gives 2 bytes. A
        // VARCHAR keeps its trailing blanks, as they are part of the value.
        while (len > 0 && v.sqldata[len - 1] == ' ')
            --len;
        bytes = QByteArrayView(v.sqldata, len);
        return true;
    }
    case SQL_VARYING: {
        unsigned short len;
        std::memcpy(&len, v.sqldata, sizeof len);
        bytes = QByteArrayView(v.sqldata + 2, len);
        return true;
    }
    default:
        return false;
    }
}

// Gives the numbers behind asDateTime() without building a QDateTime. A time of 432000000 units
// becomes 43200000 ms, which is noon. For NULL or another column type it returns false and leaves
// both outputs untouched.
bool Statement::dateTimeParts(int index, std::int64_t &julianDay, int &msOfDay) const
{
    if (isNull(index))
        return false;
    const XSQLVAR &v = d->out->sqlvar[index];
    switch (baseType(v)) {
    case SQL_TIMESTAMP: {
        ISC_TIMESTAMP ts;
        std::memcpy(&ts, v.sqldata, sizeof ts);
        julianDay = std::int64_t(ts.timestamp_date) + kJulianDayOfMjdZero;
        msOfDay = int(ts.timestamp_time / 10);
        return true;
    }
    case SQL_TYPE_DATE: {
        ISC_DATE date;
        std::memcpy(&date, v.sqldata, sizeof date);
        julianDay = std::int64_t(date) + kJulianDayOfMjdZero;
        msOfDay = 0;
        return true;
    }
    case SQL_TYPE_TIME: {
        ISC_TIME t;
        std::memcpy(&t, v.sqldata, sizeof t);
        julianDay = kJulianDayOfTimeDate;
        msOfDay = int(t / 10);
        return true;
    }
    default:
        return false;
    }
}

QString Statement::asString(int index) const
{
    if (isNull(index))
        return {};
    const XSQLVAR &v = d->out->sqlvar[index];
    switch (baseType(v)) {
    case SQL_TEXT:
    case SQL_VARYING: {
        QByteArrayView bytes;
        // The result can be ignored: NULL and the column type were ruled out above.
        textBytes(index, bytes);
        return cp1252::decode(bytes.data(), bytes.size());
    }
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64: {
        if (v.sqlscale >= 0)
            return QString::number(asInt64(index));
        // The stored integer is read directly and not through asDouble(), since a large NUMERIC
        // has more digits than a double keeps.
        ISC_INT64 n = 0;
        if (baseType(v) == SQL_SHORT) {
            ISC_SHORT s;
            std::memcpy(&s, v.sqldata, sizeof s);
            n = s;
        } else if (baseType(v) == SQL_LONG) {
            ISC_LONG l;
            std::memcpy(&l, v.sqldata, sizeof l);
            n = l;
        } else {
            std::memcpy(&n, v.sqldata, sizeof n);
        }
        return scaledText(n, v.sqlscale);
    }
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        // The shortest text that reads back as the same double, so 0.1 does not show a tail of
        // digits.
        return QString::number(asDouble(index), 'g', QLocale::FloatingPointShortest);
    case SQL_TIMESTAMP:
        return asDateTime(index).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case SQL_TYPE_DATE:
        return asDateTime(index).date().toString(Qt::ISODate);
    case SQL_TYPE_TIME:
        return asDateTime(index).time().toString(QStringLiteral("HH:mm:ss"));
    case SQL_BOOLEAN:
        return *v.sqldata ? QStringLiteral("true") : QStringLiteral("false");
    case SQL_BLOB:
        // The blob is decoded as Windows-1252 text whatever its subtype; value() is the one that
        // looks at the subtype.
        return cp1252::decode(asBytes(index));
    default:
        return {};
    }
}

QVariant Statement::value(int index) const
{
    if (isNull(index))
        return {};
    const XSQLVAR &v = d->out->sqlvar[index];
    switch (baseType(v)) {
    case SQL_SHORT:
    case SQL_LONG:
        // A scaled column becomes a double so that its decimals survive; asInt() is wide enough
        // for the other values of these two types.
        return v.sqlscale < 0 ? QVariant(asDouble(index)) : QVariant(asInt(index));
    case SQL_INT64:
        return v.sqlscale < 0 ? QVariant(asDouble(index)) : QVariant(qint64(asInt64(index)));
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return asDouble(index);
    case SQL_TIMESTAMP:
    case SQL_TYPE_TIME:
        // A TIME comes out as a full QDateTime on 30 December 1899, not as a QTime.
        return asDateTime(index);
    case SQL_TYPE_DATE:
        return asDateTime(index).date();
    case SQL_BOOLEAN:
        return bool(*v.sqldata);
    case SQL_BLOB:
        // Subtype 1 is Firebird's text blob and becomes a string; other subtypes stay bytes.
        if (v.sqlsubtype == 1)
            return asString(index);
        return asBytes(index);
    default:
        return asString(index);
    }
}

} // namespace fb
