/// TCP connections as events.
#include "NetworkManager.h"

#include "EventNetwork.h"
#include "LogManager.h"

namespace vl
{

NetworkManager::NetworkManager()
    : sock(-1)
    , max_sockets(1)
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
    return Manager::startUp();
}

void NetworkManager::shutDown()
{
    Manager::shutDown();
}

bool NetworkManager::isValid(std::string event_type) const
{
    if (event_type == NETWORK_EVENT || event_type == KEYBOARD_NETWORK_EVENT ||
        event_type == MOUSE_NETWORK_EVENT || event_type == CUSTOM_NETWORK_EVENT)
    {
        return true;
    }
    LogManager::getInstance().writeLog("NetworkManager::isValid(): Error! NetworkManager does not handle %s.",
                                       event_type.c_str());
    return false;
}

bool NetworkManager::isServer() const
{
    return sock != -1;
}

int NetworkManager::getNumConnections() const
{
    return static_cast<int>(connections.size());
}

int NetworkManager::accept()
{
    return -2;
}

int NetworkManager::genDataEvents(int)
{
    return 0;
}

} // namespace vl
