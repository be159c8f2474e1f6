/// Ends the game loop at the next frame after SIGTERM or SIGINT, so that the engine shuts down
/// as usual and the log reaches its file.
#ifndef CHAT_SIGNAL_STOP_H
#define CHAT_SIGNAL_STOP_H

#include "Object.h"

class SignalStop : public vl::Object
{
public:
    /// Installs the handlers for SIGTERM and SIGINT.
    SignalStop();

    int eventHandler(const vl::Event* p_event) override;

    /// Whether a signal ended the game.
    static bool wasSignalled();
};

#endif
