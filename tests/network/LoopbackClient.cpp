/// Connecting a raw client socket over loopback.
#include "LoopbackClient.h"

#include <arpa/inet.h>
#include <cstdint>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vltest
{

int connectLoopback(int port, int receive_buffer)
{
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket == -1)
    {
        return -1;
    }
    if (receive_buffer > 0)
    {
        // Before connecting, so that the window offered to the server is small from the start.
        setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &receive_buffer, sizeof(receive_buffer));
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == -1)
    {
        ::close(socket);
        return -1;
    }
    return socket;
}

} // namespace vltest
