#pragma once

namespace fb {

//! The Firebird client answers SIGINT and SIGTERM by shutting every attachment of the process
//! down on a thread of its own, while the program goes on with dead connections and whatever
//! its transactions held is rolled back. A program that ends itself on those signals (its own
//! handlers, installed before the first attachment) calls this once: the client then declines
//! its shutdown when a signal is the reason. Throws fb::Error when the client refuses.
void declineShutdownOnSignal();

} // namespace fb
