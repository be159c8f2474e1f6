/// Turns TCP connections and length-prefixed messages into network events.
#ifndef VL_NETWORK_MANAGER_H
#define VL_NETWORK_MANAGER_H

#include "Manager.h"
#include "NetworkSettings.h"

#include <memory>
#include <string>
#include <vector>

struct iovec;

namespace vl
{

class Connection;
class ConnectionList;
class Listener;

inline const std::string DEFAULT_PORT = "9876";

class NetworkManager : public Manager
{
public:
    /// The one network manager.
    static NetworkManager& getInstance();

    /// Reads max_message_size, max_send_queue, max_sockets and idle_timeout from the
    /// configuration; 0, or -1 when already started.
    int startUp() override;

    /// Closes every connection (a CLOSE event each, always at index 0) and the listening socket.
    void shutDown() override;

    /// Stops the network if it runs and puts the limits back to their built-in values (the
    /// socket limit outlives a stop otherwise).
    void reset() override;

    /// Whether the event type is one of the network events; other types are logged.
    bool isValid(std::string event_type) const override;

    /// Listens on the port (all interfaces, or only the given address); 0, or -1.
    int setServer(std::string port = DEFAULT_PORT, std::string address = "");

    /// The port the server listens on, or -1 when not a server.
    int getPort() const;

    /// Connects to a server; the new connection's index, or -1.
    int connect(std::string host, std::string port = DEFAULT_PORT);

    /// Whether a port is being listened on, and how many connections are open.
    bool isServer() const;
    int getNumConnections() const;

    /// Most connections kept open at once (the key max_sockets; 1 by default).
    void setMaxSockets(int new_max_sockets);
    int getMaxSockets() const;

    /// Longest message accepted and most bytes a connection's send queue may hold.
    int getMaxMessageSize() const;
    int getMaxSendQueue() const;

    /// Milliseconds of silence after which a connection is closed; 0 (the default) never.
    void setIdleTimeout(int new_idle_timeout);
    int getIdleTimeout() const;

    /// Accepts one waiting connection; its index, -1 when none or at the limit, -2 on error.
    /// At the limit, connections whose peers have gone and left nothing to read are closed
    /// first to make room.
    int accept();

    /// Accepts every waiting connection, refusing (closing) those beyond the limit with one
    /// log line; how many were accepted.
    int acceptAll();

    /// The game loop's work before it looks for messages: accepts every waiting connection
    /// (on a server), writes what each socket takes of its queued bytes, and closes the
    /// connections that went wrong, fell too far behind or stayed silent too long.
    void serviceConnections();

    /// Bytes waiting on the connection, or -1.
    int isData(int sock_index) const;

    /// Sends a DATA event when a whole message waits; 1 when sent, 0 when not, -1 on error.
    /// Closes the connection (CLOSE event) when its peer has gone or sent a malformed prefix.
    int genDataEvents(int sock_index);

    /// Closes a connection; later ones move down one index. 0, or -1 when out of range.
    int close(int sock_index);

    /// Queues all bytes and writes what the socket takes now, never waiting; the rest goes out
    /// in later frames. bytes, or -1 (the connection then closes at the next poll when it
    /// failed or its queue passed max_send_queue).
    int send(int sock_index, const void* buffer, int bytes);

    /// Bytes sent to the connection that its socket has not taken yet, or -1.
    int getQueued(int sock_index) const;

    /// Reads (or with peek, copies) up to bytes waiting bytes; how many (0 when none), or -1.
    int receive(int sock_index, void* buffer, int bytes, bool peek = false);

    /// Sends payload behind its length prefix; the message's length, or -1.
    int sendMessage(int sock_index, const std::string& payload);

    /// Reads one whole message into payload (without its prefix); the message's length,
    /// 0 when no whole message waits, or -1.
    int receiveMessage(int sock_index, std::string& payload);

private:
    NetworkManager();
    ~NetworkManager() override;
    NetworkManager(const NetworkManager&) = delete;
    void operator=(const NetworkManager&) = delete;

    bool isConnected(int sock_index) const;
    bool canSend(int sock_index) const;
    int queue(int sock_index, const iovec* pieces, int count);
    int closeIfPeerGone(int sock_index);
    int acceptWaiting(int& refused);
    void closeAll(const std::vector<const Connection*>& doomed);

    // Held through pointers, so that their headers stay inside the engine.
    std::unique_ptr<Listener> p_listener;          // a server's listening socket
    std::unique_ptr<ConnectionList> p_connections; // open connections, known by index
    NetworkSettings settings;                      // the limits
};

} // namespace vl

#endif
