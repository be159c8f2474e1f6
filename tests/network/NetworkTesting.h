/// Small helpers for tests over real sockets on 127.0.0.1.
#ifndef VL_TEST_NETWORK_TESTING_H
#define VL_TEST_NETWORK_TESTING_H

#include <cstdint>
#include <functional>
#include <string>

namespace vltest
{

/// A message as a peer puts it on the wire: the length prefix, then the body.
std::string frame(std::int32_t length, const std::string& body);

/// A well-formed message carrying payload.
std::string message(const std::string& payload);

/// Calls done every millisecond until it is true, for at most two seconds; its last answer.
bool waitFor(const std::function<bool()>& done);

/// How many file descriptors the process has open.
int countOpenFds();

} // namespace vltest

#endif
