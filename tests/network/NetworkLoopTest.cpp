// The game loop's network step: every waiting connection accepted, messages drained within a fifth
// of a frame.
#include "EventStep.h"
#include "GameManager.h"
#include "NetworkFixture.h"
#include "NetworkManager.h"
#include "NetworkTesting.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

namespace
{

using vltest::message;
using vltest::Seen;

// Ends the game after a number of frames.
class FrameLimit : public vl::Object
{
public:
    explicit FrameLimit(int init_frames)
        : frames(init_frames)
    {
        registerInterest(vl::STEP_EVENT);
    }

    int eventHandler(const vl::Event* p_event) override
    {
        // Steps count from 0, hence the + 1: with frames at 3, the step event that carries count 2
        // ends the game.
        if (p_event->getType() == vl::STEP_EVENT &&
            static_cast<const vl::EventStep*>(p_event)->getStepCount() + 1 >= frames)
        {
            vl::GameManager::getInstance().setGameOver();
        }
        return 0;
    }

private:
    int frames;
};

class NetworkLoopTest : public vltest::NetworkFixture
{
protected:
    vl::NetworkManager& network = vl::NetworkManager::getInstance();
};

TEST_F(NetworkLoopTest, TheLoopAcceptsEveryWaitingConnectionAndDeliversEveryMessage)
{
    startServer("frame_time:50,\n"); // all of it fits in one frame's network time when loaded
    // The default limit is one connection, which would turn the second peer away.
    network.setMaxSockets(2);
    std::vector<std::string> got;
    // Reading inside the event is what lets the loop move on: a message left unread is reported
    // again on the next pass. The return value includes the 4-byte prefix, so it is above 0 even
    // for an empty payload.
    p_recorder->on_event = [&](const vl::EventNetwork& event)
    {
        std::string payload;
        if (event.getLabel() == vl::DATA &&
            network.receiveMessage(event.getSocketIndex(), payload) > 0)
        {
            got.push_back(std::to_string(event.getSocketIndex()) + ":" + payload);
        }
    };
    // Both peers connect and write before the loop runs. The system completes the connections and
    // holds the bytes until the first frame accepts them.
    vltest::Peer first(port);
    vltest::Peer second(port);
    ASSERT_TRUE(first.write(message("a") + message("b") + message("c")));
    ASSERT_TRUE(second.write(message("d")));
    new FrameLimit(5);
    vl::GameManager::getInstance().run();

    // Frame 0 accepts both peers, then takes one message from each in turn until none is left.
    EXPECT_EQ(p_recorder->seen, (std::vector<Seen>{{vl::ACCEPT, 0, 0},
                                                   {vl::ACCEPT, 1, 0},
                                                   {vl::DATA, 0, 5},
                                                   {vl::DATA, 1, 5},
                                                   {vl::DATA, 0, 5},
                                                   {vl::DATA, 0, 5}}));
    // Each message was 5 bytes on the wire, 4 of prefix and 1 of payload. Index 1 has only one
    // message, so after the first round index 0 is served alone.
    EXPECT_EQ(got, (std::vector<std::string>{"0:a", "1:d", "0:b", "0:c"}));
    EXPECT_FALSE(logHas("Residual network data."));
}

TEST_F(NetworkLoopTest, AFloodNobodyReadsIsCutOffAtTheFrameBudget)
{
    // A fifth of a 10 ms frame leaves 2 ms for the network. The recorder has no on_event here, so
    // the one message stays waiting and uses up that time in each frame.
    startServer("frame_time:10,\n");
    vltest::Peer peer(port);
    ASSERT_TRUE(peer.write(message("nobody reads this")));
    new FrameLimit(3);
    vl::GameManager::getInstance().run();
    EXPECT_EQ(vl::GameManager::getInstance().getStepCount(), 3);
    // Two of the three frames have to end their network time with data still waiting.
    EXPECT_GE(logCount("GameManager::run(): Warning! Residual network data."), 2);
    EXPECT_GT(p_recorder->seen.size(), 10u); // reported again on every pass
}

// Port scanners and broken clients connect and leave by the thousand; a real client behind
// them in the queue is still served in the loop's first frame.
TEST_F(NetworkLoopTest, AfterABurstOfAThousandConnectsARealClientIsServedInTheFirstFrame)
{
    startServer("max_sockets:8,\n");
    ASSERT_EQ(network.getMaxSockets(), 8);
    // Nothing accepts during this loop, so the closed connections pile up ahead of the real
    // client. They far outnumber the 8 places, so the loop has to free places again within the
    // frame to reach the client.
    for (int i = 0; i < 1000; i++)
    {
        vltest::Peer scanner(port); // connects, and closes as it goes out of scope
        ASSERT_TRUE(scanner.isConnected());
    }
    vltest::Peer client(port);
    ASSERT_TRUE(client.write(message("real")));
    int served_in = -1;
    p_recorder->on_event = [&](const vl::EventNetwork& event)
    {
        std::string payload;
        if (event.getLabel() == vl::DATA &&
            network.receiveMessage(event.getSocketIndex(), payload) > 0 && payload == "real")
        {
            // The step count is still 0 while the first frame runs, so 0 below means served at
            // once and -1 means never.
            served_in = vl::GameManager::getInstance().getStepCount();
        }
    };
    new FrameLimit(3);
    vl::GameManager::getInstance().run();
    EXPECT_EQ(served_in, 0);
    EXPECT_EQ(network.getNumConnections(), 1);
    // A refusal would mean that dead connections still held all 8 places when another one was
    // accepted.
    EXPECT_FALSE(logHas("Refused"));
}

TEST_F(NetworkLoopTest, ConnectionsBeyondTheLimitAreRefusedWithOneLineAtTheDefaultLevel)
{
    startServer("max_sockets:3,\n");
    std::vector<std::unique_ptr<vltest::Peer>> peers;
    for (int i = 0; i < 20; i++)
    {
        peers.push_back(std::make_unique<vltest::Peer>(port));
    }
    // The result counts only the connections that were kept: of 20 waiting, 3 stay and 17 are
    // refused, all reported in a single line.
    EXPECT_EQ(network.acceptAll(), 3);
    EXPECT_EQ(network.getNumConnections(), 3);
    EXPECT_EQ(logCount("NetworkManager::acceptAll(): Warning! Refused 17 connection(s) at the "
                       "limit (3); use NM.setMaxSockets() or the key max_sockets to change."),
              1);
    // Connections are taken in the order they were made, so peers 0 to 2 hold the places and 3 to
    // 19 see their sockets closed.
    for (std::size_t i = 3; i < peers.size(); i++)
    {
        EXPECT_TRUE(peers[i]->waitForClose());
    }
}

TEST_F(NetworkLoopTest, SilentConnectionsAreClosedAfterTheIdleTimeout)
{
    startServer("max_sockets:2,\nidle_timeout:100,\n");
    EXPECT_EQ(network.getIdleTimeout(), 100);
    vltest::Peer silent(port);
    vltest::Peer talker(port);
    ASSERT_EQ(network.acceptAll(), 2);
    // The index comes from the event because the talker starts at index 1 and moves down to 0 once
    // the silent peer is closed.
    p_recorder->on_event = [&](const vl::EventNetwork& event)
    {
        std::string payload;
        if (event.getLabel() == vl::DATA)
        {
            network.receiveMessage(event.getSocketIndex(), payload);
        }
    };
    // 300 ms of frames; the talker says something every 10 ms.
    for (int i = 0; i < 30; i++)
    {
        ASSERT_TRUE(talker.write(message("hi")));
        network.serviceConnections();
        pollAll();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // After the close the talker sits at index 0 itself, so a count of exactly one for the line
    // below also shows that the talker was never timed out.
    EXPECT_EQ(network.getNumConnections(), 1);
    EXPECT_EQ(logCount("NetworkManager::serviceConnections(): Sock index 0 silent for more than "
                       "100 ms; closing it."),
              1);
    EXPECT_TRUE(silent.waitForClose());
}

TEST_F(NetworkLoopTest, IdleConnectionsStayOpenByDefault)
{
    startServer();
    EXPECT_EQ(network.getIdleTimeout(), 0);
    vltest::Peer silent(port);
    ASSERT_EQ(network.acceptAll(), 1);
    // A timeout of 0 means none at all, so 50 ms of silence must not cost the peer its place.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    network.serviceConnections();
    EXPECT_EQ(network.getNumConnections(), 1);
}

} // namespace
