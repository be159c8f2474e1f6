/// The chat's client side.
#include "ChatClient.h"

#include "EventNetwork.h"
#include "EventStep.h"
#include "GameManager.h"
#include "NetworkManager.h"

#include <iostream>

ChatClient::ChatClient(int sock_index, std::vector<std::string> lines)
    : sock_index(sock_index)
    , lines(std::move(lines))
    , waiting(static_cast<int>(this->lines.size()))
{
    setType("ChatClient");
    registerInterest(vl::NETWORK_EVENT);
    registerInterest(vl::STEP_EVENT);
}

int ChatClient::eventHandler(const vl::Event* p_event)
{
    vl::NetworkManager& network = vl::NetworkManager::getInstance();
    if (p_event->getType() == vl::STEP_EVENT)
    {
        // Say the next line once the server has told us who we are.
        if (!own_prefix.empty() && !lines.empty())
        {
            network.sendMessage(sock_index, lines.front());
            lines.erase(lines.begin());
        }
        return 1;
    }
    if (p_event->getType() != vl::NETWORK_EVENT)
    {
        return 0;
    }
    const auto* p_network = static_cast<const vl::EventNetwork*>(p_event);
    if (p_network->getLabel() == vl::CLOSE)
    {
        std::cout << "server closed the connection" << std::endl;
        vl::GameManager::getInstance().setGameOver();
        return 1;
    }
    std::string line;
    if (p_network->getLabel() == vl::DATA && network.receiveMessage(sock_index, line) > 0)
    {
        hear(line);
    }
    return 1;
}

void ChatClient::hear(const std::string& line)
{
    std::cout << line << std::endl;
    const std::string welcome = "welcome ";
    if (line.compare(0, welcome.size(), welcome) == 0)
    {
        own_prefix = line.substr(welcome.size()) + ": ";
    }
    else if (!own_prefix.empty() && line.compare(0, own_prefix.size(), own_prefix) == 0)
    {
        waiting--;
    }
    if (!own_prefix.empty() && waiting <= 0)
    {
        vl::GameManager::getInstance().setGameOver();
    }
}
