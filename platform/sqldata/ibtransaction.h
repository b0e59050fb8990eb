#pragma once

#include "platform/firebird/transaction.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <memory>

namespace data {

class IBDatabase;

//! A transaction as the data modules describe it: parameter lines ("read_committed",
//! "rec_version", "nowait") and the action taken when it is ended by default.
class IBTransaction : public QObject
{
    Q_OBJECT
public:
    using Action = fb::Transaction::EndAction;

    explicit IBTransaction(QObject *parent = nullptr);
    ~IBTransaction() override;

    QStringList params;
    //! How the transaction ends when it is made inactive without saying how.
    Action defaultAction = Action::Commit;

    void setDefaultDatabase(IBDatabase *database);
    IBDatabase *defaultDatabase() const { return m_database; }

    void startTransaction();
    bool inTransaction() const { return m_transaction && m_transaction->isActive(); }
    //! Makes the transaction active, or inactive through the default action.
    void setActive(bool active);
    //! A full commit or rollback closes the datasets that read through this transaction.
    void commit();
    void commitRetaining();
    void rollback();
    void rollbackRetaining();

    //! The client-level transaction (started or not).
    fb::Transaction &transaction();

private:
    friend class IBDatabase;
    void closeDataSets();
    void forgetDatabase();

    QPointer<IBDatabase> m_database;
    std::unique_ptr<fb::Transaction> m_transaction;
    fb::Attachment *m_boundAttachment = nullptr;
};

} // namespace data
