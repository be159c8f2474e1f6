/// Non-blocking reads into a per-connection buffer and non-blocking writes from a queue.
#include "Connection.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vl
{

Connection::Connection(int new_socket)
    : socket(new_socket)
    , out_start(0)
    , queued(0)
    , peer_closed(false)
    , doomed(false)
    , last_heard(std::chrono::steady_clock::now())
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
            last_heard = std::chrono::steady_clock::now();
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

void Connection::takeMessage(int length, std::string& payload)
{
    held.erase(held.begin(), held.begin() + PREFIX_BYTES);
    payload.assign(held.begin(), held.begin() + (length - PREFIX_BYTES));
    held.erase(held.begin(), held.begin() + (length - PREFIX_BYTES));
}

int Connection::queue(const void* buffer, int bytes)
{
    const char* p_bytes = static_cast<const char*>(buffer);
    std::size_t count = static_cast<std::size_t>(bytes);
    if (outgoing.empty())
    {
        // Nothing waits in front of these bytes: as many as the socket takes are not copied.
        const int sent = sendSome(p_bytes, count);
        if (sent == -1)
        {
            return -1;
        }
        p_bytes += sent;
        count -= static_cast<std::size_t>(sent);
    }
    if (count > 0)
    {
        outgoing.emplace_back(p_bytes, count);
        queued += count;
    }
    return flush();
}

int Connection::flush()
{
    while (!outgoing.empty())
    {
        const std::string& piece = outgoing.front();
        const int sent = sendSome(piece.data() + out_start, piece.size() - out_start);
        if (sent == -1)
        {
            return -1;
        }
        out_start += static_cast<std::size_t>(sent);
        queued -= static_cast<std::size_t>(sent);
        if (out_start < piece.size())
        {
            break; // the socket is full: the rest waits for a later frame
        }
        outgoing.pop_front();
        out_start = 0;
    }
    return 0;
}

// Writes what the socket takes now: how many bytes, or -1 on a send error (errno tells which).
int Connection::sendSome(const char* p_bytes, std::size_t count)
{
    std::size_t done = 0;
    while (done < count)
    {
        // MSG_NOSIGNAL: a vanished peer gives EPIPE instead of killing the process.
        const ssize_t sent =
            ::send(socket, p_bytes + done, count - done, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0)
        {
            done += static_cast<std::size_t>(sent);
        }
        else if (errno == EAGAIN || errno == EWOULDBLOCK)
        {
            break;
        }
        else if (errno != EINTR)
        {
            return -1;
        }
    }
    return static_cast<int>(done);
}

int Connection::getQueued() const
{
    return static_cast<int>(queued);
}

bool Connection::isPeerClosed() const
{
    return peer_closed;
}

bool Connection::isPeerGoneEmpty()
{
    if (!held.empty())
    {
        return false;
    }
    if (peer_closed)
    {
        return true;
    }
    char byte = 0;
    const ssize_t got = ::recv(socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    return got == 0 || (got == -1 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
}

long Connection::silentFor()
{
    int waiting = 0;
    if (!held.empty() || (ioctl(socket, FIONREAD, &waiting) == 0 && waiting > 0))
    {
        last_heard = std::chrono::steady_clock::now(); // bytes the game has not read yet
    }
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now() - last_heard)
                                 .count());
}

void Connection::doom()
{
    doomed = true;
}

bool Connection::isDoomed() const
{
    return doomed;
}

int Connection::close()
{
    const int result = ::close(socket);
    socket = -1;
    return result;
}

} // namespace vl
