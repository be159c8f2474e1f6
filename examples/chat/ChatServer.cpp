/// The chat's server side.
#include "ChatServer.h"

#include "EventNetwork.h"
#include "GameManager.h"
#include "NetworkManager.h"

#include <algorithm>
#include <iostream>

ChatServer::ChatServer()
    : joined(0)
{
    setType("ChatServer");
    registerInterest(vl::NETWORK_EVENT);
}

int ChatServer::eventHandler(const vl::Event* p_event)
{
    if (p_event->getType() != vl::NETWORK_EVENT)
    {
        return 0;
    }
    vl::NetworkManager& network = vl::NetworkManager::getInstance();
    const auto* p_network = static_cast<const vl::EventNetwork*>(p_event);
    const int index = p_network->getSocketIndex();
    switch (p_network->getLabel())
    {
    case vl::ACCEPT:
        names.insert(names.begin() + std::min(index, static_cast<int>(names.size())),
                     std::to_string(joined));
        joined++;
        std::cout << "joined " << index << std::endl;
        network.sendMessage(index, "welcome " + nameOf(index));
        break;
    case vl::DATA:
    {
        std::string line;
        if (network.receiveMessage(index, line) > 0)
        {
            relay(nameOf(index), line);
        }
        break;
    }
    case vl::CLOSE:
        std::cout << "left " << index << std::endl;
        if (index < static_cast<int>(names.size()))
        {
            names.erase(names.begin() + index);
        }
        // The closing connection is still counted while its event is delivered.
        if (network.getNumConnections() == 1)
        {
            vl::GameManager::getInstance().setGameOver();
        }
        break;
    default:
        break;
    }
    return 1;
}

std::string ChatServer::nameOf(int index) const
{
    return index < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(index)] : "?";
}

// Two messages per line, the speaker's name and then the line as it came: a line as long as a
// message can hold still fits.
void ChatServer::relay(const std::string& speaker, const std::string& line) const
{
    std::cout << speaker << ": " << line << std::endl;
    vl::NetworkManager& network = vl::NetworkManager::getInstance();
    for (int i = 0; i < network.getNumConnections(); i++)
    {
        network.sendMessage(i, "from " + speaker);
        network.sendMessage(i, line);
    }
}
