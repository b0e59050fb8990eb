#pragma once

#include "platform/report/model/datasetregistry.h"
#include "platform/text/formatsettings.h"

#include <QHash>

#include <map>
#include <memory>
#include <optional>

namespace fb {
class Attachment;
class Statement;
class Transaction;
}

namespace report {

//! Opens a layout's own query: SELECT statements only, every parameter bound by name, all rows
//! fetched at once. A query that could change the database all the same (generators, EXECUTE
//! BLOCK, stored procedures, functions that could and packages: see refusedInQuery) is refused
//! before it runs, as a first friendly answer. The server is the guard: on a database file opened in-process the queries run on an
//! attachment of their own as the user `readerUser()`, whom the session (owner or SYSDBA) gives
//! SELECT on the tables and views and nothing else, so that a generator, a routine or a view
//! that moves one is refused by the server whatever the text hides. (Rights given to PUBLIC
//! reach that user too: a database whose PUBLIC may use generators or run routines is guarded by
//! the text alone, and the log says so. The sample and demo databases give them to the users'
//! role instead, which this user never holds.) A database reached through a server, or a session that
//! may not give those rights, is read on the session's attachment. A report run reads in one read-only transaction and prepares each query
//! once, however often its parameters change; endRun() closes both. Errors come back with the
//! server's own message.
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
    //! The message a query the server refused for lack of rights is answered with.
    static QString deniedMessage();
    //! The user the queries run as on a database opened in-process.
    static QString readerUser();
    //! The attachment the queries run on (the reader's, or the session's when there is none).
    fb::Attachment &queryAttachment();

private:
    //! How the refusal names the routine a query may not call by that name (a stored procedure,
    //! a function that could change the database, a package); empty for any other name. Read
    //! once per run.
    QString routine(const QString &name);
    //! Opens the reader's attachment when the database is a local file; keeps its rights to
    //! SELECT on every table and view and no other.
    void prepareReader();

    fb::Attachment &m_attachment;
    std::unique_ptr<fb::Attachment> m_reader;
    text::FormatSettings m_format = text::formatSettings();
    std::unique_ptr<fb::Transaction> m_transaction;
    std::map<QString, std::unique_ptr<fb::Statement>> m_statements;  // by SQL text
    int m_prepared = 0;
    std::optional<QHash<QString, QString>> m_routines;
};

} // namespace report
