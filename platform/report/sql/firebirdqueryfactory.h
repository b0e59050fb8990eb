#pragma once

#include "platform/report/model/datasetregistry.h"
#include "platform/text/formatsettings.h"

#include <QSet>

#include <map>
#include <memory>
#include <optional>

namespace fb {
class Attachment;
class Statement;
class Transaction;
}

namespace report {

//! Opens a layout's own query on the session's attachment: SELECT statements only, every parameter
//! bound by name, all rows fetched at once. A query that could change the database all the same
//! (generators, EXECUTE BLOCK, stored procedures: see refusedInQuery) is refused before it runs. A report run reads in one read-only transaction and
//! prepares each query once, however often its parameters change; endRun() closes both.
//! Errors come back with the server's own message.
class FirebirdQueryFactory : public QueryDataSetFactory
{
public:
    explicit FirebirdQueryFactory(fb::Attachment &attachment);
    ~FirebirdQueryFactory() override;

    std::unique_ptr<DataSet> open(const LayoutQuery &query, const QList<QPair<QString, QVariant>> &parameters,
                                  QString *error) override;
    void endRun() override;

    //! Separators the rows' numbers and dates show with (default: the session's when the factory is made).
    void setFormatSettings(const text::FormatSettings &fs) { m_format = fs; }
    //! Statements prepared since the factory was made or last ended a run (for tests).
    int preparedCount() const { return m_prepared; }

    //! The message a statement other than a SELECT is refused with.
    static QString onlySelectMessage();
    //! The message a query is refused with for what it uses ("GEN_ID", "el procedimiento X", …).
    static QString refusedMessage(const QString &what);

private:
    //! Whether a name is a stored procedure's (read once per run).
    bool isProcedure(const QString &name);

    fb::Attachment &m_attachment;
    text::FormatSettings m_format = text::formatSettings();
    std::unique_ptr<fb::Transaction> m_transaction;
    std::map<QString, std::unique_ptr<fb::Statement>> m_statements;  // by SQL text
    int m_prepared = 0;
    std::optional<QSet<QString>> m_procedures;
};

} // namespace report
