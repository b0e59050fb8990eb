#pragma once

#include "platform/firebird/error.h"

#include <QtGlobal>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <type_traits>

namespace fb {

class Attachment;

namespace gds {
constexpr long Cancelled = 335544794L; // "operation was cancelled"
//! Not the server's: a call on an attachment whose link a cancel closed, refused at once. The
//! user was told when the link was closed.
constexpr long LinkClosedByCancel = -335544794L;
}

//! The statement was cancelled (from the busy panel, or after the server kept silent).
inline bool isCancelled(const Error &error) { return error.hasCode(gds::Cancelled); }
//! A call refused because a cancel had closed the attachment's link before: nothing was sent,
//! and the user has been told already (by the cancel's own message).
inline bool isLinkClosedByCancel(const Error &error) { return error.hasCode(gds::LinkClosedByCancel); }
//! The error such a call ends with, in the user's words.
Error linkClosedByCancelError();

enum class Cancel {
    Raise,           //!< the server stops the running statement; the attachment stays usable
    CloseConnection, //!< the client closes its side of the link at once (a server that does not answer)
};
//! Stops what the attachment is running, from any thread (the one running it waits in the
//! client); nothing running, nothing happens. After CloseConnection the attachment is lost:
//! every later call on it fails.
void cancelOperation(Attachment &attachment, Cancel how);

//! A client call that may wait on the server (an execute, a fetch, a prepare, a commit), seen
//! from the thread that waits for it while it runs on the layer's own worker thread.
class PendingCall
{
public:
    explicit PendingCall(Attachment &attachment);
    ~PendingCall();
    PendingCall(const PendingCall &) = delete;
    PendingCall &operator=(const PendingCall &) = delete;

    bool finished() const { return m_finished.load(std::memory_order_acquire); }
    //! Milliseconds since the call started or last made progress (a row came).
    qint64 elapsedMs() const;
    void progressed();
    //! Runs `notify` on the worker thread as the call ends (at once when it has ended). One at a time:
    //! a new one replaces the last, and an empty one withdraws it (once this returns, the withdrawn
    //! one is not running and will not run).
    void whenFinished(std::function<void()> notify);
    //! Blocks the caller until the call has ended.
    void waitUntilFinished();

    //! Asks the server to stop the call. A server that does not answer within the grace (it may
    //! be frozen, or the link cut) is left: the client closes its side of the connection, the
    //! call ends with an error, and the attachment is lost (it must be opened again).
    void cancel();
    bool cancelRequested() const { return m_cancelled.load(std::memory_order_acquire); }
    //! True when cancelling had to close the connection.
    bool connectionClosed() const { return m_closed.load(std::memory_order_acquire); }

    //! What the worker calls when the call has run.
    void markFinished();
    //! Waits for the cancel (when one was asked) to have gone out.
    void settle();

private:
    Attachment &m_attachment;
    std::atomic<qint64> m_startMs;
    std::atomic<bool> m_finished{false};
    std::atomic<bool> m_released{false}; // the worker no longer touches the object
    std::atomic<bool> m_cancelled{false};
    std::atomic<bool> m_closed{false};
    std::mutex m_mutex;
    std::condition_variable m_ended;
    std::function<void()> m_notify;
    std::thread m_canceller;
};

//! How the thread that installed it waits for a call that did not end at once: it keeps its
//! event loop turning (the busy panel with its "Cancelar", repaints), may cancel the call, and
//! returns once `call.finished()`. Calls made on other threads, calls made while a wait is under
//! way (from inside it) and every call while no waiter is installed run directly, as before.
using CallWaiter = std::function<void(PendingCall &call)>;

//! Installs the waiter for the calling thread (empty: none). Not nested.
void setCallWaiter(CallWaiter waiter);
//! Seconds a call may go without an answer before the waiter offers to cancel it (default 60).
void setSecondsWithoutAnswer(int seconds);
int secondsWithoutAnswer();
//! Milliseconds the server is given to stop a cancelled call before the connection is closed
//! (default 3000).
void setCancelGraceMs(int ms);

namespace internal {
enum class CallOutcome { Ran, Cancelled, CancelledConnectionClosed, LinkClosed };

//! Runs `call` under the waiter: on the worker thread while the installing thread waits, or
//! directly. A cancelled call's own status is not what the caller reports: cancelError() is.
//! On an attachment whose link a cancel closed, nothing runs (LinkClosed).
CallOutcome runCall(Attachment &attachment, void (*call)(void *), void *context);
//! What a call refused on a link a cancel closed ends with: LinkClosed, or the cancel's own outcome
//! (CancelledConnectionClosed) when that cancel stopped a call that could not tell the user.
CallOutcome refusedOutcome(Attachment &attachment);
//! True when a call made now on this thread would be waited for on the worker thread.
bool callsAreWaited();
//! Inside a call: it has made progress (a row came); the time without answer starts again.
void callProgressed();
//! The error a cancelled call ends with (gds::Cancelled; with gds::NetworkError too when the
//! connection had to be closed).
Error cancelError(CallOutcome outcome);

template<class F>
CallOutcome blocking(Attachment &attachment, F &&f)
{
    using Fn = std::remove_reference_t<F>;
    return runCall(attachment, [](void *c) { (*static_cast<Fn *>(c))(); }, &f);
}
} // namespace internal

} // namespace fb
