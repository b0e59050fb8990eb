#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <map>

namespace fb {

class Attachment;

//! Transaction parameters, read from the "read_committed"/"rec_version"/"nowait" lines the
//! datasets carry.
struct TransactionOptions
{
    enum class Isolation { ReadCommitted, Concurrency, Consistency };
    Isolation isolation = Isolation::ReadCommitted;
    bool recordVersion = true;
    bool wait = false;
    bool readOnly = false;

    //! Parses parameter lines; unknown lines are ignored.
    static TransactionOptions fromParams(const QStringList &params);
    QStringList toParams() const;
};

//! A named transaction on one attachment; several can be active at once.
class Transaction
{
public:
    enum class EndAction { Commit, CommitRetaining, Rollback, RollbackRetaining };

    explicit Transaction(Attachment &attachment, QString name = {}, TransactionOptions options = {});
    ~Transaction(); // an active transaction is rolled back
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    const QString &name() const { return m_name; }
    Attachment &attachment() const { return *m_attachment; }
    void setAttachment(Attachment &attachment);
    const TransactionOptions &options() const { return m_options; }
    void setOptions(const TransactionOptions &options) { m_options = options; }

    void start();
    bool isActive() const { return m_handle != 0; }
    void commit();
    void commitRetaining();
    void rollback();
    void rollbackRetaining();
    //! Ends the transaction the given way (what a dataset's default action asks for).
    void end(EndAction action);

    //! How an active transaction ends when its attachment closes (full commit or rollback).
    void setCloseAction(EndAction action) { m_closeAction = action; }
    EndAction closeAction() const { return m_closeAction; }

    //! Called before a full commit or rollback closes the transaction's cursors.
    int addEndListener(std::function<void()> listener);
    void removeEndListener(int id);

    unsigned int *handlePtr() { return &m_handle; }

private:
    friend class Attachment;
    void notifyEnd();
    void endForClose();

    Attachment *m_attachment;
    EndAction m_closeAction = EndAction::Rollback;
    QString m_name;
    TransactionOptions m_options;
    unsigned int m_handle = 0;
    std::map<int, std::function<void()>> m_endListeners;
    int m_nextListener = 1;
};

} // namespace fb
