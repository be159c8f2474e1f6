// Peers that vanish, flood, send garbage or connect by the thousand: no crash, hang or leak.
#include "NetworkFixture.h"
#include "NetworkManager.h"
#include "NetworkTesting.h"

#include <gtest/gtest.h>

#include <random>

namespace
{

using vltest::frame;
using vltest::message;
using vltest::Peer;
using vltest::Seen;
using vltest::waitFor;

class NetworkRobustnessTest : public vltest::NetworkFixture
{
protected:
    // Polls until every connection is gone; false if some stayed open.
    bool pollUntilNoConnections()
    {
        return waitFor(
            [this]
            {
                pollAll();
                return network.getNumConnections() == 0;
            });
    }

    vl::NetworkManager& network = vl::NetworkManager::getInstance();
};

enum class Vanish
{
    CLOSE,
    RESET
};

struct VanishCase
{
    const char* name;
    std::string sent;
    Vanish how;
    std::vector<Seen> expected; // from the first poll on, reading every message
    const char* logged;
};

TEST_F(NetworkRobustnessTest, APeerThatVanishesIsClosedAfterItsWholeMessagesAreDelivered)
{
    startServer();
    const VanishCase cases[] = {
        {"silent", "", Vanish::CLOSE, {{vl::CLOSE, 0, 0}}, nullptr},
        {"after a message",
         message("bye"),
         Vanish::CLOSE,
         {{vl::DATA, 0, 7}, {vl::CLOSE, 0, 0}},
         nullptr},
        {"in mid-prefix", "ab", Vanish::CLOSE, {{vl::CLOSE, 0, 0}}, "(2 bytes dropped)"},
        {"in mid-message",
         message("whole") + frame(100, std::string(20, 'h')),
         Vanish::CLOSE,
         {{vl::DATA, 0, 9}, {vl::CLOSE, 0, 0}},
         "Sock index 0 closed by its peer in mid-message (24 bytes dropped)."},
        {"by reset", frame(100, "half"), Vanish::RESET, {{vl::CLOSE, 0, 0}}, nullptr},
    };
    p_recorder->on_event = [this](const vl::EventNetwork& event)
    {
        std::string payload;
        if (event.getLabel() == vl::DATA)
        {
            network.receiveMessage(event.getSocketIndex(), payload);
        }
    };
    for (const VanishCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        auto p_peer = join();
        p_recorder->seen.clear();
        ASSERT_TRUE(p_peer->write(test.sent));
        test.how == Vanish::CLOSE ? p_peer->close() : p_peer->reset();
        EXPECT_TRUE(pollUntilNoConnections());
        EXPECT_EQ(p_recorder->seen, test.expected);
        if (test.logged != nullptr)
        {
            EXPECT_TRUE(logHas(test.logged));
        }
    }
}

TEST_F(NetworkRobustnessTest, VanishingPeersLeaveNoDescriptorOpen)
{
    startServer();
    network.setMaxSockets(60);
    const int before = vltest::countOpenFds();
    for (int round = 0; round < 3; round++)
    {
        std::vector<std::unique_ptr<Peer>> peers;
        for (int i = 0; i < 60; i++)
        {
            peers.push_back(join());
            peers.back()->write(frame(1000, std::string(i * 10, 'v')));
        }
        ASSERT_EQ(network.getNumConnections(), 60);
        for (std::size_t i = 0; i < peers.size(); i++)
        {
            i % 2 == 0 ? peers[i]->close() : peers[i]->reset();
        }
        EXPECT_TRUE(pollUntilNoConnections());
    }
    EXPECT_EQ(vltest::countOpenFds(), before);
}

TEST_F(NetworkRobustnessTest, ABurstOfThousandsOfConnectionsLeavesOnlyTheAcceptedOne)
{
    startServer();
    const int before = vltest::countOpenFds();
    std::unique_ptr<Peer> p_kept;
    for (int wave = 0; wave < 10; wave++)
    {
        std::vector<std::unique_ptr<Peer>> peers;
        for (int i = 0; i < 250; i++)
        {
            peers.push_back(std::make_unique<Peer>(port));
        }
        for (std::size_t i = 0; i < peers.size(); i++)
        {
            network.accept(); // one per frame, as the game loop calls it
        }
        EXPECT_EQ(network.accept(), -1);
        EXPECT_EQ(network.getNumConnections(), 1);
        if (wave == 0)
        {
            p_kept = std::move(peers.front());
            peers.erase(peers.begin());
        }
        for (const auto& p_refused : peers)
        {
            ASSERT_TRUE(p_refused->waitForClose());
        }
    }
    EXPECT_EQ(p_recorder->seen, (std::vector<Seen>{{vl::ACCEPT, 0, 0}}));
    p_kept->close();
    EXPECT_TRUE(pollUntilNoConnections());
    EXPECT_EQ(vltest::countOpenFds(), before);
}

TEST_F(NetworkRobustnessTest, RandomBytesNeverCrashAndNeverBecomeData)
{
    startServer("max_message_size:512,\n");
    for (const unsigned seed : {1u, 2u, 3u, 42u, 1234u})
    {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        std::string garbage(64 * 1024, '\0');
        for (char& byte : garbage)
        {
            byte = static_cast<char>(random());
        }
        auto p_peer = join();
        p_recorder->seen.clear();
        p_peer->write(garbage, [this] { pollAll(); });
        EXPECT_TRUE(pollUntilNoConnections());
        // Random prefixes are almost never valid lengths; the first one ends the connection.
        ASSERT_FALSE(p_recorder->seen.empty());
        EXPECT_EQ(p_recorder->seen.back(), (Seen{vl::CLOSE, 0, 0}));
        EXPECT_TRUE(logHas("malformed message length"));
    }
}

TEST_F(NetworkRobustnessTest, MessagesSplitAnywhereArriveIntact)
{
    startServer();
    std::mt19937 random(7);
    std::vector<std::string> sent;
    std::string stream;
    for (int i = 0; i < 300; i++)
    {
        std::string payload(random() % 700, '\0');
        for (char& byte : payload)
        {
            byte = static_cast<char>(random());
        }
        sent.push_back(payload);
        stream += message(payload);
    }
    auto p_peer = join();
    std::vector<std::string> got;
    p_recorder->on_event = [&](const vl::EventNetwork& event)
    {
        std::string payload;
        if (event.getLabel() == vl::DATA &&
            network.receiveMessage(event.getSocketIndex(), payload) == event.getBytes())
        {
            got.push_back(payload);
        }
    };
    // Pieces of 1 to 100 bytes, the manager polling between them.
    for (std::size_t at = 0; at < stream.size();)
    {
        const std::size_t piece = 1 + random() % 100;
        ASSERT_TRUE(p_peer->write(stream.substr(at, piece)));
        at += piece;
        pollAll();
    }
    ASSERT_TRUE(waitFor(
        [&]
        {
            pollAll();
            return got.size() == sent.size();
        }));
    EXPECT_TRUE(got == sent);
}

TEST_F(NetworkRobustnessTest, SendingToAVanishedPeerFailsWithoutKillingTheProcess)
{
    startServer();
    auto p_peer = join();
    p_peer->reset();
    int result = 0;
    for (int attempt = 0; attempt < 10 && result != -1; attempt++)
    {
        result = network.sendMessage(0, "anyone there?");
    }
    EXPECT_EQ(result, -1); // and no SIGPIPE ended the test
    EXPECT_TRUE(logHas("NetworkManager::send(): Error! send() returned:"));
    EXPECT_TRUE(pollUntilNoConnections());
}

// A peer with a 4,096-byte receive buffer that never reads, sent 2,048-byte messages: every
// send is queued at once (none waits for the peer) until the queue passes its bound; then the
// connection is closed at the next poll.
TEST_F(NetworkRobustnessTest, APeerThatStopsReadingIsNeverWaitedForAndIsClosedOnceTooFarBehind)
{
    startServer("max_send_queue:65536,\n");
    Peer peer(port, 4096);
    ASSERT_TRUE(waitFor([this] { return network.accept() == 0; }));
    const std::string payload(2044, 'r');
    int sent = 0;
    int queued_before = 0;
    while (network.sendMessage(0, payload) == 2048)
    {
        sent++;
        ASSERT_GE(network.getQueued(0), queued_before);
        queued_before = network.getQueued(0);
        ASSERT_LT(sent, 10000);
    }
    // Whatever the kernel holds for the peer, at least the bound itself was queued.
    EXPECT_GE(sent, 65536 / 2048);
    EXPECT_GT(network.getQueued(0), 65536);
    EXPECT_TRUE(logHas("NetworkManager::send(): Error! Sock index 0 is "));
    EXPECT_TRUE(logHas(" bytes behind (more than max_send_queue, 65536); closing it."));
    EXPECT_FALSE(logHas("timed out"));
    EXPECT_EQ(network.sendMessage(0, payload), -1); // nothing more is taken
    p_recorder->seen.clear();
    network.serviceConnections();
    EXPECT_EQ(p_recorder->seen, (std::vector<Seen>{{vl::CLOSE, 0, 0}}));
}

// What a slow reader's socket could not take goes out in later frames, in order and whole.
TEST_F(NetworkRobustnessTest, QueuedBytesReachAPeerThatReadsLate)
{
    startServer();
    Peer peer(port, 4096);
    ASSERT_TRUE(waitFor([this] { return network.accept() == 0; }));
    std::string expected;
    // Until the kernel's buffers are full and a quarter megabyte waits in the queue.
    for (int i = 0; network.getQueued(0) < 256 * 1024; i++)
    {
        const std::string payload(2044, static_cast<char>('a' + i % 26));
        ASSERT_EQ(network.sendMessage(0, payload), 2048);
        expected += message(payload);
        ASSERT_LT(i, 10000);
    }
    EXPECT_TRUE(peer.readUntil(expected.size(), [this] { network.serviceConnections(); }));
    EXPECT_TRUE(peer.received() == expected);
    EXPECT_EQ(network.getQueued(0), 0);
    EXPECT_EQ(network.getNumConnections(), 1);
}

// Messages of every size, empty ones and raw sends among them, cut anywhere by a full socket
// (inside a length prefix too): the peer reads them back byte for byte, in order.
TEST_F(NetworkRobustnessTest, QueuedMessagesOfEverySizeArriveInOrderAndWhole)
{
    startServer();
    Peer peer(port, 4096);
    ASSERT_TRUE(waitFor([this] { return network.accept() == 0; }));
    const std::size_t sizes[] = {0, 1, 3, 4, 5, 2044, 7, 16384, 2, 70000, 0, 511};
    std::string expected;
    // The second burst is queued in the room of the first one's written pieces, sizes shifted.
    for (int burst = 0; burst < 2; burst++)
    {
        SCOPED_TRACE(burst);
        for (int i = 0; network.getQueued(0) < 256 * 1024 || i < 200; i++)
        {
            const std::size_t size = sizes[(i + 5 * burst) % 12];
            const std::string payload(size, static_cast<char>('a' + (i + burst) % 26));
            if (i % 5 == 4)
            {
                ASSERT_EQ(network.send(0, payload.data(), static_cast<int>(payload.size())),
                          static_cast<int>(payload.size()));
                expected += payload;
            }
            else
            {
                ASSERT_EQ(network.sendMessage(0, payload), static_cast<int>(payload.size()) + 4);
                expected += message(payload);
            }
            ASSERT_LT(i, 10000);
        }
        EXPECT_TRUE(peer.readUntil(expected.size(), [this] { network.serviceConnections(); }));
        EXPECT_TRUE(peer.received() == expected);
        EXPECT_EQ(network.getQueued(0), 0);
    }
}

} // namespace
