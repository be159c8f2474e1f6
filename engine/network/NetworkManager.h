/// Turns TCP connections and length-prefixed messages into network events.
#ifndef VL_NETWORK_MANAGER_H
#define VL_NETWORK_MANAGER_H

#include "Manager.h"

#include <vector>

namespace vl
{

inline const std::string DEFAULT_PORT = "9876";

class NetworkManager : public Manager
{
public:
    static NetworkManager& getInstance();

    int startUp() override;
    void shutDown() override;
    bool isValid(std::string event_type) const override;

    bool isServer() const;
    int getNumConnections() const;

    /// Accepts one waiting connection; its index, -1 when none, -2 on error.
    int accept();

    /// Sends a DATA event when a whole message waits; 1 when sent, 0 when not, -1 on error.
    int genDataEvents(int sock_index);

private:
    NetworkManager();
    NetworkManager(const NetworkManager&) = delete;
    void operator=(const NetworkManager&) = delete;

    int sock;                     // listening socket of a server, or -1
    std::vector<int> connections; // open connections, known by their index
    int max_sockets;              // most connections kept open at once
};

} // namespace vl

#endif
