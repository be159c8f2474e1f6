/// Finding, adding and dropping connections, and their per-frame upkeep.
#include "ConnectionList.h"

#include "LogManager.h"
#include "Sockets.h"

#include <algorithm>

namespace vl
{

int ConnectionList::getCount() const
{
    return static_cast<int>(connections.size());
}

Connection* ConnectionList::at(int index) const
{
    // Compared unsigned, so negative indexes are out of range too.
    return static_cast<unsigned>(index) < connections.size() ? connections[index].get() : nullptr;
}

int ConnectionList::add(int socket)
{
    // A new connection goes at the end, so the indexes already handed out stay valid; the first
    // one added gets index 0.
    connections.push_back(std::make_unique<Connection>(socket));
    return getCount() - 1;
}

int ConnectionList::indexOf(const Connection* p_connection) const
{
    // Only addresses are compared and p_connection is never dereferenced, so it may point to a
    // connection that has already been destroyed.
    const auto it = std::find_if(connections.begin(), connections.end(),
                                 [p_connection](const std::unique_ptr<Connection>& p_c)
                                 { return p_c.get() == p_connection; });
    return it == connections.end() ? -1 : static_cast<int>(it - connections.begin());
}

void ConnectionList::remove(const Connection* p_connection)
{
    const int index = indexOf(p_connection);
    // A connection that is no longer listed is ignored.
    if (index >= 0)
    {
        // Erasing destroys the Connection and shifts the rest: with 0, 1 and 2 in the list,
        // removing 1 turns 2 into 1.
        connections.erase(connections.begin() + index);
    }
}

std::vector<const Connection*> ConnectionList::goneEmpty() const
{
    // Pointers are gathered instead of indexes, because closing one connection would shift the
    // indexes of those behind it.
    std::vector<const Connection*> gone;
    for (const auto& p_connection : connections)
    {
        if (p_connection->isPeerGoneEmpty())
        {
            gone.push_back(p_connection.get());
        }
    }
    return gone;
}

std::vector<const Connection*> ConnectionList::tend(int idle_timeout)
{
    std::vector<const Connection*> doomed;
    for (int i = 0; i < getCount(); i++)
    {
        Connection& connection = *connections[i];
        // A connection doomed earlier is not written to again, so its failure is logged once.
        if (!connection.isDoomed() && connection.flush() == -1)
        {
            writeSocketError("NetworkManager::send(): Error! send() returned:");
            connection.doom();
        }
        // Tested again because the flush above may just have doomed it. The limit itself is still
        // allowed: with a timeout of 5000, silence of 5000 ms passes and 5001 does not.
        if (!connection.isDoomed() && idle_timeout > 0 && connection.silentFor() > idle_timeout)
        {
            LogManager::getInstance().writeLog(
                "NetworkManager::serviceConnections(): Sock index %d silent for more than %d ms; "
                "closing it.",
                i, idle_timeout);
            connection.doom();
        }
        // This also picks up connections doomed between calls, such as by a failed send. Nothing
        // is erased in this loop, so i and the collected pointers hold until it ends.
        if (connection.isDoomed())
        {
            doomed.push_back(&connection);
        }
    }
    return doomed;
}

} // namespace vl
