/// Listening and accepting without blocking.
#include "Listener.h"

#include "LogManager.h"
#include "Sockets.h"

#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

namespace vl
{

Listener::Listener()
    : sock(-1)
{
}

Listener::~Listener()
{
    close();
}

int Listener::open(const std::string& address, const std::string& port)
{
    // Drops any socket held from before, which would otherwise leak when sock is overwritten.
    close();
    sock = openListener(address, port);
    return sock == -1 ? -1 : 0;
}

void Listener::close()
{
    if (sock != -1)
    {
        ::close(sock);
        // Makes a second close do nothing, such as the destructor's after an explicit one.
        sock = -1;
    }
}

bool Listener::isOpen() const
{
    return sock != -1;
}

int Listener::getPort() const
{
    return isOpen() ? localPort(sock) : -1;
}

int Listener::take()
{
    sockaddr_storage address{};
    socklen_t size = sizeof(address);
    // On Linux an accepted socket does not inherit the listener's non-blocking mode, so the flag
    // is asked for here.
    const int socket =
        accept4(sock, reinterpret_cast<sockaddr*>(&address), &size, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (socket != -1)
    {
        return socket;
    }
    // The listening socket is non-blocking, so an empty queue shows up as an error code; POSIX
    // lets the two names differ in value.
    if (errno == EAGAIN || errno == EWOULDBLOCK)
    {
        return logFailure(15, "NetworkManager::accept(): No new connection. Not blocking.");
    }
    writeSocketError("NetworkManager::accept(): Error! accept() returned:");
    return -2;
}

} // namespace vl
