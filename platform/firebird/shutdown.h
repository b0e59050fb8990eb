#pragma once

namespace fb {

//! The Firebird client answers SIGINT and SIGTERM itself: at its first attachment it installs
//! handlers of its own that shut every attachment of the process down on a thread of their
//! own, while the program goes on with dead connections and whatever its transactions held is
//! rolled back (and those handlers are not safe to run in the middle of a client call). A
//! program that ends itself on a signal names its handler here, before its first attachment:
//! the handler is installed again after every attachment the client makes, over the client's,
//! and the client's shutdown on a signal is declined should it start all the same.
//! Throws fb::Error when the client refuses the shutdown callback.
void keepSignalHandler(int signal, void (*handler)(int));

//! Forgets the handlers named above (the caller restores the signals' own defaults).
void releaseSignalHandlers();

namespace internal {
//! Called by the layer after each attachment (and each database creation), whatever its result.
void reinstallSignalHandlers();
} // namespace internal

} // namespace fb
