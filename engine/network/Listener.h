/// A server's listening socket: opened on a port, asked for one waiting connection at a time.
#ifndef VL_LISTENER_H
#define VL_LISTENER_H

#include <string>

namespace vl
{

class Listener
{
public:
    /// Not listening until open().
    Listener();

    /// Closes the socket if it is open.
    ~Listener();

    Listener(const Listener&) = delete;
    void operator=(const Listener&) = delete;

    /// Listens on the port (every interface, or only address), non-blocking; 0, or -1 after
    /// writing why.
    int open(const std::string& address, const std::string& port);

    /// Stops listening, freeing the port.
    void close();

    /// Whether a socket is listening.
    bool isOpen() const;

    /// The port listened on, or -1.
    int getPort() const;

    /// One waiting connection as a non-blocking socket; -1 when none waits, -2 after writing
    /// the error.
    int take();

private:
    int sock; // the listening socket, or -1
};

} // namespace vl

#endif
