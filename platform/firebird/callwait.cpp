#include "platform/firebird/callwait.h"

#include "platform/firebird/attachment.h"
#include "platform/firebird/status_p.h"

#include <ibase.h>

#include <QElapsedTimer>

#include <chrono>
#include <thread>

namespace fb {
namespace {

// A call that ends within this time is not waited for with the waiter: the calling thread only
// spins. Most fetches end in microseconds (the client sends rows ahead).
constexpr auto kQuickWait = std::chrono::microseconds(1500);
// The worker looks for the next call this long before it sleeps: rows come call after call.
constexpr auto kWorkerSpin = std::chrono::microseconds(500);

std::atomic<int> g_secondsWithoutAnswer{60};
thread_local PendingCall *t_running = nullptr; // the call the worker is running
std::atomic<int> g_graceMs{3000};

qint64 nowMs()
{
    static const QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}

//! The one thread the waited calls run on. Calls come from one thread at a time (the thread
//! with the waiter), one after the other.
class Worker
{
public:
    Worker() : m_thread([this] { loop(); }) {}

    //! Hands the call over; returns at once.
    void post(void (*call)(void *), void *context, PendingCall *pending)
    {
        m_call = call;
        m_context = context;
        m_pending = pending;
        m_posted.fetch_add(1, std::memory_order_release);
        m_posted.notify_one();
    }

private:
    [[noreturn]] void loop()
    {
        unsigned seen = 0;
        for (;;) {
            const auto spinUntil = std::chrono::steady_clock::now() + kWorkerSpin;
            while (m_posted.load(std::memory_order_acquire) == seen && std::chrono::steady_clock::now() < spinUntil)
                std::this_thread::yield();
            m_posted.wait(seen, std::memory_order_acquire);
            seen = m_posted.load(std::memory_order_acquire);
            PendingCall *pending = m_pending;
            t_running = pending;
            m_call(m_context);
            t_running = nullptr;
            pending->markFinished();
        }
    }

    std::atomic<unsigned> m_posted{0};
    void (*m_call)(void *) = nullptr;
    void *m_context = nullptr;
    PendingCall *m_pending = nullptr;
    std::thread m_thread;
};

Worker &worker()
{
    // Lives until the process ends (the thread is never joined; it sleeps when idle).
    static Worker *w = new Worker;
    return *w;
}

struct WaiterSlot
{
    CallWaiter waiter;
    std::thread::id thread;
    bool waiting = false;
};

WaiterSlot &slot()
{
    static WaiterSlot s;
    return s;
}

} // namespace

PendingCall::PendingCall(Attachment &attachment) : m_attachment(attachment), m_startMs(nowMs()) {}

PendingCall::~PendingCall()
{
    settle();
    while (!m_released.load(std::memory_order_acquire))
        std::this_thread::yield();
}

void PendingCall::settle()
{
    if (m_canceller.joinable())
        m_canceller.join();
}

qint64 PendingCall::elapsedMs() const
{
    return nowMs() - m_startMs.load();
}

void PendingCall::progressed()
{
    m_startMs.store(nowMs());
}

void PendingCall::whenFinished(std::function<void()> notify)
{
    std::unique_lock lock(m_mutex);
    if (finished()) {
        lock.unlock();
        if (notify)
            notify();
        return;
    }
    m_notify = std::move(notify);
}

void PendingCall::markFinished()
{
    {
        // The notice goes out before the call counts as ended: whoever registered it is still
        // waiting then, and whatever it points to still lives.
        std::lock_guard lock(m_mutex);
        if (m_notify)
            m_notify();
        m_notify = nullptr;
        m_finished.store(true, std::memory_order_release);
        m_ended.notify_all();
    }
    // The last touch of this object by the worker: the waiting thread may destroy it after this.
    m_released.store(true, std::memory_order_release);
}

void PendingCall::waitUntilFinished()
{
    std::unique_lock lock(m_mutex);
    m_ended.wait(lock, [this] { return finished(); });
}

void PendingCall::cancel()
{
    if (m_cancelled.exchange(true) || finished())
        return;
    // The cancel goes out from a thread of its own: on a frozen link even sending it may wait.
    m_canceller = std::thread([this] {
        cancelOperation(m_attachment, Cancel::Raise);
        std::unique_lock lock(m_mutex);
        if (m_ended.wait_for(lock, std::chrono::milliseconds(g_graceMs.load()), [this] { return finished(); }))
            return;
        lock.unlock();
        m_closed.store(true, std::memory_order_release);
        cancelOperation(m_attachment, Cancel::CloseConnection);
    });
}

void cancelOperation(Attachment &attachment, Cancel how)
{
    // A copy of the handle: the client takes its address, and the thread running the call holds
    // the attachment's own. The handle does not change while a call runs.
    isc_db_handle handle = *attachment.handlePtr();
    if (handle == 0)
        return;
    internal::Status status; // "nothing to cancel" is no failure here
    fb_cancel_operation(status, &handle, how == Cancel::Raise ? fb_cancel_raise : fb_cancel_abort);
}

void setCallWaiter(CallWaiter waiter)
{
    WaiterSlot &s = slot();
    s.waiter = std::move(waiter);
    s.thread = std::this_thread::get_id();
}

void setSecondsWithoutAnswer(int seconds)
{
    g_secondsWithoutAnswer.store(seconds > 0 ? seconds : 60);
}

int secondsWithoutAnswer()
{
    return g_secondsWithoutAnswer.load();
}

void setCancelGraceMs(int ms)
{
    g_graceMs.store(ms > 0 ? ms : 3000);
}

Error linkClosedByCancelError()
{
    return Error(QStringLiteral("No hay conexión con la base de datos: se cerró al cancelar una consulta. Vuelva a "
                                "abrir el programa cuando el servidor responda."),
                 {gds::LinkClosedByCancel, gds::NetworkError});
}

namespace internal {

CallOutcome runCall(Attachment &attachment, void (*call)(void *), void *context)
{
    if (attachment.linkClosedByCancel())
        return refusedOutcome(attachment);
    WaiterSlot &s = slot();
    if (!s.waiter || s.waiting || s.thread != std::this_thread::get_id()) {
        call(context);
        return CallOutcome::Ran;
    }
    PendingCall pending(attachment);
    worker().post(call, context, &pending);
    const auto quickUntil = std::chrono::steady_clock::now() + kQuickWait;
    while (!pending.finished() && std::chrono::steady_clock::now() < quickUntil)
        std::this_thread::yield();
    if (!pending.finished()) {
        s.waiting = true;
        struct Reset
        {
            bool &flag;
            ~Reset() { flag = false; }
        } reset{s.waiting};
        const CallWaiter waiter = s.waiter; // the waiter may install another one
        waiter(pending);
        pending.waitUntilFinished();
    }
    if (!pending.cancelRequested())
        return CallOutcome::Ran;
    pending.settle();
    if (!pending.connectionClosed())
        return CallOutcome::Cancelled;
    attachment.setLinkClosedByCancel();
    return CallOutcome::CancelledConnectionClosed;
}

CallOutcome refusedOutcome(Attachment &attachment)
{
    return attachment.takeUntoldCancel() ? CallOutcome::CancelledConnectionClosed : CallOutcome::LinkClosed;
}

bool callsAreWaited()
{
    const WaiterSlot &s = slot();
    return s.waiter && !s.waiting && s.thread == std::this_thread::get_id();
}

void callProgressed()
{
    if (t_running)
        t_running->progressed();
}

Error cancelError(CallOutcome outcome)
{
    if (outcome == CallOutcome::LinkClosed)
        return linkClosedByCancelError();
    if (outcome == CallOutcome::CancelledConnectionClosed)
        return Error(QStringLiteral("Consulta cancelada. El servidor no respondía y se cerró la conexión con la "
                                    "base de datos: vuelva a abrir el programa cuando el servidor responda."),
                     {gds::Cancelled, gds::NetworkError});
    return Error(QStringLiteral("Consulta cancelada por el usuario."), {gds::Cancelled});
}

} // namespace internal
} // namespace fb
