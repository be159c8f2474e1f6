/// The network manager's limits, as built in and as the configuration sets them.
#ifndef VL_NETWORK_SETTINGS_H
#define VL_NETWORK_SETTINGS_H

namespace vl
{

/// Largest message, length prefix included, unless the key max_message_size says otherwise.
const int DEFAULT_MAX_MESSAGE_SIZE = 1024 * 1024;

/// Most bytes a connection may fall behind (sent, not yet taken by its peer) before it is
/// closed, unless the key max_send_queue says otherwise.
const int DEFAULT_MAX_SEND_QUEUE = 4 * 1024 * 1024;

struct NetworkSettings
{
    /// Reads max_sockets, max_message_size, max_send_queue and idle_timeout; a missing key
    /// keeps max_sockets as it is and gives the others their defaults, an unusable value
    /// does the same with a warning.
    void read();

    int max_sockets = 1;                             // most connections kept open at once
    int max_message_size = DEFAULT_MAX_MESSAGE_SIZE; // longest message accepted, in bytes
    int max_send_queue = DEFAULT_MAX_SEND_QUEUE;     // most bytes a connection may lag
    int idle_timeout = 0;                            // ms of silence that close; 0: never
};

} // namespace vl

#endif
