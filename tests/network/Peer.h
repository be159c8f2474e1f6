/// A raw TCP client on 127.0.0.1 standing in for a remote player.
#ifndef VL_TEST_PEER_H
#define VL_TEST_PEER_H

#include <cstddef>
#include <functional>
#include <string>

namespace vltest
{

class Peer
{
public:
    /// Connects to 127.0.0.1:port, with a receive buffer of that many bytes when not 0; the
    /// socket is non-blocking from then on.
    explicit Peer(int port, int receive_buffer = 0);
    ~Peer();

    Peer(const Peer&) = delete;
    void operator=(const Peer&) = delete;

    bool isConnected() const;

    /// Writes every byte; between is called whenever the socket is full, so the other side
    /// can drain it. False when the connection failed.
    bool write(const std::string& bytes, const std::function<void()>& between = {});

    /// Orderly close (FIN).
    void close();

    /// Abortive close (RST), as when a program crashes or a cable is pulled.
    void reset();

    /// Reads what the server sends until it closes; true when it closed within two seconds.
    bool waitForClose();

    /// Reads until bytes have been received in all, calling between while nothing comes;
    /// false when they did not come within two seconds.
    bool readUntil(std::size_t bytes, const std::function<void()>& between);

    /// Everything received so far.
    const std::string& received() const;

private:
    int socket;
    std::string input;
};

} // namespace vltest

#endif
