/*
 * Keeps the state the sample areas share during one generation. Keys come from database
 * generators, times of day from the one random sequence, and both statement caches fill on first
 * use. Areas call remember() for rows that later ones find again by kind, owner or code; nothing
 * is looked up in the database for that.
 */
#include "db/sample/samplecontext.h"

#include "platform/firebird/attachment.h"
#include "platform/firebird/error.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

namespace {
// Changing the seed changes every sample database; tests compare databases made by one build.
constexpr std::uint64_t Seed = 0x4D6972616E64656CULL;
} // namespace

SampleContext::SampleContext(fb::Attachment &attachment, fb::Transaction &transaction,
                             const SampleOptions &options)
    : m_attachment(attachment), m_transaction(transaction), m_random(Seed), m_options(options)
{
}

SampleContext::~SampleContext() = default;

int SampleContext::nextId(const QString &table)
{
    const QString generator = QStringLiteral("GENID") + table;
    auto &statement = m_generators[generator];
    // The map entry starts out null, so the name check and the preparation run only on the first
    // request for a table.
    if (!statement) {
        if (!fb::isPlainIdentifier(generator))
            throw fb::Error(QStringLiteral("Nombre de generador no válido: %1").arg(generator));
        statement = std::make_unique<fb::Statement>(m_attachment);
        statement->prepare(m_transaction,
                           QStringLiteral("SELECT GEN_ID(%1, 1) FROM RDB$DATABASE").arg(generator));
    }
    statement->execute(m_transaction);
    if (!statement->fetch())
        throw fb::Error(QStringLiteral("El generador %1 no devolvió ningún valor").arg(generator));
    const int id = int(statement->asInt64(0));
    // The cached statement is executed again for the next key, so its cursor is closed after the
    // single row.
    statement->closeCursor();
    return id;
}

std::vector<QVariantList> SampleContext::select(const QString &sql,
                                               const std::vector<std::pair<QString, QVariant>> &values)
{
    // Statements run again and again (one per note or invoice) are prepared once.
    auto &prepared = m_prepared[sql];
    if (!prepared) {
        prepared = std::make_unique<fb::Statement>(m_attachment);
        prepared->prepare(m_transaction, sql);
    }
    fb::Statement &st = *prepared;
    // Values bound by an earlier run of the same text must not leak into this one.
    st.clearParameters();
    for (const auto &[name, value] : values)
        if (st.parameterNames().contains(name, Qt::CaseInsensitive))
            st.setParameter(name, value);
    st.execute(m_transaction);
    std::vector<QVariantList> rows;
    // A statement without result columns has nothing to fetch; it has already been executed here.
    if (st.columnCount() == 0)
        return rows;
    while (st.fetch()) {
        QVariantList row;
        for (int i = 0; i < st.columnCount(); ++i)
            row << st.value(i);
        rows.push_back(row);
    }
    return rows;
}

QDate SampleContext::fixedReferenceDay()
{
    return QDate(2024, 1, 8);
}

QDate SampleContext::referenceDay() const
{
    return m_options.referenceDay.isValid() ? m_options.referenceDay : fixedReferenceDay();
}

// Each call draws from the shared sequence, so an added call shifts the random values after it.
// Times run from 08:00:00 to 19:59:59; negative days give earlier dates.
QDateTime SampleContext::auditDate(int days)
{
    const QTime time(m_random.between(8, 19), m_random.between(0, 59), m_random.between(0, 59));
    return QDateTime(referenceDay().addDays(days), time);
}

void SampleContext::remember(const QString &kind, const Row &row)
{
    m_rows[kind].push_back(row);
}

const std::vector<SampleContext::Row> &SampleContext::rows(const QString &kind) const
{
    // Gives an unknown kind a list to refer to that outlives the call.
    static const std::vector<Row> none;
    const auto it = m_rows.find(kind);
    return it == m_rows.end() ? none : it->second;
}

// Returns copies, in the order remembered, so the result stays valid while the caller remembers
// more rows of that kind.
std::vector<SampleContext::Row> SampleContext::rowsOf(const QString &kind, int owner) const
{
    std::vector<Row> out;
    for (const Row &row : rows(kind)) {
        if (row.owner == owner)
            out.push_back(row);
    }
    return out;
}

// Ignores the owner: when several owners use the same code, the row remembered first wins.
int SampleContext::idOf(const QString &kind, const QString &code) const
{
    for (const Row &row : rows(kind)) {
        if (row.code == code)
            return row.id;
    }
    return 0;
}

int SampleContext::idOf(const QString &kind, int owner, const QString &code) const
{
    for (const Row &row : rows(kind)) {
        if (row.owner == owner && row.code == code)
            return row.id;
    }
    return 0;
}
