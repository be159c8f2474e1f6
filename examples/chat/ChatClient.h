/// Says its lines, one per frame, prints what the server relays, and leaves once the server has
/// relayed all of its own lines.
#ifndef CHAT_CLIENT_H
#define CHAT_CLIENT_H

#include "Object.h"

#include <string>
#include <vector>

class ChatClient : public vl::Object
{
public:
    ChatClient(int init_sock_index, std::vector<std::string> init_lines);

    int eventHandler(const vl::Event* p_event) override;

    /// Whether every line came back from the server.
    bool isFinished() const;

private:
    void hear(const std::string& message);
    void giveUp(const std::string& why);

    int sock_index;                 // the connection to the server
    std::vector<std::string> lines; // still to say
    std::string own_name;           // the server's name for this client, once welcomed
    std::string speaker;            // who said the line that comes next, or "" between lines
    int waiting;                    // own lines not yet relayed back
};

#endif
