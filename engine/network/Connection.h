/// One open TCP connection, with the bytes already taken from its socket but not yet read by
/// the game.
#ifndef VL_CONNECTION_H
#define VL_CONNECTION_H

#include <vector>

namespace vl
{

/// Bytes of the length prefix that leads every message.
const int PREFIX_BYTES = 4;

// Results of Connection::fillMessage beside a message length.
const int FILL_ERROR = -1;
const int MALFORMED = -2;

class Connection
{
public:
    /// Takes ownership of a connected, non-blocking socket.
    explicit Connection(int new_socket);

    /// Closes the socket if close() was not called.
    ~Connection();

    Connection(const Connection&) = delete;
    void operator=(const Connection&) = delete;

    int getSocket() const;

    /// Reads from the socket until target bytes are held or nothing more waits; never blocks.
    /// 0, or -1 on a receive error (errno tells which).
    int fill(int target);

    /// Brings the first message into the buffer, never more. Its length once all of it is
    /// held, 0 while it is not, FILL_ERROR on a receive error, MALFORMED when its length
    /// prefix is below PREFIX_BYTES or above max_length.
    int fillMessage(int max_length);

    /// Bytes held, plus bytes still waiting on the socket; -1 when the socket cannot say.
    int countWaiting() const;

    int getHeld() const;

    /// The length prefix of the first held message (needs PREFIX_BYTES held).
    int heldLength() const;

    /// Copies up to bytes held bytes into buffer and, unless peek, drops them; how many.
    int take(void* buffer, int bytes, bool peek);

    /// Sends all bytes, waiting at most timeout_ms for room; 0, or -1 (errno tells why).
    int sendAll(const void* buffer, int bytes, int timeout_ms);

    /// Whether the peer has closed its side (the held bytes are all that will come).
    bool isPeerClosed() const;

    /// Whether the byte stream can no longer be trusted (a message went out in part).
    bool isBroken() const;

    /// Closes the socket; the result of the system call.
    int close();

private:
    int socket;             // the connected socket, or -1 once closed
    std::vector<char> held; // bytes received but not yet read by the game
    bool peer_closed;       // end of stream seen
    bool broken;            // a send failed part-way
};

} // namespace vl

#endif
