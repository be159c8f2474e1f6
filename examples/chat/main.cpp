// A headless chat over the engine's network manager.
//   vellumar-chat server [address] [port]      relays lines until its last client has left
//   vellumar-chat client host port line...     says the lines and leaves once they came back
// The client exits with 1 when the server refused it or went away before every line came back.
// SIGTERM or SIGINT stops either side at the next frame, the log written as at a normal end.
#include "ChatClient.h"
#include "ChatServer.h"
#include "Config.h"
#include "GameManager.h"
#include "LogManager.h"
#include "NetworkManager.h"
#include "SignalStop.h"

#include <iostream>
#include <string>
#include <vector>

namespace
{

int usage()
{
    std::cerr << "usage: vellumar-chat server [address] [port]\n"
                 "       vellumar-chat client host port line...\n";
    return 2;
}

// Sets up this process's side of the chat (a client's object in p_client); false when it
// cannot.
bool setUp(const std::vector<std::string>& args, ChatClient*& p_client)
{
    vl::NetworkManager& network = vl::NetworkManager::getInstance();
    if (args[0] == "server")
    {
        if (vl::Config::getInstance().getValue("max_sockets").empty())
        {
            network.setMaxSockets(8);
        }
        const std::string address = args.size() > 1 ? args[1] : "";
        const std::string port = args.size() > 2 ? args[2] : vl::DEFAULT_PORT;
        if (network.setServer(port, address) != 0)
        {
            return false;
        }
        std::cout << "listening on port " << network.getPort() << std::endl;
        new ChatServer();
        return true;
    }
    const int sock_index = network.connect(args[1], args[2]);
    if (sock_index < 0)
    {
        return false;
    }
    p_client = new ChatClient(sock_index, std::vector<std::string>(args.begin() + 3, args.end()));
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || (args[0] != "server" && args[0] != "client") ||
        (args[0] == "client" && args.size() < 4))
    {
        return usage();
    }
    // The chat's own settings; a vl-config.txt in the working directory may still change them.
    vl::Config::getInstance().loadConfig("headless:true,networking:true,logfile:vellumar-chat-" +
                                         args[0] + ".log,");
    vl::GameManager& game_manager = vl::GameManager::getInstance();
    ChatClient* p_client = nullptr; // owned by the world
    const bool started = game_manager.startUp() == 0;
    if (started)
    {
        new SignalStop(); // before the server announces itself: a signal may follow at once
    }
    if (!started || !setUp(args, p_client))
    {
        std::cerr << "vellumar-chat: cannot start; see the log" << std::endl;
        game_manager.shutDown();
        return 1;
    }
    game_manager.run();
    const bool finished = p_client == nullptr || p_client->isFinished();
    game_manager.shutDown();
    return finished ? 0 : 1;
}
