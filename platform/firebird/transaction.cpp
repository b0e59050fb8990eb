/*
 * Runs transactions through the Firebird client API, from the parameter block that starts one to
 * the commit or rollback that ends it. The handle is the state: start() fills it, isActive() tests
 * it, and commit() and rollback() zero it once the server has accepted the end or the link is
 * gone. Calls that can be cancelled go through internal::blocking(), whose outcome is looked at
 * before the status vector. A full commit or rollback first calls the end listeners; the retaining
 * forms do not, and keep the handle.
 */
#include "platform/firebird/transaction.h"

#include "platform/firebird/attachment.h"
#include "platform/firebird/callwait.h"
#include "platform/firebird/status_p.h"

#include <ibase.h>

#include <vector>

namespace fb {

// Later lines override earlier ones. "read_committed", "rec_version", "nowait" gives
// ReadCommitted, recordVersion true and wait false; an empty list gives Concurrency with wait,
// unlike a default-constructed TransactionOptions, which is ReadCommitted without wait.
TransactionOptions TransactionOptions::fromParams(const QStringList &params)
{
    TransactionOptions o;
    o.isolation = Isolation::Concurrency; // the client's default when nothing is said
    o.recordVersion = false;
    o.wait = true;
    for (const QString &raw : params) {
        const QString p = raw.trimmed().toLower();
        if (p == QLatin1String("read_committed"))
            o.isolation = Isolation::ReadCommitted;
        else if (p == QLatin1String("concurrency"))
            o.isolation = Isolation::Concurrency;
        else if (p == QLatin1String("consistency"))
            o.isolation = Isolation::Consistency;
        else if (p == QLatin1String("rec_version"))
            o.recordVersion = true;
        else if (p == QLatin1String("no_rec_version"))
            o.recordVersion = false;
        else if (p == QLatin1String("nowait"))
            o.wait = false;
        else if (p == QLatin1String("wait"))
            o.wait = true;
        else if (p == QLatin1String("read"))
            o.readOnly = true;
        else if (p == QLatin1String("write"))
            o.readOnly = false;
    }
    return o;
}

// The record version is written only for read committed, the one isolation where start() uses it,
// so under another isolation a true recordVersion comes back false from fromParams().
QStringList TransactionOptions::toParams() const
{
    QStringList p;
    switch (isolation) {
    case Isolation::ReadCommitted:
        p << QStringLiteral("read_committed") << (recordVersion ? QStringLiteral("rec_version")
                                                                : QStringLiteral("no_rec_version"));
        break;
    case Isolation::Concurrency:
        p << QStringLiteral("concurrency");
        break;
    case Isolation::Consistency:
        p << QStringLiteral("consistency");
        break;
    }
    p << (wait ? QStringLiteral("wait") : QStringLiteral("nowait"));
    if (readOnly)
        p << QStringLiteral("read");
    return p;
}

Transaction::Transaction(Attachment &attachment, QString name, TransactionOptions options)
    : m_attachment(&attachment), m_name(std::move(name)), m_options(options)
{
    m_attachment->m_transactions.push_back(this);
}

Transaction::~Transaction()
{
    // No end listener is called on this path, and neither a failure nor a cancel is reported: the
    // outcome and the status are dropped, and the handle is zeroed either way.
    if (isActive()) {
        internal::Status status;
        // waited for as any call is: a silent server can be given up from the panel
        if (m_attachment)
            (void)internal::blocking(*m_attachment, [&] { isc_rollback_transaction(status, &m_handle); });
        else
            isc_rollback_transaction(status, &m_handle);
        m_handle = 0;
    }
    if (m_attachment)
        std::erase(m_attachment->m_transactions, this);
}

// An active transaction is refused because its handle belongs to the connection it was started on.
// Given the attachment it already has, it is erased and added again, so it stays listed once.
void Transaction::setAttachment(Attachment &attachment)
{
    if (isActive())
        throw Error(QStringLiteral("No se puede cambiar la base de datos de una transacción activa"));
    if (m_attachment)
        std::erase(m_attachment->m_transactions, this);
    m_attachment = &attachment;
    m_attachment->m_transactions.push_back(this);
}

void Transaction::endForClose()
{
    if (!isActive())
        return;
    const bool commitIt = m_closeAction == EndAction::Commit || m_closeAction == EndAction::CommitRetaining;
    try {
        if (commitIt)
            commit();
        else
            rollback();
    } catch (const Error &) {
        // The attachment is going away: a transaction that cannot commit is rolled back.
        notifyEnd();
        internal::Status status;
        // Called directly, without blocking(), and its status is not looked at, so closing can go
        // on. The listeners may have run twice by now, once in commit() or rollback() and once
        // above, so they must bear a second call.
        isc_rollback_transaction(status, &m_handle);
        m_handle = 0;
    }
}

void Transaction::start()
{
    if (isActive())
        return;
    if (!m_attachment || !m_attachment->isOpen())
        throw Error(QStringLiteral("La base de datos no está conectada"));
    std::vector<char> tpb;
    // The version byte must come first in the block. With default-constructed options the bytes
    // are version 3, write, read committed, rec version, nowait.
    tpb.push_back(isc_tpb_version3);
    tpb.push_back(m_options.readOnly ? isc_tpb_read : isc_tpb_write);
    switch (m_options.isolation) {
    case TransactionOptions::Isolation::ReadCommitted:
        tpb.push_back(isc_tpb_read_committed);
        tpb.push_back(m_options.recordVersion ? isc_tpb_rec_version : isc_tpb_no_rec_version);
        break;
    case TransactionOptions::Isolation::Concurrency:
        tpb.push_back(isc_tpb_concurrency);
        break;
    case TransactionOptions::Isolation::Consistency:
        tpb.push_back(isc_tpb_consistency);
        break;
    }
    tpb.push_back(m_options.wait ? isc_tpb_wait : isc_tpb_nowait);

    internal::Status status;
    const auto outcome = internal::blocking(*m_attachment, [&] {
        isc_start_transaction(status, &m_handle, 1, m_attachment->handlePtr(),
                              static_cast<unsigned short>(tpb.size()), tpb.data());
    });
    if (outcome != internal::CallOutcome::Ran && !status.failed() && m_handle != 0) {
        internal::Status ignore; // started all the same: not kept, the cancel stands
        isc_rollback_transaction(ignore, &m_handle);
        m_handle = 0;
    }
    if (outcome != internal::CallOutcome::Ran)
        throw internal::cancelError(outcome);
    if (status.failed()) {
        // Zeroed before check(), which throws here and would skip anything after it.
        m_handle = 0;
        status.check();
    }
}

// Listeners run in the order they were added, as the map is sorted by growing ids. One removed
// during the round is still called in it, since the copy holds it. A listener that throws stops
// commit() or rollback() before the server is asked.
void Transaction::notifyEnd()
{
    // Listeners may remove themselves while being called: iterate over a copy.
    const auto listeners = m_endListeners;
    for (const auto &[id, listener] : listeners)
        listener();
}

void Transaction::commit()
{
    if (!isActive())
        return;
    notifyEnd();
    internal::Status status;
    // waited for as a statement is (the panel, "Cancelar"): a server that keeps silent does not
    // hold the window
    const auto outcome = internal::blocking(*m_attachment, [&] { isc_commit_transaction(status, &m_handle); });
    if (outcome != internal::CallOutcome::Ran) {
        if (outcome == internal::CallOutcome::CancelledConnectionClosed || outcome == internal::CallOutcome::LinkClosed)
            m_handle = 0;  // the link is gone, and the transaction with it
        throw internal::cancelError(outcome);
    }
    // Throws when the server refuses the commit, before the handle is zeroed: the transaction
    // stays active and can still be rolled back, as endForClose() does.
    status.check();
    m_handle = 0;
}

// The server commits the work but keeps the transaction context and its cursors, so the handle
// stays set and no end listener is called.
void Transaction::commitRetaining()
{
    if (!isActive())
        return;
    internal::Status status;
    const auto outcome = internal::blocking(*m_attachment, [&] { isc_commit_retaining(status, &m_handle); });
    if (outcome != internal::CallOutcome::Ran)
        throw internal::cancelError(outcome);
    status.check();
}

void Transaction::rollback()
{
    if (!isActive())
        return;
    notifyEnd();
    internal::Status status;
    const auto outcome = internal::blocking(*m_attachment, [&] { isc_rollback_transaction(status, &m_handle); });
    if (outcome != internal::CallOutcome::Ran) {
        if (outcome == internal::CallOutcome::CancelledConnectionClosed || outcome == internal::CallOutcome::LinkClosed)
            m_handle = 0;
        throw internal::cancelError(outcome);
    }
    status.check();
    m_handle = 0;
}

void Transaction::rollbackRetaining()
{
    if (!isActive())
        return;
    internal::Status status;
    const auto outcome = internal::blocking(*m_attachment, [&] { isc_rollback_retaining(status, &m_handle); });
    if (outcome != internal::CallOutcome::Ran)
        throw internal::cancelError(outcome);
    status.check();
}

void Transaction::end(EndAction action)
{
    switch (action) {
    case EndAction::Commit:
        commit();
        break;
    case EndAction::CommitRetaining:
        commitRetaining();
        break;
    case EndAction::Rollback:
        rollback();
        break;
    case EndAction::RollbackRetaining:
        rollbackRetaining();
        break;
    }
}

// Ids start at 1 and are not reused, so removing the same id twice cannot take out another
// listener.
int Transaction::addEndListener(std::function<void()> listener)
{
    const int id = m_nextListener++;
    m_endListeners.emplace(id, std::move(listener));
    return id;
}

void Transaction::removeEndListener(int id)
{
    m_endListeners.erase(id);
}

} // namespace fb
