/// The network event.
#include "EventNetwork.h"

#include "LogManager.h"

namespace vl
{

// Reports what happened on a connection as a label, a socket index and a byte count; only the
// label is checked, and the constructor passes its own through the same check in setLabel.
EventNetwork::EventNetwork(NetworkLabel init_label)
    : label(UNDEFINED_NETWORK_LABEL)
    , socket_index(-1)
    , bytes(0)
{
    setType(NETWORK_EVENT);
    setLabel(init_label);
}

void EventNetwork::setLabel(NetworkLabel new_label)
{
    // A cast can bring in a number outside the range: 4, for example, is logged and stored as -1,
    // replacing the earlier label.
    if (new_label < -1 || new_label > 3)
    {
        LogManager::getInstance().writeLog("EventNetwork::setLabel(): Undefined type (%d).",
                                           static_cast<int>(new_label));
        label = UNDEFINED_NETWORK_LABEL;
        return;
    }
    label = new_label;
}

NetworkLabel EventNetwork::getLabel() const
{
    return label;
}

void EventNetwork::setSocketIndex(int new_socket_index)
{
    socket_index = new_socket_index;
}

int EventNetwork::getSocketIndex() const
{
    return socket_index;
}

void EventNetwork::setBytes(int new_bytes)
{
    bytes = new_bytes;
}

int EventNetwork::getBytes() const
{
    return bytes;
}

} // namespace vl
