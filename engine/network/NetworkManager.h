/// Turns TCP connections and length-prefixed messages into network events.
#ifndef VL_NETWORK_MANAGER_H
#define VL_NETWORK_MANAGER_H

#include "Connection.h"
#include "Manager.h"

#include <memory>
#include <string>
#include <vector>

namespace vl
{

inline const std::string DEFAULT_PORT = "9876";

/// Largest message, length prefix included, unless the key max_message_size says otherwise.
const int DEFAULT_MAX_MESSAGE_SIZE = 1024 * 1024;

class NetworkManager : public Manager
{
public:
    static NetworkManager& getInstance();

    /// Reads max_message_size from the configuration; 0, or -1 when already started.
    int startUp() override;

    /// Closes every connection (a CLOSE event each, always at index 0) and the listening socket.
    void shutDown() override;

    bool isValid(std::string event_type) const override;

    /// Listens on the port (all interfaces, or only the given address); 0, or -1.
    int setServer(std::string port = DEFAULT_PORT, std::string address = "");

    /// The port the server listens on, or -1 when not a server.
    int getPort() const;

    /// Connects to a server; the new connection's index, or -1.
    int connect(std::string host, std::string port = DEFAULT_PORT);

    bool isServer() const;
    int getNumConnections() const;
    void setMaxSockets(int new_max_sockets);
    int getMaxSockets() const;
    int getMaxMessageSize() const;

    /// Accepts one waiting connection; its index, -1 when none or at the limit, -2 on error.
    int accept();

    /// Bytes waiting on the connection, or -1.
    int isData(int sock_index) const;

    /// Sends a DATA event when a whole message waits; 1 when sent, 0 when not, -1 on error.
    /// Closes the connection (CLOSE event) when its peer has gone or sent a malformed prefix.
    int genDataEvents(int sock_index);

    /// Closes a connection; later ones move down one index. 0, or -1 when out of range.
    int close(int sock_index);

    /// Sends all bytes, or none are reported sent: bytes, or -1.
    int send(int sock_index, const void* buffer, int bytes);

    /// Reads (or with peek, copies) up to bytes waiting bytes; how many (0 when none), or -1.
    int receive(int sock_index, void* buffer, int bytes, bool peek = false);

    /// Sends payload behind its length prefix; the message's length, or -1.
    int sendMessage(int sock_index, const std::string& payload);

    /// Reads one whole message into payload (without its prefix); the message's length,
    /// 0 when no whole message waits, or -1.
    int receiveMessage(int sock_index, std::string& payload);

private:
    NetworkManager();
    NetworkManager(const NetworkManager&) = delete;
    void operator=(const NetworkManager&) = delete;

    bool isConnected(int sock_index) const;
    int addConnection(int socket);
    int closeIfPeerGone(int sock_index);

    int sock;                                             // listening socket of a server, or -1
    std::vector<std::unique_ptr<Connection>> connections; // open connections, known by index
    int max_sockets;                                      // most connections kept open at once
    int max_message_size;                                 // longest message accepted, in bytes
};

} // namespace vl

#endif
