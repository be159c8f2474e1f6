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
#include <utility>

namespace vl
{

Connection::Connection(int new_socket)
    : socket(new_socket)
    , out_start(0)
    , queued(0)
    , spare_room(0)
    , peer_closed(false)
    , doomed(false)
    , heard(false)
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
            heard = true;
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
    int waiting = 0;
    if (ioctl(socket, FIONREAD, &waiting) == -1)
    {
        return -1;
    }
    return getHeld() + waiting;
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
    // From a pointer, not the vector's iterators: those copy a byte at a time.
    payload.assign(held.data() + PREFIX_BYTES, static_cast<std::size_t>(length - PREFIX_BYTES));
    held.erase(held.begin(), held.begin() + length);
}

namespace
{

// Queued pieces one write sends at most.
const std::size_t MAX_PIECES_PER_WRITE = 64;
// Written pieces kept for later ones, at most: as many as one write sends, and no more room
// than a queue holds by default.
const std::size_t MAX_SPARE_PIECES = MAX_PIECES_PER_WRITE;
const std::size_t MAX_SPARE_ROOM = 4 << 20;

std::size_t totalBytes(const iovec* pieces, int count)
{
    std::size_t total = 0;
    for (int i = 0; i < count; i++)
    {
        total += pieces[i].iov_len;
    }
    return total;
}

} // namespace

int Connection::queue(const iovec* pieces, int count)
{
    const std::size_t total = totalBytes(pieces, count);
    if (!outgoing.empty() || total == 0)
    {
        keep(pieces, count, 0, total);
        return flush();
    }
    // Nothing waits in front of these bytes: as many as the socket takes are not copied.
    const long sent = sendPieces(pieces, count);
    if (sent == -1)
    {
        return -1;
    }
    // After a short write the socket is full: trying again now would only be refused.
    keep(pieces, count, static_cast<std::size_t>(sent), total);
    return 0;
}

// Queues the pieces' bytes after the first skip of them, as one piece.
void Connection::keep(const iovec* pieces, int count, std::size_t skip, std::size_t total)
{
    if (skip == total)
    {
        return;
    }
    std::string rest;
    if (!spare.empty())
    {
        rest.swap(spare.back());
        spare.pop_back();
        spare_room -= rest.capacity();
    }
    rest.reserve(total - skip);
    for (int i = 0; i < count; i++)
    {
        const std::size_t length = pieces[i].iov_len;
        const std::size_t from = std::min(skip, length);
        rest.append(static_cast<const char*>(pieces[i].iov_base) + from, length - from);
        skip -= from;
    }
    queued += rest.size();
    outgoing.push_back(std::move(rest));
}

int Connection::flush()
{
    // Queued pieces go out together, as many as one call takes.
    while (!outgoing.empty())
    {
        iovec pieces[MAX_PIECES_PER_WRITE];
        const int count = static_cast<int>(std::min(MAX_PIECES_PER_WRITE, outgoing.size()));
        for (int i = 0; i < count; i++)
        {
            std::string& piece = outgoing[static_cast<std::size_t>(i)];
            const std::size_t from = i == 0 ? out_start : 0;
            pieces[i] = iovec{piece.data() + from, piece.size() - from};
        }
        const long sent = sendPieces(pieces, count);
        if (sent == -1)
        {
            return -1;
        }
        const bool short_write = static_cast<std::size_t>(sent) < totalBytes(pieces, count);
        queued -= static_cast<std::size_t>(sent);
        std::size_t left = static_cast<std::size_t>(sent);
        while (left > 0 && left >= outgoing.front().size() - out_start)
        {
            left -= outgoing.front().size() - out_start;
            retire(outgoing.front());
            outgoing.pop_front();
            out_start = 0;
        }
        out_start += left;
        if (short_write)
        {
            break; // the socket is full: the rest waits for a later frame
        }
    }
    return 0;
}

// Keeps a written piece's room for a later one, while the spare room stays within its bound.
void Connection::retire(std::string& piece)
{
    if (spare.size() == MAX_SPARE_PIECES || spare_room + piece.capacity() > MAX_SPARE_ROOM)
    {
        return;
    }
    piece.clear();
    spare_room += piece.capacity();
    spare.push_back(std::move(piece));
}

// One write of the pieces, as much as the socket takes now: how many bytes (0 when it is full),
// or -1 on a send error (errno tells which).
long Connection::sendPieces(const iovec* pieces, int count)
{
    msghdr message{};
    message.msg_iov = const_cast<iovec*>(pieces);
    message.msg_iovlen = static_cast<std::size_t>(count);
    for (;;)
    {
        // MSG_NOSIGNAL: a vanished peer gives EPIPE instead of killing the process.
        const ssize_t sent = ::sendmsg(socket, &message, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent >= 0)
        {
            return static_cast<long>(sent);
        }
        if (errno == EAGAIN || errno == EWOULDBLOCK)
        {
            return 0;
        }
        if (errno != EINTR)
        {
            return -1;
        }
    }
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
    // Bytes received since the last call, or not yet read by the game, count as heard now: the
    // clock is read once a check instead of on every receive.
    int waiting = 0;
    if (heard || !held.empty() || (ioctl(socket, FIONREAD, &waiting) == 0 && waiting > 0))
    {
        last_heard = std::chrono::steady_clock::now();
        heard = false;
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
