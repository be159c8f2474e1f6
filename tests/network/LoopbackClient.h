/// A raw TCP client socket on 127.0.0.1, for tests and benchmarks that stand in for a remote
/// player.
#ifndef VL_TEST_LOOPBACK_CLIENT_H
#define VL_TEST_LOOPBACK_CLIENT_H

namespace vltest
{

/// A blocking socket connected to 127.0.0.1:port, with a receive buffer of that many bytes when
/// not 0; -1 when the connection failed.
int connectLoopback(int port, int receive_buffer);

} // namespace vltest

#endif
