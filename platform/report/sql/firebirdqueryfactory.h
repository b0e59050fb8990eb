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
//! before it runs, as a first friendly answer. The server is the guard: the queries run on an attachment of their own with the role
//! `readerRole()`, which may SELECT every table and view and nothing else (an administrator sets
//! those rights: the schema upgrade, or a session that administers the database). On a file
//! opened in-process that attachment is the user `readerUser()`; through a server it is the
//! session's login. When the reader could do more than read all the same (the login administers
//! the database or owns a generator or a routine, the role is missing, PUBLIC may use a
//! generator, a view or a routine anybody may run holds one), every query is refused with
//! noReaderMessage(), never run with the session's rights. A report run reads in one read-only
//! transaction and prepares each query once, however often its parameters change; endRun()
//! closes both. Errors come back with the server's own message.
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
    //! The message every query is refused with when the reader could do more than read (`why`).
    static QString noReaderMessage(const QString &why);
    //! The user the queries run as on a database opened in-process.
    static QString readerUser();
    //! The role the queries run with, on both roads.
    static QString readerRole();
    //! Creates the reading role when missing and brings its rights to SELECT on every table and
    //! view and no more; gives it to the in-process reader and to the suite's logins (USUARIOS).
    //! Needs an administrator's attachment (SYSDBA or the database's owner).
    static void grantReaderRights(fb::Attachment &administrator);
    //! The attachment the queries run on (the reader's once a query opened it, else the session's).
    fb::Attachment &queryAttachment();

private:
    //! How the refusal names the routine a query may not call by that name (a stored procedure,
    //! a function that could change the database, a package); empty for any other name. Read
    //! once per run.
    QString routine(const QString &name);
    //! Opens the reader's attachment, or sets m_refusal saying why it cannot be used.
    void prepareReader();

    fb::Attachment &m_attachment;
    std::unique_ptr<fb::Attachment> m_reader;
    QString m_refusal;
    text::FormatSettings m_format = text::formatSettings();
    std::unique_ptr<fb::Transaction> m_transaction;
    std::map<QString, std::unique_ptr<fb::Statement>> m_statements;  // by SQL text
    int m_prepared = 0;
    std::optional<QHash<QString, QString>> m_routines;
};

} // namespace report
