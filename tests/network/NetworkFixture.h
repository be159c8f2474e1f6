/// An engine with networking on and a server listening on an ephemeral port of 127.0.0.1.
#ifndef VL_TEST_NETWORK_FIXTURE_H
#define VL_TEST_NETWORK_FIXTURE_H

#include "EngineFixture.h"
#include "EventRecorder.h"
#include "Peer.h"

#include <memory>
#include <string>

namespace vltest
{

class NetworkFixture : public EngineFixture
{
protected:
    /// Starts the engine with networking (plus extra_config lines), listens and records events.
    void startServer(const std::string& extra_config = "");

    /// A peer that connects and has been accepted.
    std::unique_ptr<Peer> join();

    /// Calls genDataEvents for every connection once.
    void pollAll();

    int port = -1;
    EventRecorder* p_recorder = nullptr; // owned by the world
};

} // namespace vltest

#endif
