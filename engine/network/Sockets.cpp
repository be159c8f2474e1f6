/// POSIX socket set-up for the network manager.
#include "Sockets.h"

#include "LogManager.h"
#include "Platform.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vl
{

namespace
{

// Writes why a name could not be resolved; getaddrinfo keeps its own error codes.
void writeResolveError(const char* origin,
                       const std::string& host,
                       const std::string& port,
                       int code)
{
    // With this code the real reason is in errno, so it is logged from there before another call
    // can change it.
    if (code == EAI_SYSTEM)
    {
        writeSocketError("NetworkManager::%s(): Error! getaddrinfo() returned:", origin);
        return;
    }
    const LogManager& log = LogManager::getInstance();
    log.writeLog("NetworkManager::%s(): Error! getaddrinfo() returned:", origin);
    log.writeLog("\t%d - %s (host '%s', port '%s')", code, gai_strerror(code), host.c_str(),
                 port.c_str());
}

// The addresses for host and port, or null after writing why; free with freeaddrinfo.
addrinfo* resolve(const char* origin, const std::string& host, const std::string& port, int flags)
{
    // getaddrinfo() requires the unused fields of the hints to be zero.
    addrinfo hints{};
    // Allows both IPv4 and IPv6 addresses; the callers try them in the order given.
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = flags;
    addrinfo* p_list = nullptr;
    // An empty host is passed as null: with AI_PASSIVE that means every interface, without it the
    // local machine.
    const int code =
        getaddrinfo(host.empty() ? nullptr : host.c_str(), port.c_str(), &hints, &p_list);
    if (code != 0)
    {
        writeResolveError(origin, host, port, code);
        return nullptr;
    }
    return p_list;
}

// Closes a socket that failed to set up, keeping errno for the log line.
int discard(int socket)
{
    // ::close() may overwrite errno, and the callers log the reason for the earlier failure.
    const int code = errno;
    ::close(socket);
    errno = code;
    return -1;
}

int listenAt(const addrinfo* p_address)
{
    // Non-blocking from the start, so that accepting from it returns at once when nobody waits.
    const int socket =
        ::socket(p_address->ai_family, p_address->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                 p_address->ai_protocol);
    if (socket == -1)
    {
        return -1;
    }
    // A restarted server may take its port back while old connections linger in TIME_WAIT.
    const int yes = 1;
    // The order matters: address reuse has to be set before bind() to affect it, and listen()
    // needs the bound address. The first failure skips the rest.
    if (setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes)) == -1 ||
        bind(socket, p_address->ai_addr, p_address->ai_addrlen) == -1 ||
        listen(socket, SOMAXCONN) == -1)
    {
        return discard(socket);
    }
    return socket;
}

int connectTo(const addrinfo* p_address, int timeout_ms)
{
    const int socket =
        ::socket(p_address->ai_family, p_address->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                 p_address->ai_protocol);
    if (socket == -1)
    {
        return -1;
    }
    // A non-blocking connect may still finish at once, which can happen for a local address.
    if (::connect(socket, p_address->ai_addr, p_address->ai_addrlen) == 0)
    {
        return socket;
    }
    // EINPROGRESS means that the attempt goes on in the background; other codes are final for this
    // address.
    if (errno != EINPROGRESS)
    {
        return discard(socket);
    }
    // The socket becomes writable when the attempt ends, whether it succeeded or failed.
    pollfd writable{socket, POLLOUT, 0};
    const int ready = poll(&writable, 1, timeout_ms);
    if (ready <= 0)
    {
        // A timeout makes poll() return 0 without setting errno, so a code is supplied for the
        // log; a result of -1 keeps the code from poll().
        errno = ready == 0 ? ETIMEDOUT : errno;
        return discard(socket);
    }
    int code = 0;
    socklen_t size = sizeof(code);
    // Being writable does not prove success; the outcome of the attempt is read from SO_ERROR,
    // where 0 means connected.
    if (getsockopt(socket, SOL_SOCKET, SO_ERROR, &code, &size) == -1)
    {
        return discard(socket);
    }
    if (code != 0)
    {
        // SO_ERROR delivers the reason as a value, so it is moved into errno, where discard()
        // keeps it and writeSocketError() looks for it.
        errno = code;
        return discard(socket);
    }
    // The socket stays non-blocking after the connection is made, like those from
    // Listener::take().
    return socket;
}

} // namespace

void writeSocketError(const char* fmt, ...)
{
    // The code and its text are fetched first, because the formatting and logging below may change
    // errno.
    const int code = errno;
    const std::string text = platform::lastErrorText();
    char message[512];
    va_list args;
    va_start(args, fmt);
    // Text beyond 511 characters is cut off, leaving room for the terminator.
    std::vsnprintf(message, sizeof(message), fmt, args);
    va_end(args);
    const LogManager& log = LogManager::getInstance();
    // Passed as an argument, not as the format, so that a percent sign in a host name is printed
    // as it is.
    log.writeLog("%s", message);
    if (!text.empty())
    {
        log.writeLog("\t%d - %s", code, text.c_str());
    }
}

int openListener(const std::string& address, const std::string& port)
{
    addrinfo* p_list = resolve("setServer", address, port, AI_PASSIVE);
    if (p_list == nullptr)
    {
        return -1;
    }
    int socket = -1;
    // Stops at the first address that can be listened on, so one socket is opened even when the
    // name resolves to several.
    for (const addrinfo* p = p_list; p != nullptr && socket == -1; p = p->ai_next)
    {
        socket = listenAt(p);
    }
    freeaddrinfo(p_list);
    if (socket == -1)
    {
        writeSocketError("NetworkManager::setServer(): Error! Cannot listen on port %s:",
                         port.c_str());
    }
    return socket;
}

int openConnection(const std::string& host, const std::string& port, int timeout_ms)
{
    addrinfo* p_list = resolve("connect", host, port, 0);
    if (p_list == nullptr)
    {
        return -1;
    }
    int socket = -1;
    // Addresses are tried one after another, each with the full timeout, until one connects.
    for (const addrinfo* p = p_list; p != nullptr && socket == -1; p = p->ai_next)
    {
        socket = connectTo(p, timeout_ms);
    }
    freeaddrinfo(p_list);
    if (socket == -1)
    {
        writeSocketError("NetworkManager::connect(): Error! connect() to %s port %s returned:",
                         host.c_str(), port.c_str());
    }
    return socket;
}

int localPort(int socket)
{
    // Large enough for an address of either family, which is not known before the call.
    sockaddr_storage address{};
    socklen_t size = sizeof(address);
    if (getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size) == -1)
    {
        return -1;
    }
    // The port is read through the structure that matches the family.
    if (address.ss_family == AF_INET6)
    {
        return ntohs(reinterpret_cast<const sockaddr_in6*>(&address)->sin6_port);
    }
    // Ports are stored in network byte order: without the conversion, 9876 (0x2694) would read as
    // 37926 (0x9426) on a little-endian machine.
    return ntohs(reinterpret_cast<const sockaddr_in*>(&address)->sin_port);
}

} // namespace vl
