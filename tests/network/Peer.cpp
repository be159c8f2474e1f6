/// Raw loopback clients for network tests.
#include "Peer.h"

#include "LoopbackClient.h"
#include "NetworkTesting.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vltest
{

Peer::Peer(int port, int receive_buffer)
    : socket(connectLoopback(port, receive_buffer))
{
    if (socket != -1)
    {
        // Set only after the connection is made, so that later reads and writes return at once;
        // the flags already set are kept.
        fcntl(socket, F_SETFL, fcntl(socket, F_GETFL) | O_NONBLOCK);
    }
}

Peer::~Peer()
{
    close();
}

bool Peer::isConnected() const
{
    return socket != -1;
}

bool Peer::write(const std::string& bytes, const std::function<void()>& between)
{
    std::size_t done = 0;
    while (socket != -1 && done < bytes.size())
    {
        // The system may take only part of the bytes, so the next pass goes on from done.
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE
        // that would end the process.
        const ssize_t sent = ::send(socket, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (sent > 0)
        {
            done += static_cast<std::size_t>(sent);
        }
        else if (errno == EAGAIN || errno == EWOULDBLOCK)
        {
            // The socket is full until the other side reads, so a caller that sends a lot drains
            // the server in between.
            if (between)
            {
                between();
            }
        }
        else
        {
            return false;
        }
    }
    return socket != -1;
}

void Peer::close()
{
    if (socket != -1)
    {
        ::close(socket);
        // Makes a second close harmless, as when the destructor follows an explicit call.
        socket = -1;
    }
}

void Peer::reset()
{
    if (socket != -1)
    {
        // Lingering for zero seconds makes the close drop unsent data and send a reset instead of
        // the normal end of stream.
        const linger abort_at_once{1, 0};
        setsockopt(socket, SOL_SOCKET, SO_LINGER, &abort_at_once, sizeof(abort_at_once));
    }
    close();
}

bool Peer::waitForClose()
{
    return waitFor(
        [this]
        {
            char chunk[4096];
            const ssize_t got = ::recv(socket, chunk, sizeof(chunk), 0);
            if (got > 0)
            {
                // Bytes that arrive ahead of the close are kept for received().
                input.append(chunk, static_cast<std::size_t>(got));
            }
            // Nothing to read yet means the connection is still open; an end of stream or another
            // error, such as a reset, counts as closed.
            return got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
        });
}

bool Peer::readUntil(std::size_t bytes, const std::function<void()>& between)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    char chunk[65536];
    while (input.size() < bytes && std::chrono::steady_clock::now() < deadline)
    {
        const ssize_t got = ::recv(socket, chunk, sizeof(chunk), 0);
        if (got > 0)
        {
            input.append(chunk, static_cast<std::size_t>(got));
            // Reads on while bytes are waiting; between runs only when the socket is dry.
            continue;
        }
        between();
        if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
        {
            break;
        }
    }
    // Input is never cleared, so bytes is a total since the connection began, not an amount per
    // call.
    return input.size() >= bytes;
}

const std::string& Peer::received() const
{
    return input;
}

} // namespace vltest
