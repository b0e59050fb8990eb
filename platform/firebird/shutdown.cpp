#include "platform/firebird/shutdown.h"

#include "platform/firebird/status_p.h"

#include <ibase.h>

namespace fb {
namespace {

// Asked before the client shuts its providers down: non-zero cancels the shutdown.
int confirmShutdown(const int reason, const int mask, void *)
{
    return (mask & fb_shut_confirmation) && reason == fb_shutrsn_signal ? 1 : 0;
}

} // namespace

void declineShutdownOnSignal()
{
    static bool registered = false;
    if (registered)
        return;
    internal::Status status;
    fb_shutdown_callback(status, confirmShutdown, fb_shut_confirmation, nullptr);
    status.check("fb_shutdown_callback");
    registered = true;
}

} // namespace fb
