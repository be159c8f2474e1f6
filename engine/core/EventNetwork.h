/// Sent by the network manager when a connection is accepted, closed or has a whole message.
#ifndef VL_EVENT_NETWORK_H
#define VL_EVENT_NETWORK_H

#include "Event.h"

namespace vl
{

inline const std::string NETWORK_EVENT = "vl-network";
// Accepted for interest by the network manager; the engine itself never sends them.
inline const std::string KEYBOARD_NETWORK_EVENT = "vl-keyboard-network";
inline const std::string MOUSE_NETWORK_EVENT = "vl-mouse-network";
inline const std::string CUSTOM_NETWORK_EVENT = "vl-custom-network";

enum NetworkLabel : int
{
    UNDEFINED_NETWORK_LABEL = -1,
    ACCEPT = 0,
    CLOSE = 2,
    DATA = 3,
};

class EventNetwork : public Event
{
public:
    /// With the given label (checked as setLabel does), socket index -1 and 0 bytes.
    explicit EventNetwork(NetworkLabel init_label);

    /// Stores the label; one outside -1..3 is logged and becomes UNDEFINED_NETWORK_LABEL.
    void setLabel(NetworkLabel new_label);

    /// What happened: ACCEPT, CLOSE or DATA.
    NetworkLabel getLabel() const;

    /// The connection's index in the network manager's list.
    void setSocketIndex(int new_socket_index);
    int getSocketIndex() const;

    /// For DATA, the length of the whole message waiting to be received.
    void setBytes(int new_bytes);
    int getBytes() const;

private:
    NetworkLabel label;
    int socket_index; // the connection's place in the network manager's list
    int bytes;        // length of the waiting message, for DATA
};

} // namespace vl

#endif
