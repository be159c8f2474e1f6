/// Relays every chat line to every connected client, and stops once the last client has left.
#ifndef CHAT_SERVER_H
#define CHAT_SERVER_H

#include "Object.h"

#include <string>
#include <vector>

class ChatServer : public vl::Object
{
public:
    ChatServer();

    int eventHandler(const vl::Event* p_event) override;

private:
    std::string nameOf(int index) const;
    void relay(const std::string& speaker, const std::string& line) const;

    int joined; // clients seen so far
    // Each connection's client by the order it joined in: socket indexes move down when an
    // earlier connection closes, so they cannot name a client for long.
    std::vector<std::string> names;
};

#endif
