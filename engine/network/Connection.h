/// One open TCP connection: the bytes taken from its socket but not yet read by the game, and
/// the bytes the game sent that the socket has not yet taken.
#ifndef VL_CONNECTION_H
#define VL_CONNECTION_H

#include <chrono>
#include <cstddef>
#include <deque>
#include <string>
#include <sys/uio.h>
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

    /// The socket's descriptor (owned by the connection until close()).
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

    /// Bytes received from the socket and not yet taken.
    int getHeld() const;

    /// The length prefix of the first held message (needs PREFIX_BYTES held).
    int heldLength() const;

    /// Copies up to bytes held bytes into buffer and, unless peek, drops them; how many.
    int take(void* buffer, int bytes, bool peek);

    /// Takes the first message, of length bytes as fillMessage gave it, into payload without
    /// its prefix.
    void takeMessage(int length, std::string& payload);

    /// Adds the pieces' bytes, in order, behind those already queued and writes what the
    /// socket takes now; never blocks. 0, or -1 on a send error (errno tells which).
    int queue(const iovec* pieces, int count);

    /// Writes queued bytes until the socket takes no more; never blocks. 0, or -1 on a send
    /// error.
    int flush();

    /// Bytes sent by the game that the socket has not taken yet.
    int getQueued() const;

    /// Whether the peer has closed its side (the held bytes are all that will come).
    bool isPeerClosed() const;

    /// Whether the peer has gone and left nothing to read: closing loses nothing.
    bool isPeerGoneEmpty();

    /// Milliseconds since the peer last sent a byte (or since the connection was made), as seen
    /// at this call or the one before: called every frame, that is exact to a frame.
    long silentFor();

    /// Marks the connection for closing at the next poll (something went wrong with it).
    void doom();

    /// Whether doom() has marked the connection for closing.
    bool isDoomed() const;

    /// Closes the socket; the result of the system call.
    int close();

private:
    void keep(const iovec* pieces, int count, std::size_t skip, std::size_t total);
    void retire(std::string& piece);
    long sendPieces(const iovec* pieces, int count);

    int socket;             // the connected socket, or -1 once closed
    std::vector<char> held; // bytes received but not yet read by the game
    // Bytes sent by the game and not yet written, in pieces: a long queue then never has to
    // move as a whole when it grows.
    std::deque<std::string> outgoing;
    std::size_t out_start; // bytes of the first piece already written
    std::size_t queued;    // bytes in outgoing not yet written
    // Written pieces kept for their room: freed memory handed back to the system and taken
    // again would be fresh pages, faulted in and cold, for every burst that queues.
    std::vector<std::string> spare;
    std::size_t spare_room;                           // the spare pieces' capacity in bytes
    bool peer_closed;                                 // end of stream seen
    bool doomed;                                      // to be closed at the next poll
    bool heard;                                       // bytes received since silentFor()
    std::chrono::steady_clock::time_point last_heard; // the peer's last byte, or the start
};

} // namespace vl

#endif
