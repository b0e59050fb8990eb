/*
 * Keeps the program's own signal handlers in force over those of the Firebird client.
 * keepSignalHandler() registers the shutdown callback once and remembers the handler in g_kept;
 * reinstallSignalHandlers() puts back what g_kept holds.
 */
#include "platform/firebird/shutdown.h"

#include "platform/firebird/status_p.h"

#include <ibase.h>

#include <array>
#include <csignal>

namespace fb {
namespace {

struct KeptHandler
{
    int signal = 0;
    void (*handler)(int) = nullptr;
};

std::array<KeptHandler, 4> g_kept;

// Asked before the client shuts its providers down: non-zero cancels the shutdown.
int confirmShutdown(const int reason, const int mask, void *)
{
    // A shutdown with another reason than a signal goes ahead.
    return (mask & fb_shut_confirmation) && reason == fb_shutrsn_signal ? 1 : 0;
}

void install(const KeptHandler &kept)
{
    struct sigaction action {};
    action.sa_handler = kept.handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(kept.signal, &action, nullptr);
}

} // namespace

void keepSignalHandler(int signal, void (*handler)(int))
{
    static bool registered = false;
    if (!registered) {
        internal::Status status;
        fb_shutdown_callback(status, confirmShutdown, fb_shut_confirmation, nullptr);
        status.check("fb_shutdown_callback");
        // Set after the check, so a refused registration is tried again on the next call.
        registered = true;
    }
    for (KeptHandler &kept : g_kept) {
        // A signal named twice gets its handler replaced.
        if (kept.signal == 0 || kept.signal == signal) {
            kept = {signal, handler};
            install(kept);
            return;
        }
    }
}

void releaseSignalHandlers()
{
    g_kept.fill({});
}

namespace internal {

void reinstallSignalHandlers()
{
    for (const KeptHandler &kept : g_kept) {
        if (kept.signal != 0)
            install(kept);
    }
}

} // namespace internal
} // namespace fb
