/// Non-blocking reads into a per-connection buffer and bounded whole-message sends.
#include "Connection.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vl
{

Connection::Connection(int new_socket)
    : socket(new_socket)
    , peer_closed(false)
    , broken(false)
{
}

Connection::~Connection()
{
    if (socket >= 0)
    {
        ::close(socket);
    }
}

int Connection::getSocket() const
{
    return socket;
}

int Connection::fill(int target)
{
    char chunk[16384];
    while (getHeld() < target && !peer_closed)
    {
        const std::size_t want =
            std::min(sizeof(chunk), static_cast<std::size_t>(target - getHeld()));
        const ssize_t got = ::recv(socket, chunk, want, MSG_DONTWAIT);
        if (got > 0)
        {
            held.insert(held.end(), chunk, chunk + got);
        }
        else if (got == 0)
        {
            peer_closed = true;
        }
        else if (errno != EINTR)
        {
            return (errno == EAGAIN || errno == EWOULDBLOCK) ? 0 : -1;
        }
    }
    return 0;
}

int Connection::fillMessage(int max_length)
{
    if (fill(PREFIX_BYTES) == -1)
    {
        return FILL_ERROR;
    }
    if (getHeld() < PREFIX_BYTES)
    {
        return 0;
    }
    const int length = heldLength();
    if (length < PREFIX_BYTES || length > max_length)
    {
        return MALFORMED;
    }
    if (fill(length) == -1)
    {
        return FILL_ERROR;
    }
    return getHeld() < length ? 0 : length;
}

int Connection::countWaiting() const
{
    int queued = 0;
    if (ioctl(socket, FIONREAD, &queued) == -1)
    {
        return -1;
    }
    return getHeld() + queued;
}

int Connection::getHeld() const
{
    return static_cast<int>(held.size());
}

int Connection::heldLength() const
{
    std::int32_t length = 0; // host byte order, as the peer wrote it
    std::memcpy(&length, held.data(), sizeof(length));
    return length;
}

int Connection::take(void* buffer, int bytes, bool peek)
{
    const int count = std::min(bytes, getHeld());
    std::copy_n(held.begin(), count, static_cast<char*>(buffer));
    if (!peek)
    {
        held.erase(held.begin(), held.begin() + count);
    }
    return count;
}

int Connection::sendAll(const void* buffer, int bytes, int timeout_ms)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    const char* p_next = static_cast<const char*>(buffer);
    int left = bytes;
    while (left > 0)
    {
        // MSG_NOSIGNAL: a vanished peer gives EPIPE instead of killing the process.
        const ssize_t sent =
            ::send(socket, p_next, static_cast<std::size_t>(left), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0)
        {
            p_next += sent;
            left -= static_cast<int>(sent);
            continue;
        }
        if (errno == EINTR)
        {
            continue;
        }
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd writable{socket, POLLOUT, 0};
        const bool may_wait = errno == EAGAIN || errno == EWOULDBLOCK;
        if (!may_wait || wait.count() <= 0 ||
            poll(&writable, 1, static_cast<int>(wait.count())) == 0)
        {
            if (may_wait)
            {
                errno = ETIMEDOUT;
            }
            if (left < bytes)
            {
                // Part of a message on the wire makes the peer misread everything after it.
                broken = true;
            }
            return -1;
        }
    }
    return 0;
}

bool Connection::isPeerClosed() const
{
    return peer_closed;
}

bool Connection::isBroken() const
{
    return broken;
}

int Connection::close()
{
    const int result = ::close(socket);
    socket = -1;
    return result;
}

} // namespace vl
