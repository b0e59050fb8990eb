#pragma once

namespace fb {

//! Seconds a server is given to take a connection (default 30): a server that does not answer
//! ends the attach with a message saying so. 0 waits as long as the client does.
void setConnectTimeoutSeconds(int seconds);
int connectTimeoutSeconds();

} // namespace fb
