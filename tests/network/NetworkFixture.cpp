/// Network test set-up.
#include "NetworkFixture.h"

#include "NetworkManager.h"
#include "NetworkTesting.h"

namespace vltest
{

void NetworkFixture::startServer(const std::string& extra_config)
{
    // If the engine or the server fails to start, the ASSERT leaves only this helper, with port
    // still -1 and p_recorder null.
    writeConfig("headless:true,\nnetworking:true,\n" + extra_config);
    ASSERT_EQ(startEngine(), 0);
    vl::NetworkManager& network = vl::NetworkManager::getInstance();
    // Port 0 lets the system pick a free one, so the real number is asked for afterwards.
    ASSERT_EQ(network.setServer("0", "127.0.0.1"), 0);
    port = network.getPort();
    ASSERT_GT(port, 0);
    p_recorder = new EventRecorder();
}

std::unique_ptr<Peer> NetworkFixture::join()
{
    auto p_peer = std::make_unique<Peer>(port);
    EXPECT_TRUE(p_peer->isConnected());
    EXPECT_TRUE(waitFor([] { return vl::NetworkManager::getInstance().accept() >= 0; }));
    return p_peer;
}

void NetworkFixture::pollAll()
{
    vl::NetworkManager& network = vl::NetworkManager::getInstance();
    // The count is read again on every pass because genDataEvents() may close a connection.
    for (int i = 0; i < network.getNumConnections(); i++)
    {
        network.genDataEvents(i);
    }
}

} // namespace vltest
