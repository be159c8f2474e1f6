/// Opening listening and client sockets, and the log line for a failed socket call.
#ifndef VL_SOCKETS_H
#define VL_SOCKETS_H

#include <string>

namespace vl
{

/// Writes the failed call's message, then the system's code and text for errno.
void writeSocketError(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

/// A non-blocking listening socket with SO_REUSEADDR on the port, on every interface when
/// address is empty; -1 after writing why.
int openListener(const std::string& address, const std::string& port);

/// A non-blocking socket connected to host and port within timeout_ms; -1 after writing why.
int openConnection(const std::string& host, const std::string& port, int timeout_ms);

/// The local port a socket is bound to, or -1.
int localPort(int socket);

} // namespace vl

#endif
