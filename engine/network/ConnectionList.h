/// The open connections, known to the game by their position (index) in the list.
#ifndef VL_CONNECTION_LIST_H
#define VL_CONNECTION_LIST_H

#include "Connection.h"

#include <memory>
#include <vector>

namespace vl
{

class ConnectionList
{
public:
    /// The number of connections in the list.
    int getCount() const;

    /// The connection at index, or null when the index is out of range (negative ones too).
    Connection* at(int index) const;

    /// Takes ownership of a connected socket; its index.
    int add(int socket);

    /// Where the connection is now, or -1 when it is no longer in the list.
    int indexOf(const Connection* p_connection) const;

    /// Drops the connection (closing its socket if still open); later ones move down.
    void remove(const Connection* p_connection);

    /// The connections whose peers have gone and left nothing to read.
    std::vector<const Connection*> goneEmpty() const;

    /// Writes what each socket takes of its queue and dooms the connections that fail to, or
    /// that were silent longer than idle_timeout ms (when it is above 0), each with a log line;
    /// the doomed connections.
    std::vector<const Connection*> tend(int idle_timeout);

private:
    std::vector<std::unique_ptr<Connection>> connections;
};

} // namespace vl

#endif
