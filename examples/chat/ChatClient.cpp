/// The chat's client side.
#include "ChatClient.h"

#include "EventNetwork.h"
#include "EventStep.h"
#include "GameManager.h"
#include "NetworkManager.h"

#include <iostream>

namespace
{

const std::string WELCOME = "welcome ";
const std::string FROM = "from ";

} // namespace

ChatClient::ChatClient(int init_sock_index, std::vector<std::string> init_lines)
    : sock_index(init_sock_index)
    , lines(std::move(init_lines))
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
        if (!own_name.empty() && !lines.empty())
        {
            if (network.sendMessage(sock_index, lines.front()) < 0)
            {
                giveUp("cannot send '" + lines.front().substr(0, 40) + "' (see the log)");
                return 1;
            }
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
        giveUp(own_name.empty() ? "the server refused the connection"
                                : "the server closed the connection");
        return 1;
    }
    std::string message;
    if (p_network->getLabel() == vl::DATA && network.receiveMessage(sock_index, message) > 0)
    {
        hear(message);
    }
    return 1;
}

// The server sends "welcome <name>" first, then every line as two messages, "from <name>" and
// the line itself, so that a line as long as a message can hold is relayed whole.
void ChatClient::hear(const std::string& message)
{
    if (own_name.empty())
    {
        if (message.compare(0, WELCOME.size(), WELCOME) == 0)
        {
            own_name = message.substr(WELCOME.size());
            std::cout << message << std::endl;
        }
    }
    else if (speaker.empty())
    {
        if (message.compare(0, FROM.size(), FROM) == 0)
        {
            speaker = message.substr(FROM.size());
        }
    }
    else
    {
        std::cout << speaker << ": " << message << std::endl;
        waiting -= speaker == own_name ? 1 : 0;
        speaker.clear();
    }
    if (isFinished())
    {
        vl::GameManager::getInstance().setGameOver();
    }
}

void ChatClient::giveUp(const std::string& why)
{
    std::cerr << "vellumar-chat: " << why << std::endl;
    vl::GameManager::getInstance().setGameOver();
}

bool ChatClient::isFinished() const
{
    return !own_name.empty() && waiting <= 0;
}
