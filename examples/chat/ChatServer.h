/// Relays every chat line to every connected client, and stops once the last client has left.
#ifndef CHAT_SERVER_H
#define CHAT_SERVER_H

#include "Object.h"

#include <string>

class ChatServer : public vl::Object
{
public:
    ChatServer();

    int eventHandler(const vl::Event* p_event) override;

private:
    void relay(const std::string& speaker, const std::string& line) const;

    int joined; // clients seen so far
};

#endif
