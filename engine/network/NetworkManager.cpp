/// TCP connections as events.
#include "NetworkManager.h"

#include "Config.h"
#include "ConnectionList.h"
#include "EventNetwork.h"
#include "Listener.h"
#include "LogManager.h"
#include "Sockets.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <sys/socket.h>
#include <unistd.h>

namespace vl
{

namespace
{

// Allowed for each address tried, not for the whole call: a host that resolves to two unresponsive
// addresses can hold connect() for about 10000 ms.
const int CONNECT_TIMEOUT_MS = 5000;

void sendEvent(const NetworkManager& manager, NetworkLabel label, int sock_index, int bytes)
{
    // The event lives on the stack and ends with this call, so a receiver must not keep a pointer
    // to it.
    EventNetwork event(label);
    event.setSocketIndex(sock_index);
    event.setBytes(bytes);
    manager.onEvent(&event);
}

} // namespace

NetworkManager::NetworkManager()
    : p_listener(std::make_unique<Listener>())
    , p_connections(std::make_unique<ConnectionList>())
{
    setType("NetworkManager");
    // Network types come here whether or not networking is in use.
    for (const std::string& event_type :
         {NETWORK_EVENT, KEYBOARD_NETWORK_EVENT, MOUSE_NETWORK_EVENT, CUSTOM_NETWORK_EVENT})
    {
        claimEventType(event_type);
    }
}

NetworkManager::~NetworkManager() = default;

NetworkManager& NetworkManager::getInstance()
{
    static NetworkManager network_manager;
    return network_manager;
}

int NetworkManager::startUp()
{
    // A second start would read the configuration again over limits changed at run time, so it is
    // turned away first.
    if (isStarted())
    {
        return warnAlreadyStarted();
    }
    // POSIX sockets need no library start-up, so this start cannot fail.
    settings.read();
    Manager::startUp();
    LogManager::getInstance().writeLog(5, "NetworkManager::startUp(): successfully started.");
    return 0;
}

void NetworkManager::shutDown()
{
    // Index 0 is closed each time because close() moves the others down: three connections take
    // three calls with the same index. The count is read afresh on each pass, since receivers of a
    // CLOSE event may close connections themselves.
    while (getNumConnections() > 0 && close(0) == 0)
    {
    }
    p_listener->close(); // frees the port for the next start
    Manager::shutDown();
    LogManager::getInstance().writeLog(5, "NetworkManager::shutDown(): successfully stopped.");
}

void NetworkManager::reset()
{
    Manager::reset();
    // Replaces max_sockets as well, which settings.read() would otherwise carry over when its key
    // is missing.
    settings = NetworkSettings();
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
        return logFailure("NetworkManager::setServer(): Error! NetworkManager not started!");
    }
    // Listener::open() closes the socket it holds before opening another, so without this check a
    // second call would drop the running server's port.
    if (isServer())
    {
        return logFailure("NetworkManager::setServer(): Error! Already a server on port %d.",
                          getPort());
    }
    if (p_listener->open(address, port) == -1)
    {
        return -1;
    }
    // getPort() asks the socket, so when port "0" lets the system choose, the log shows the port
    // really in use.
    log.writeLog(1, "NetworkManager::setServer(): Listening on port %d.", getPort());
    return 0;
}

int NetworkManager::getPort() const
{
    return p_listener->getPort();
}

int NetworkManager::connect(std::string host, std::string port)
{
    const LogManager& log = LogManager::getInstance();
    if (!isStarted())
    {
        return logFailure("NetworkManager::connect(): Error! NetworkManager not started!");
    }
    // Connections made here and those accepted share one limit. It is tested before the attempt,
    // which can block the caller for seconds.
    if (getNumConnections() >= settings.max_sockets)
    {
        return logFailure("NetworkManager::connect(): Warning! At the connection limit (%d).",
                          settings.max_sockets);
    }
    const int socket = openConnection(host, port, CONNECT_TIMEOUT_MS);
    if (socket == -1)
    {
        return -1;
    }
    log.writeLog(1, "NetworkManager::connect(): Connected to %s port %s.", host.c_str(),
                 port.c_str());
    // No event announces an outgoing connection; the caller learns of it from the index alone.
    return p_connections->add(socket);
}

bool NetworkManager::isServer() const
{
    return p_listener->isOpen();
}

int NetworkManager::getNumConnections() const
{
    return p_connections->getCount();
}

void NetworkManager::setMaxSockets(int new_max_sockets)
{
    // Lowering the limit closes nothing by itself; it is consulted when the next connection is
    // made or accepted.
    settings.max_sockets = new_max_sockets;
}

int NetworkManager::getMaxSockets() const
{
    return settings.max_sockets;
}

int NetworkManager::getMaxMessageSize() const
{
    return settings.max_message_size;
}

int NetworkManager::getMaxSendQueue() const
{
    return settings.max_send_queue;
}

void NetworkManager::setIdleTimeout(int new_idle_timeout)
{
    // Takes effect at the next serviceConnections(), which passes it to tend().
    settings.idle_timeout = new_idle_timeout;
}

int NetworkManager::getIdleTimeout() const
{
    return settings.idle_timeout;
}

int NetworkManager::accept()
{
    if (!isServer())
    {
        LogManager::getInstance().writeLog("NetworkManager::accept(): Error! Not setup as server.");
        return -2;
    }
    int refused = 0;
    // A refusal comes back as -3, which stays internal: the refused count turns it into a logged
    // failure below.
    const int result = acceptWaiting(refused);
    if (refused > 0)
    {
        const LogManager& log = LogManager::getInstance();
        log.writeLog("NetworkManager::accept(): Warning! accept() connection, but at limit (%d).",
                     settings.max_sockets);
        return logFailure("\tUse NM.setMaxSockets() or the key max_sockets to change.");
    }
    return result;
}

int NetworkManager::acceptAll()
{
    if (!isServer())
    {
        LogManager::getInstance().writeLog(
            "NetworkManager::acceptAll(): Error! Not setup as server.");
        return 0;
    }
    int accepted = 0;
    int refused = 0;
    int result = 0;
    // Refusals (-3) do not end the loop, so the whole backlog is drained. With a limit of 2, one
    // live connection and three peers waiting, the first is accepted and the next two are refused:
    // the results are 1 accepted and refused at 2.
    while ((result = acceptWaiting(refused)) != -1 && result != -2)
    {
        // Adds nothing for -3, while index 0 counts as a success.
        accepted += result >= 0 ? 1 : 0;
    }
    if (refused > 0)
    {
        // One line for a whole burst, however many it refused.
        LogManager::getInstance().writeLog(
            "NetworkManager::acceptAll(): Warning! Refused %d connection(s) at the limit (%d); "
            "use NM.setMaxSockets() or the key max_sockets to change.",
            refused, settings.max_sockets);
    }
    return accepted;
}

// One waiting connection: its index, -1 when none waits, -2 on error, -3 when it was refused
// (counted in refused).
int NetworkManager::acceptWaiting(int& refused)
{
    // The connection is taken before the limit is tested, so that a refused peer sees its
    // connection closed instead of waiting in the backlog.
    const int socket = p_listener->take();
    if (socket < 0)
    {
        return socket;
    }
    if (getNumConnections() >= settings.max_sockets)
    {
        // Peers that have gone and left nothing to read give up their places first.
        const std::vector<const Connection*> gone = p_connections->goneEmpty();
        // Closing sends CLOSE events and destroys the connections, so the pointers in gone dangle
        // from here on. Only whether the list was empty is read afterwards.
        closeAll(gone);
        if (gone.empty())
        {
            ::close(socket);
            refused++;
            return -3;
        }
    }
    LogManager::getInstance().writeLog(1, "NetworkManager::accept(): New connection.");
    // Added before the event goes out, so that a receiver of ACCEPT can already send on the index
    // it is given.
    const int sock_index = p_connections->add(socket);
    sendEvent(*this, ACCEPT, sock_index, 0);
    return sock_index;
}

void NetworkManager::serviceConnections()
{
    if (isServer())
    {
        acceptAll();
    }
    // tend() only marks and collects; the closing waits until its loop is over, because close()
    // erases from the list and runs event receivers.
    closeAll(p_connections->tend(settings.idle_timeout));
}

// Closes each of the connections that is still open; receivers of one CLOSE event may have
// closed others, so each is looked up again.
void NetworkManager::closeAll(const std::vector<const Connection*>& doomed)
{
    for (const Connection* p_doomed : doomed)
    {
        const int index = p_connections->indexOf(p_doomed);
        if (index >= 0)
        {
            close(index);
        }
    }
}

int NetworkManager::isData(int sock_index) const
{
    if (!isConnected(sock_index))
    {
        return logFailure("NetworkManager::isData(): Error! Sock index %d not connected.",
                          sock_index);
    }
    // A failed count stays -1 and is passed on to the caller after the log line.
    const int count = p_connections->at(sock_index)->countWaiting();
    if (count == -1)
    {
        writeSocketError("NetworkManager::isData(): Error! ioctl()/ioctlsocket() returned:");
    }
    return count;
}

// Announces at most one message per call and leaves it held: receiveMessage() is what takes it
// out. The outcomes are tested in order: doomed, read error, bad length, nothing whole, whole
// message.
int NetworkManager::genDataEvents(int sock_index)
{
    if (!isConnected(sock_index))
    {
        // An index without a connection is no error here, just nothing to report.
        return 0;
    }
    const LogManager& log = LogManager::getInstance();
    // close() destroys this object, so each branch below reads what it needs from the reference
    // first and returns straight after closing.
    Connection& connection = *p_connections->at(sock_index);
    if (connection.isDoomed())
    {
        close(sock_index); // why was written when it was doomed
        return 0;
    }
    const int length = connection.fillMessage(settings.max_message_size);
    if (length == FILL_ERROR)
    {
        writeSocketError("NetworkManager::genDataEvents(): Error! recv() returned:");
        close(sock_index);
        return -1;
    }
    if (length == MALFORMED)
    {
        // heldLength() supplies the rejected length for the log, so this line has to come before
        // the close.
        log.writeLog("NetworkManager::genDataEvents(): Error! Sock index %d sent a malformed "
                     "message length (%d, allowed %d to %d); closing it.",
                     sock_index, connection.heldLength(), PREFIX_BYTES, settings.max_message_size);
        close(sock_index);
        return 0;
    }
    // The peer's departure is looked at only when no whole message is left, so messages that
    // arrived before it closed are still delivered, one per call.
    if (length == 0)
    {
        return closeIfPeerGone(sock_index);
    }
    log.writeLog(15, "NetworkManager::genDataEvents(): have full message (%d bytes).", length);
    // A receiver may close this connection while handling the event, so connection is not used
    // after this line.
    sendEvent(*this, DATA, sock_index, length);
    return 1;
}

int NetworkManager::close(int sock_index)
{
    if (!isConnected(sock_index))
    {
        return logFailure("NetworkManager::close(): sock_index (%d) out of range.", sock_index);
    }
    // The pointer identifies the connection through the event below; the index could mean another
    // one by the time the receivers return.
    Connection* p_connection = p_connections->at(sock_index);
    // A failed close is logged but does not stop the removal, so the caller still gets 0 and the
    // entry goes.
    if (p_connection->close() == -1)
    {
        writeSocketError("NetworkManager::close(): Error! close() returned:");
    }
    // The connection is still listed while the event is handled, so sock_index has its old meaning
    // and getNumConnections() still counts it. Later connections move down only after the
    // receivers return.
    sendEvent(*this, CLOSE, sock_index, 0);
    // Receivers of the event may have closed other connections, so look this one up again.
    p_connections->remove(p_connection);
    return 0;
}

int NetworkManager::send(int sock_index, const void* buffer, int bytes)
{
    if (!canSend(sock_index))
    {
        return -1;
    }
    // A negative count would turn into a huge size in the cast below. A null buffer is accepted
    // for 0 bytes.
    if (bytes < 0 || (buffer == nullptr && bytes > 0))
    {
        return logFailure("NetworkManager::send(): Error! No buffer for %d bytes.", bytes);
    }
    // iovec also serves reading calls, so its pointer is not const and the cast is needed to
    // describe bytes to be sent.
    const iovec piece{const_cast<void*>(buffer), static_cast<std::size_t>(bytes)};
    // The full count is returned once the bytes are accepted, even if some still wait in the
    // queue; getQueued() tells how many.
    return queue(sock_index, &piece, 1) == -1 ? -1 : bytes;
}

bool NetworkManager::canSend(int sock_index) const
{
    // A doomed connection counts as not connected for sending, although it keeps its index until
    // it is closed.
    if (!isConnected(sock_index) || p_connections->at(sock_index)->isDoomed())
    {
        LogManager::getInstance().writeLog(
            "NetworkManager::send(): Error! Sock index %d not connected.", sock_index);
        return false;
    }
    return true;
}

// Hands the pieces to the connection's queue; 0, or -1 when the connection is to be closed.
int NetworkManager::queue(int sock_index, const iovec* pieces, int count)
{
    Connection& connection = *p_connections->at(sock_index);
    if (connection.queue(pieces, count) == -1)
    {
        // Logged before anything else is called, because the text comes from errno.
        writeSocketError("NetworkManager::send(): Error! send() returned:");
        // Only marked here. Closing at once would send a CLOSE event and move later indexes while
        // the caller may be looping over them; tend() or genDataEvents() leads to the close later.
        connection.doom();
        return -1;
    }
    // Measured after the socket has taken what it can, so only the backlog counts. With the
    // default limit, 4194304 bytes left over are allowed and 4194305 doom the connection.
    if (connection.getQueued() > settings.max_send_queue)
    {
        // A peer that stops reading must not make the game hold its bytes for ever.
        LogManager::getInstance().writeLog(
            "NetworkManager::send(): Error! Sock index %d is %d bytes behind (more than "
            "max_send_queue, %d); closing it.",
            sock_index, connection.getQueued(), settings.max_send_queue);
        connection.doom();
        return -1;
    }
    return 0;
}

int NetworkManager::getQueued(int sock_index) const
{
    return isConnected(sock_index) ? p_connections->at(sock_index)->getQueued() : -1;
}

int NetworkManager::receive(int sock_index, void* buffer, int bytes, bool peek)
{
    if (!isConnected(sock_index))
    {
        return logFailure("NetworkManager::receive(): Error! Sock index %d not connected.",
                          sock_index);
    }
    if (bytes < 0 || (buffer == nullptr && bytes > 0))
    {
        return logFailure("NetworkManager::receive(): Error! No buffer for %d bytes.", bytes);
    }
    Connection& connection = *p_connections->at(sock_index);
    // A read error is only reported and the connection stays open, whereas genDataEvents() closes
    // it.
    if (connection.fill(bytes) == -1)
    {
        writeSocketError("NetworkManager::receive(): Error! recv() returned:");
        return -1;
    }
    return connection.take(buffer, bytes, peek);
}

int NetworkManager::sendMessage(int sock_index, const std::string& payload)
{
    // The limit covers the prefix too, so the payload gets what remains. The configured limit is
    // never below PREFIX_BYTES, which keeps the difference from going negative and becoming huge
    // in the cast.
    if (payload.size() > static_cast<std::size_t>(settings.max_message_size - PREFIX_BYTES))
    {
        return logFailure(
            "NetworkManager::sendMessage(): Error! %zu bytes is more than a message holds (%d).",
            payload.size(), settings.max_message_size - PREFIX_BYTES);
    }
    if (!canSend(sock_index))
    {
        return -1;
    }
    // The length counts its own prefix: a payload of 10 bytes is announced as 10 + PREFIX_BYTES,
    // and an empty one as PREFIX_BYTES, the smallest length allowed. It is sent in the machine's
    // own byte order, so both ends have to share that.
    std::int32_t length = static_cast<std::int32_t>(payload.size()) + PREFIX_BYTES;
    // The prefix and the payload go out together without being joined into one copy first.
    const iovec pieces[] = {{&length, PREFIX_BYTES},
                            {const_cast<char*>(payload.data()), payload.size()}};
    return queue(sock_index, pieces, 2) == -1 ? -1 : length;
}

int NetworkManager::receiveMessage(int sock_index, std::string& payload)
{
    if (!isConnected(sock_index))
    {
        return logFailure("NetworkManager::receiveMessage(): Error! Sock index %d not connected.",
                          sock_index);
    }
    Connection& connection = *p_connections->at(sock_index);
    // The same call that genDataEvents() makes, so a message announced by a DATA event is found
    // again here and then taken out.
    const int length = connection.fillMessage(settings.max_message_size);
    if (length == FILL_ERROR)
    {
        writeSocketError("NetworkManager::receiveMessage(): Error! recv() returned:");
        return -1;
    }
    if (length == MALFORMED)
    {
        // The connection is left open here; closing over a malformed length is done in
        // genDataEvents().
        return logFailure("NetworkManager::receiveMessage(): Error! Malformed message length (%d).",
                          connection.heldLength());
    }
    if (length == 0)
    {
        // payload keeps its former contents when no whole message waits.
        return 0;
    }
    // The prefix is left out of payload but counted in the result, so an empty message still
    // returns a value above 0 and differs from no message.
    connection.takeMessage(length, payload);
    return length;
}

bool NetworkManager::isConnected(int sock_index) const
{
    const Connection* p_connection = p_connections->at(sock_index);
    // at() gives null for an index out of range. The socket is tested as well, because close()
    // keeps the entry listed while its CLOSE event is handled.
    return p_connection != nullptr && p_connection->getSocket() >= 0;
}

int NetworkManager::closeIfPeerGone(int sock_index)
{
    const Connection& connection = *p_connections->at(sock_index);
    // An open peer with no whole message is the usual case: there is nothing to do until more
    // bytes arrive.
    if (!connection.isPeerClosed())
    {
        return 0;
    }
    const LogManager& log = LogManager::getInstance();
    // genDataEvents() comes here only when no whole message was found, so any bytes still held are
    // the start of one that can no longer be completed.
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
    // Comes after the log lines, which read from the connection that this destroys.
    close(sock_index);
    return 0;
}

} // namespace vl
