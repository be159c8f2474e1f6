/// TCP connections as events.
#include "NetworkManager.h"

#include "Config.h"
#include "EventNetwork.h"
#include "LogManager.h"
#include "Sockets.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace vl
{

namespace
{

// A peer that stops reading may hold a send up for this long, once: after a message went out in
// part its connection is closed.
const int SEND_TIMEOUT_MS = 500;
const int CONNECT_TIMEOUT_MS = 5000;

// The configured largest message, or the default when the key is missing or unusable.
int readMaxMessageSize()
{
    const std::string text = Config::getInstance().getValue("max_message_size");
    if (text.empty())
    {
        return DEFAULT_MAX_MESSAGE_SIZE;
    }
    char* p_end = nullptr;
    errno = 0;
    const long value = std::strtol(text.c_str(), &p_end, 10);
    if (errno != 0 || *p_end != '\0' || value < PREFIX_BYTES || value > INT_MAX)
    {
        LogManager::getInstance().writeLog(
            "NetworkManager::startUp(): Warning! max_message_size '%s' is not a number from %d "
            "to %d; using %d.",
            text.c_str(), PREFIX_BYTES, INT_MAX, DEFAULT_MAX_MESSAGE_SIZE);
        return DEFAULT_MAX_MESSAGE_SIZE;
    }
    return static_cast<int>(value);
}

void sendEvent(const NetworkManager& manager, NetworkLabel label, int sock_index, int bytes)
{
    EventNetwork event(label);
    event.setSocketIndex(sock_index);
    event.setBytes(bytes);
    manager.onEvent(&event);
}

} // namespace

NetworkManager::NetworkManager()
    : sock(-1)
    , max_sockets(1)
    , max_message_size(DEFAULT_MAX_MESSAGE_SIZE)
{
    setType("NetworkManager");
}

NetworkManager& NetworkManager::getInstance()
{
    static NetworkManager network_manager;
    return network_manager;
}

int NetworkManager::startUp()
{
    if (isStarted())
    {
        return warnAlreadyStarted();
    }
    // POSIX sockets need no library start-up, so this start cannot fail.
    max_message_size = readMaxMessageSize();
    Manager::startUp();
    LogManager::getInstance().writeLog(5, "NetworkManager::startUp(): successfully started.");
    return 0;
}

void NetworkManager::shutDown()
{
    while (getNumConnections() > 0 && close(0) == 0)
    {
    }
    if (sock != -1)
    {
        ::close(sock); // frees the port for the next start
        sock = -1;
    }
    Manager::shutDown();
    LogManager::getInstance().writeLog(5, "NetworkManager::shutDown(): successfully stopped.");
}

bool NetworkManager::isValid(std::string event_type) const
{
    if (event_type == NETWORK_EVENT || event_type == KEYBOARD_NETWORK_EVENT ||
        event_type == MOUSE_NETWORK_EVENT || event_type == CUSTOM_NETWORK_EVENT)
    {
        return true;
    }
    LogManager::getInstance().writeLog(
        "NetworkManager::isValid(): Error! NetworkManager does not handle %s.", event_type.c_str());
    return false;
}

int NetworkManager::setServer(std::string port, std::string address)
{
    const LogManager& log = LogManager::getInstance();
    if (!isStarted())
    {
        log.writeLog("NetworkManager::setServer(): Error! NetworkManager not started!");
        return -1;
    }
    if (isServer())
    {
        log.writeLog("NetworkManager::setServer(): Error! Already a server on port %d.", getPort());
        return -1;
    }
    sock = openListener(address, port);
    if (sock == -1)
    {
        return -1;
    }
    log.writeLog(1, "NetworkManager::setServer(): Listening on port %d.", getPort());
    return 0;
}

int NetworkManager::getPort() const
{
    return isServer() ? localPort(sock) : -1;
}

int NetworkManager::connect(std::string host, std::string port)
{
    const LogManager& log = LogManager::getInstance();
    if (!isStarted())
    {
        log.writeLog("NetworkManager::connect(): Error! NetworkManager not started!");
        return -1;
    }
    if (getNumConnections() >= max_sockets)
    {
        log.writeLog("NetworkManager::connect(): Warning! At the connection limit (%d).",
                     max_sockets);
        return -1;
    }
    const int socket = openConnection(host, port, CONNECT_TIMEOUT_MS);
    if (socket == -1)
    {
        return -1;
    }
    log.writeLog(1, "NetworkManager::connect(): Connected to %s port %s.", host.c_str(),
                 port.c_str());
    return addConnection(socket);
}

bool NetworkManager::isServer() const
{
    return sock != -1;
}

int NetworkManager::getNumConnections() const
{
    return static_cast<int>(connections.size());
}

void NetworkManager::setMaxSockets(int new_max_sockets)
{
    max_sockets = new_max_sockets;
}

int NetworkManager::getMaxSockets() const
{
    return max_sockets;
}

int NetworkManager::getMaxMessageSize() const
{
    return max_message_size;
}

int NetworkManager::accept()
{
    const LogManager& log = LogManager::getInstance();
    if (sock == -1)
    {
        log.writeLog("NetworkManager::accept(): Error! Not setup as server.");
        return -2;
    }
    sockaddr_storage address{};
    socklen_t size = sizeof(address);
    const int socket =
        accept4(sock, reinterpret_cast<sockaddr*>(&address), &size, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (socket == -1)
    {
        if (errno == EAGAIN || errno == EWOULDBLOCK)
        {
            log.writeLog(15, "NetworkManager::accept(): No new connection. Not blocking.");
            return -1;
        }
        writeSocketError("NetworkManager::accept(): Error! accept() returned:");
        return -2;
    }
    if (getNumConnections() >= max_sockets)
    {
        log.writeLog(1,
                     "NetworkManager::accept(): Warning! accept() connection, but at limit (%d).",
                     max_sockets);
        log.writeLog(1, "\tUse NM.setMaxSockets() to change.");
        ::close(socket);
        return -1;
    }
    log.writeLog(1, "NetworkManager::accept(): New connection.");
    const int sock_index = addConnection(socket);
    sendEvent(*this, ACCEPT, sock_index, 0);
    return sock_index;
}

int NetworkManager::isData(int sock_index) const
{
    if (!isConnected(sock_index))
    {
        LogManager::getInstance().writeLog(
            "NetworkManager::isData(): Error! Sock index %d not connected.", sock_index);
        return -1;
    }
    const int count = connections[sock_index]->countWaiting();
    if (count == -1)
    {
        writeSocketError("NetworkManager::isData(): Error! ioctl()/ioctlsocket() returned:");
    }
    return count;
}

int NetworkManager::genDataEvents(int sock_index)
{
    if (!isConnected(sock_index))
    {
        return 0;
    }
    const LogManager& log = LogManager::getInstance();
    Connection& connection = *connections[sock_index];
    if (connection.isBroken())
    {
        log.writeLog("NetworkManager::genDataEvents(): Error! Sock index %d sent a message in "
                     "part; closing it.",
                     sock_index);
        close(sock_index);
        return 0;
    }
    const int length = connection.fillMessage(max_message_size);
    if (length == FILL_ERROR)
    {
        writeSocketError("NetworkManager::genDataEvents(): Error! recv() returned:");
        close(sock_index);
        return -1;
    }
    if (length == MALFORMED)
    {
        log.writeLog("NetworkManager::genDataEvents(): Error! Sock index %d sent a malformed "
                     "message length (%d, allowed %d to %d); closing it.",
                     sock_index, connection.heldLength(), PREFIX_BYTES, max_message_size);
        close(sock_index);
        return 0;
    }
    if (length == 0)
    {
        return closeIfPeerGone(sock_index);
    }
    log.writeLog(15, "NetworkManager::genDataEvents(): have full message (%d bytes).", length);
    sendEvent(*this, DATA, sock_index, length);
    return 1;
}

int NetworkManager::close(int sock_index)
{
    if (!isConnected(sock_index))
    {
        LogManager::getInstance().writeLog("NetworkManager::close(): sock_index (%d) out of range.",
                                           sock_index);
        return -1;
    }
    const Connection* p_connection = connections[sock_index].get();
    if (connections[sock_index]->close() == -1)
    {
        writeSocketError("NetworkManager::close(): Error! close() returned:");
    }
    sendEvent(*this, CLOSE, sock_index, 0);
    // Receivers of the event may have closed other connections, so look this one up again.
    connections.erase(std::find_if(connections.begin(), connections.end(),
                                   [p_connection](const std::unique_ptr<Connection>& p_c)
                                   { return p_c.get() == p_connection; }));
    return 0;
}

int NetworkManager::send(int sock_index, const void* buffer, int bytes)
{
    const LogManager& log = LogManager::getInstance();
    if (!isConnected(sock_index) || connections[sock_index]->isBroken())
    {
        log.writeLog("NetworkManager::send(): Error! Sock index %d not connected.", sock_index);
        return -1;
    }
    if (bytes < 0 || (buffer == nullptr && bytes > 0))
    {
        log.writeLog("NetworkManager::send(): Error! No buffer for %d bytes.", bytes);
        return -1;
    }
    if (connections[sock_index]->sendAll(buffer, bytes, SEND_TIMEOUT_MS) == -1)
    {
        writeSocketError("NetworkManager::send(): Error! send() returned:");
        return -1;
    }
    return bytes;
}

int NetworkManager::receive(int sock_index, void* buffer, int bytes, bool peek)
{
    const LogManager& log = LogManager::getInstance();
    if (!isConnected(sock_index))
    {
        log.writeLog("NetworkManager::receive(): Error! Sock index %d not connected.", sock_index);
        return -1;
    }
    if (bytes < 0 || (buffer == nullptr && bytes > 0))
    {
        log.writeLog("NetworkManager::receive(): Error! No buffer for %d bytes.", bytes);
        return -1;
    }
    Connection& connection = *connections[sock_index];
    if (connection.fill(bytes) == -1)
    {
        writeSocketError("NetworkManager::receive(): Error! recv() returned:");
        return -1;
    }
    return connection.take(buffer, bytes, peek);
}

int NetworkManager::sendMessage(int sock_index, const std::string& payload)
{
    if (payload.size() > static_cast<std::size_t>(max_message_size - PREFIX_BYTES))
    {
        LogManager::getInstance().writeLog(
            "NetworkManager::sendMessage(): Error! %zu bytes is more than a message holds (%d).",
            payload.size(), max_message_size - PREFIX_BYTES);
        return -1;
    }
    const std::int32_t length = static_cast<std::int32_t>(payload.size()) + PREFIX_BYTES;
    std::string message(PREFIX_BYTES, '\0');
    std::memcpy(message.data(), &length, PREFIX_BYTES);
    message += payload;
    return send(sock_index, message.data(), length);
}

int NetworkManager::receiveMessage(int sock_index, std::string& payload)
{
    const LogManager& log = LogManager::getInstance();
    if (!isConnected(sock_index))
    {
        log.writeLog("NetworkManager::receiveMessage(): Error! Sock index %d not connected.",
                     sock_index);
        return -1;
    }
    Connection& connection = *connections[sock_index];
    const int length = connection.fillMessage(max_message_size);
    if (length == FILL_ERROR)
    {
        writeSocketError("NetworkManager::receiveMessage(): Error! recv() returned:");
        return -1;
    }
    if (length == MALFORMED)
    {
        log.writeLog("NetworkManager::receiveMessage(): Error! Malformed message length (%d).",
                     connection.heldLength());
        return -1;
    }
    if (length == 0)
    {
        return 0;
    }
    std::int32_t prefix = 0;
    connection.take(&prefix, PREFIX_BYTES, false);
    payload.resize(static_cast<std::size_t>(length - PREFIX_BYTES));
    connection.take(payload.data(), length - PREFIX_BYTES, false);
    return length;
}

bool NetworkManager::isConnected(int sock_index) const
{
    // Compared unsigned, so negative indexes are out of range too.
    return static_cast<unsigned>(sock_index) < connections.size() &&
           connections[sock_index]->getSocket() >= 0;
}

int NetworkManager::addConnection(int socket)
{
    connections.push_back(std::make_unique<Connection>(socket));
    return getNumConnections() - 1;
}

int NetworkManager::closeIfPeerGone(int sock_index)
{
    const Connection& connection = *connections[sock_index];
    if (!connection.isPeerClosed())
    {
        return 0;
    }
    const LogManager& log = LogManager::getInstance();
    if (connection.getHeld() > 0)
    {
        log.writeLog("NetworkManager::genDataEvents(): Warning! Sock index %d closed by its peer "
                     "in mid-message (%d bytes dropped).",
                     sock_index, connection.getHeld());
    }
    else
    {
        log.writeLog(1, "NetworkManager::genDataEvents(): Sock index %d closed by its peer.",
                     sock_index);
    }
    close(sock_index);
    return 0;
}

} // namespace vl
