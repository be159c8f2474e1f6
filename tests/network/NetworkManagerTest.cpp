// Accepting, framing, reading, sending and closing over real sockets on 127.0.0.1.
#include "NetworkManager.h"

#include "LogManager.h"
#include "NetworkFixture.h"
#include "NetworkTesting.h"

#include <gtest/gtest.h>

#include <climits>

namespace
{

using vltest::frame;
using vltest::message;
using vltest::Seen;
using vltest::waitFor;

class NetworkManagerTest : public vltest::NetworkFixture
{
protected:
    // The manager is a singleton, so the reference can be taken before startServer() has brought
    // the engine up.
    vl::NetworkManager& network = vl::NetworkManager::getInstance();
};

TEST_F(NetworkManagerTest, AcceptsAtIndexZeroAndClosesAClientBeyondTheLimitAtOnce)
{
    startServer();
    // accept() does not wait for a client; with an empty queue it returns -1 at once.
    EXPECT_EQ(network.accept(), -1); // nobody waiting
    vltest::Peer first(port);
    ASSERT_TRUE(waitFor([&] { return network.accept() == 0; }));
    EXPECT_EQ(p_recorder->seen, (std::vector<Seen>{{vl::ACCEPT, 0, 0}}));

    vltest::Peer second(port);
    ASSERT_TRUE(second.isConnected());
    EXPECT_EQ(network.getMaxSockets(), 1);
    // The second client is taken off the queue and closed, but the result is the same -1 as for an
    // empty queue. Only waitForClose() on the client's side tells the two apart, and no ACCEPT
    // event is recorded.
    EXPECT_EQ(network.accept(), -1);
    EXPECT_TRUE(second.waitForClose());
    EXPECT_EQ(network.getNumConnections(), 1);
    EXPECT_EQ(p_recorder->seen.size(), 1u);

    // The first connection still works at index 0.
    ASSERT_TRUE(first.write(message("still here")));
    ASSERT_TRUE(waitFor([&] { return network.genDataEvents(0) == 1; }));
    // 14 bytes are the 4-byte prefix and the 10 characters of the payload; events report the size
    // on the wire.
    EXPECT_EQ(p_recorder->seen.back(), (Seen{vl::DATA, 0, 14}));
}

TEST_F(NetworkManagerTest, ReportsAMessageOnlyOnceAllOfItWaitsAndUntilItIsRead)
{
    startServer();
    auto p_peer = join();
    p_recorder->seen.clear();

    // The prefix announces 100 bytes, itself included, but only its own 4 are sent here. The next
    // write adds 53 + 3 = 56, which makes 60.
    ASSERT_TRUE(p_peer->write(frame(100, "")));
    ASSERT_TRUE(p_peer->write(std::string(53, 'a') + "abc"));
    // 60 of 100 bytes: no event, however often it is polled.
    ASSERT_TRUE(waitFor([&] { return network.isData(0) == 60; }));
    EXPECT_EQ(network.genDataEvents(0), 0);
    EXPECT_EQ(network.genDataEvents(0), 0);
    EXPECT_TRUE(p_recorder->seen.empty());

    // 40 more bytes complete the first message at 100, and the 8 bytes of the next one bring the
    // waiting total to 108.
    ASSERT_TRUE(p_peer->write(std::string(40, 'z') + message("next")));
    ASSERT_TRUE(waitFor([&] { return network.isData(0) == 108; }));
    // Polling reports a message without consuming it, so each poll yields the same event for the
    // first message and none for the one behind it.
    for (int poll = 0; poll < 3; poll++)
    {
        EXPECT_EQ(network.genDataEvents(0), 1);
    }
    EXPECT_EQ(p_recorder->seen, (std::vector<Seen>(3, Seen{vl::DATA, 0, 100})));

    std::string payload;
    // The result counts the prefix while the payload leaves it out: 100 against 53 + 3 + 40 = 96
    // characters.
    EXPECT_EQ(network.receiveMessage(0, payload), 100);
    EXPECT_EQ(payload, std::string(53, 'a') + "abc" + std::string(40, 'z'));
    EXPECT_EQ(network.genDataEvents(0), 1);
    EXPECT_EQ(p_recorder->seen.back(), (Seen{vl::DATA, 0, 8}));
    EXPECT_EQ(network.receiveMessage(0, payload), 8);
    EXPECT_EQ(payload, "next");
    EXPECT_EQ(network.genDataEvents(0), 0);
    // With no whole message waiting the result is 0, not an error.
    EXPECT_EQ(network.receiveMessage(0, payload), 0);
}

TEST_F(NetworkManagerTest, ThreeWaitingBytesAreNoMessage)
{
    startServer();
    auto p_peer = join();
    p_recorder->seen.clear();
    ASSERT_TRUE(p_peer->write("abc"));
    // Three bytes are less than a prefix, so there is no length to judge yet: no event, but no
    // close either.
    ASSERT_TRUE(waitFor([&] { return network.isData(0) == 3; }));
    EXPECT_EQ(network.genDataEvents(0), 0);
    EXPECT_TRUE(p_recorder->seen.empty());
    EXPECT_EQ(network.getNumConnections(), 1);
}

TEST_F(NetworkManagerTest, ReceiveReadsOrPeeksWhateverWaits)
{
    startServer();
    auto p_peer = join();
    ASSERT_TRUE(p_peer->write("hello world"));
    ASSERT_TRUE(waitFor([&] { return network.isData(0) == 11; }));

    char buffer[16] = {};
    // The last argument asks for a peek, so all 11 bytes are still waiting afterwards and the next
    // read starts again at the first one.
    EXPECT_EQ(network.receive(0, buffer, 5, true), 5);
    EXPECT_EQ(std::string(buffer, 5), "hello");
    EXPECT_EQ(network.isData(0), 11);
    EXPECT_EQ(network.receive(0, buffer, 6), 6);
    EXPECT_EQ(std::string(buffer, 6), "hello ");
    // Asking for more than waits returns what is there: 11 - 6 = 5 bytes. Once the socket is
    // drained the result is 0, and the connection stays usable.
    EXPECT_EQ(network.receive(0, buffer, sizeof(buffer)), 5);
    EXPECT_EQ(std::string(buffer, 5), "world");
    EXPECT_EQ(network.receive(0, buffer, sizeof(buffer)), 0);
}

TEST_F(NetworkManagerTest, ClosingIndexZeroMovesTheNextConnectionDown)
{
    startServer();
    network.setMaxSockets(2);
    auto p_first = join();
    auto p_second = join();
    ASSERT_EQ(network.getNumConnections(), 2);
    p_recorder->seen.clear();

    // The event carries the index the connection had when it closed. Indexes stay without gaps, so
    // the second peer is reached at 0 from here on.
    EXPECT_EQ(network.close(0), 0);
    EXPECT_EQ(p_recorder->seen, (std::vector<Seen>{{vl::CLOSE, 0, 0}}));
    EXPECT_EQ(network.getNumConnections(), 1);
    EXPECT_TRUE(p_first->waitForClose());

    ASSERT_TRUE(p_second->write(message("from the second")));
    ASSERT_TRUE(waitFor([&] { return network.genDataEvents(0) == 1; }));
    // 4 bytes of prefix and 15 of payload make 19.
    EXPECT_EQ(p_recorder->seen.back(), (Seen{vl::DATA, 0, 19}));
}

TEST_F(NetworkManagerTest, BadIndexesAreSilentForGenDataEventsButLogged)
{
    startServer();
    auto p_peer = join();
    // With one connection, 1 is the first index past the end; the others are far beyond it or
    // negative.
    for (const int index : {-1, 1, 7, INT_MIN})
    {
        SCOPED_TRACE(index);
        const std::string not_connected = "Sock index " + std::to_string(index) + " not connected.";
        // This has to come before isData(), which logs the very text that genDataEvents() must not
        // log.
        EXPECT_EQ(network.genDataEvents(index), 0);
        EXPECT_FALSE(logHas(not_connected));
        EXPECT_EQ(network.isData(index), -1);
        // The index is part of the text, so lines logged for earlier indexes do not add to this
        // count.
        EXPECT_EQ(logCount("NetworkManager::isData(): Error! " + not_connected), 1);
        char byte = 0;
        EXPECT_EQ(network.receive(index, &byte, 1), -1);
        EXPECT_EQ(network.send(index, &byte, 1), -1);
        EXPECT_EQ(network.close(index), -1);
        EXPECT_TRUE(logHas("NetworkManager::close(): sock_index (" + std::to_string(index) +
                           ") out of range."));
    }
    EXPECT_EQ(network.getNumConnections(), 1);
}

// One prefix that must end the connection; length goes on the wire as it stands, whatever the size
// of the body behind it.
struct MalformedCase
{
    const char* name;
    std::int32_t length;
};

TEST_F(NetworkManagerTest, MalformedLengthsCloseTheConnectionAndAreNeverData)
{
    // A low maximum puts the upper limit within reach of a short message: 64 is allowed and 65 is
    // not.
    startServer("max_message_size:64,\n");
    ASSERT_EQ(network.getMaxMessageSize(), 64);
    const MalformedCase cases[] = {
        {"zero", 0},       {"shorter than its prefix", 3},
        {"negative", -8},  {"one over the maximum", 65},
        {"huge", INT_MAX},
    };
    for (const MalformedCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        auto p_peer = join();
        // Cleared after join(), so that the ACCEPT event is not among those compared below.
        p_recorder->seen.clear();
        // The body is 4 bytes in every case, so for 65 and INT_MAX the announced message never
        // arrives in full. The connection must close on the prefix alone instead of waiting for
        // the rest.
        ASSERT_TRUE(p_peer->write(frame(test.length, "body")));
        ASSERT_TRUE(waitFor(
            [&]
            {
                network.genDataEvents(0);
                return network.getNumConnections() == 0;
            }));
        EXPECT_EQ(p_recorder->seen, (std::vector<Seen>{{vl::CLOSE, 0, 0}}));
        // The log keeps the lines of earlier cases, so the length in the text ties this line to
        // its own case.
        EXPECT_TRUE(logHas("malformed message length (" + std::to_string(test.length) +
                           ", allowed 4 to 64); closing it."));
        EXPECT_TRUE(p_peer->waitForClose());
    }

    // The limits themselves are fine.
    auto p_peer = join();
    p_recorder->seen.clear();
    // The smallest message is a bare prefix of 4 and the largest is 4 + 60 = 64. Both go out in
    // one write, so the second waits behind the first until that one is read.
    ASSERT_TRUE(p_peer->write(frame(4, "") + frame(64, std::string(60, 'm'))));
    ASSERT_TRUE(waitFor([&] { return network.genDataEvents(0) == 1; }));
    std::string payload;
    EXPECT_EQ(network.receiveMessage(0, payload), 4);
    EXPECT_EQ(payload, "");
    ASSERT_TRUE(waitFor([&] { return network.genDataEvents(0) == 1; }));
    EXPECT_EQ(network.receiveMessage(0, payload), 64);
    EXPECT_EQ(p_recorder->seen, (std::vector<Seen>{{vl::DATA, 0, 4}, {vl::DATA, 0, 64}}));
}

TEST_F(NetworkManagerTest, AMessageLargerThanTheSocketCanHoldStillArrivesWhole)
{
    startServer();
    auto p_peer = join();
    p_recorder->seen.clear();
    // The maximum counts the prefix, so the largest payload is 4 bytes shorter.
    std::string payload(vl::DEFAULT_MAX_MESSAGE_SIZE - 4, '\0');
    for (std::size_t i = 0; i < payload.size(); i++)
    {
        // i * 7 alone repeats every 256 bytes, and a block moved by that distance would go
        // unnoticed. The second term breaks the pattern: bytes 0 and 1024 would both be 0, but the
        // latter becomes 1.
        payload[i] = static_cast<char>(i * 7 + i / 1000);
    }
    // The peer can only go on writing while this side drains its socket.
    ASSERT_TRUE(p_peer->write(message(payload), [&] { network.genDataEvents(0); }));
    // The write returns once the system has taken the last byte, which may not have been read on
    // this side yet. Until then the message was incomplete, so the polls during the write recorded
    // no event.
    ASSERT_TRUE(waitFor([&] { return network.genDataEvents(0) == 1; }));
    EXPECT_EQ(p_recorder->seen, (std::vector<Seen>{{vl::DATA, 0, vl::DEFAULT_MAX_MESSAGE_SIZE}}));
    std::string got;
    EXPECT_EQ(network.receiveMessage(0, got), vl::DEFAULT_MAX_MESSAGE_SIZE);
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing two strings of a megabyte each.
    EXPECT_TRUE(got == payload);
}

TEST_F(NetworkManagerTest, ShutDownClosesEveryConnectionAtIndexZeroAndTheListeningSocket)
{
    startServer();
    network.setMaxSockets(3);
    auto p_a = join();
    auto p_b = join();
    auto p_c = join();
    p_recorder->seen.clear();

    network.shutDown();
    // Each close moves the remaining connections down, so all three events carry index 0.
    EXPECT_EQ(p_recorder->seen, (std::vector<Seen>(3, Seen{vl::CLOSE, 0, 0})));
    EXPECT_EQ(network.getNumConnections(), 0);
    EXPECT_FALSE(network.isServer());
    EXPECT_TRUE(p_a->waitForClose());
    EXPECT_TRUE(p_c->waitForClose());
    // The listening socket is gone too, so a new client can no longer connect to the port.
    EXPECT_FALSE(vltest::Peer(port).isConnected());
}

TEST_F(NetworkManagerTest, ConnectsSendsAndReceivesMessagesWithItself)
{
    startServer();
    network.setMaxSockets(2);
    // Both ends live in the same manager: the outgoing end takes index 0 and the accepted end
    // index 1, hence the limit of 2. Only the accepted end raises an ACCEPT event.
    const int client = network.connect("127.0.0.1", std::to_string(port));
    ASSERT_EQ(client, 0);
    ASSERT_TRUE(waitFor([&] { return network.accept() == 1; }));
    EXPECT_EQ(p_recorder->seen, (std::vector<Seen>{{vl::ACCEPT, 1, 0}}));

    std::string got;
    p_recorder->on_event = [&](const vl::EventNetwork& event)
    {
        if (event.getLabel() == vl::DATA)
        {
            network.receiveMessage(event.getSocketIndex(), got);
        }
    };
    EXPECT_EQ(network.sendMessage(client, "ping"), 8);
    ASSERT_TRUE(waitFor([&] { return network.genDataEvents(1) == 1; }));
    EXPECT_EQ(got, "ping");
    // The explicit length of 5 keeps the zero byte and what follows it; as a plain C string the
    // payload would end after two characters. With the prefix, 9 bytes are sent.
    EXPECT_EQ(network.sendMessage(1, std::string("po\0ng", 5)), 9);
    ASSERT_TRUE(waitFor([&] { return network.genDataEvents(0) == 1; }));
    EXPECT_EQ(got, std::string("po\0ng", 5));

    // 1048576 - 3 = 1048573 is one byte more than fits beside the prefix.
    EXPECT_EQ(network.sendMessage(client, std::string(vl::DEFAULT_MAX_MESSAGE_SIZE - 3, 'x')), -1);
    EXPECT_TRUE(logHas("NetworkManager::sendMessage(): Error! 1048573 bytes is more than a "
                       "message holds (1048572)."));
}

TEST_F(NetworkManagerTest, FailuresAreLoggedWithTheSystemText)
{
    // The engine is started by hand because no server may be listening yet, so p_recorder stays
    // null in this test.
    writeConfig("headless:true,\nnetworking:true,\nmax_message_size:lots,\n");
    ASSERT_EQ(startEngine(), 0);
    EXPECT_EQ(network.getMaxMessageSize(), vl::DEFAULT_MAX_MESSAGE_SIZE);
    EXPECT_TRUE(logHas("NetworkManager::startUp(): Warning! max_message_size 'lots' is not a "
                       "number from 4 to 2147483647; using 1048576."));
    // The manager is already running, and a second start is refused.
    EXPECT_EQ(network.startUp(), -1);

    // -2 sets a manager that is not a server apart from the -1 for nobody waiting.
    EXPECT_EQ(network.accept(), -2);
    EXPECT_TRUE(logHas("NetworkManager::accept(): Error! Not setup as server."));

    // A port nobody listens on: take one, then give it back.
    ASSERT_EQ(network.setServer("0", "127.0.0.1"), 0);
    // The number is saved before shutDown() gives the port back; the manager must then be started
    // again before it can connect.
    const std::string free_port = std::to_string(network.getPort());
    EXPECT_EQ(network.setServer("0", "127.0.0.1"), -1);
    EXPECT_TRUE(logHas("NetworkManager::setServer(): Error! Already a server on port"));
    network.shutDown();
    ASSERT_EQ(network.startUp(), 0);
    EXPECT_EQ(network.connect("127.0.0.1", free_port), -1);
    EXPECT_TRUE(logHas("NetworkManager::connect(): Error! connect() to 127.0.0.1 port " +
                       free_port + " returned:"));
    EXPECT_TRUE(logHas("\t111 - Connection refused"));
    // The service name cannot be resolved, so this fails before any connection is tried.
    EXPECT_EQ(network.connect("127.0.0.1", "no-such-service"), -1);
    EXPECT_TRUE(logHas("NetworkManager::connect(): Error! getaddrinfo() returned:"));
    // Failed attempts must not leave a connection behind.
    EXPECT_EQ(network.getNumConnections(), 0);
}

} // namespace
