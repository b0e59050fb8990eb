/*
 * Wraps a client transaction that is created on first use and tied to the attachment its database
 * holds at that moment. transaction() creates or renews it, and startTransaction() and
 * setActive(true) go through there. A full commit or rollback first closes the datasets reading
 * through it; the retaining forms leave them open. The database lists its transactions, so a
 * change of database must keep that list in step.
 */
#include "platform/sqldata/ibtransaction.h"

#include "platform/firebird/error.h"
#include "platform/sqldata/ibcustomdataset.h"
#include "platform/sqldata/ibdatabase.h"

namespace data {

IBTransaction::IBTransaction(QObject *parent) : QObject(parent) {}

IBTransaction::~IBTransaction()
{
    if (m_database)
        m_database->m_transactions.removeAll(this);
}

void IBTransaction::setDefaultDatabase(IBDatabase *database)
{
    if (m_database == database)
        return;
    // Refused while active, since forgetDatabase() below would destroy the running client
    // transaction.
    if (inTransaction())
        throw fb::Error(QStringLiteral("No se puede cambiar la base de datos de una transacción activa"));
    if (m_database)
        m_database->m_transactions.removeAll(this);
    forgetDatabase();
    m_database = database;
    if (m_database)
        m_database->m_transactions.append(this);
}

// Drops only the client transaction; m_database and the registration stay, so the next
// transaction() call can build a new one.
void IBTransaction::forgetDatabase()
{
    // The client transaction belongs to one attachment; a reconnect makes a new one.
    m_transaction.reset();
    m_boundAttachment = nullptr;
}

fb::Transaction &IBTransaction::transaction()
{
    if (!m_database)
        throw fb::Error(QStringLiteral("La transacción no tiene base de datos"));
    fb::Attachment &attachment = m_database->attachment();
    // The database replaces its attachment on every open, so one made for another attachment
    // cannot be used again.
    if (!m_transaction || m_boundAttachment != &attachment) {
        m_transaction = std::make_unique<fb::Transaction>(attachment, objectName(),
                                                          fb::TransactionOptions::fromParams(params));
        m_boundAttachment = &attachment;
    }
    // Passed on at each call, so that later edits of params reach a client transaction that
    // already exists.
    m_transaction->setOptions(fb::TransactionOptions::fromParams(params));
    return *m_transaction;
}

void IBTransaction::startTransaction()
{
    transaction().start();
}

void IBTransaction::setActive(bool active)
{
    if (active) {
        startTransaction();
        return;
    }
    if (!inTransaction())
        return;
    switch (defaultAction) {
    case Action::Commit:
    case Action::CommitRetaining:
        // Made inactive, a commit-retaining default still ends the transaction.
        commit();
        break;
    case Action::Rollback:
    case Action::RollbackRetaining:
        rollback();
        break;
    }
}

void IBTransaction::closeDataSets()
{
    if (!m_database)
        return;
    for (IBCustomDataSet *d : QList<IBCustomDataSet *>(m_database->dataSets())) {
        // transaction() falls back to the database's default, so datasets without one of their own
        // are closed too when this is the default.
        if (d->transaction() == this)
            d->close();
    }
}

void IBTransaction::commit()
{
    if (!inTransaction())
        return;
    // Before the transaction ends, because the datasets' cursors read through it.
    closeDataSets();
    m_transaction->commit();
}

void IBTransaction::commitRetaining()
{
    if (inTransaction())
        m_transaction->commitRetaining();
}

void IBTransaction::rollback()
{
    if (!inTransaction())
        return;
    closeDataSets();
    m_transaction->rollback();
}

void IBTransaction::rollbackRetaining()
{
    if (inTransaction())
        m_transaction->rollbackRetaining();
}

} // namespace data
