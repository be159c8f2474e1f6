// The game loop's network step: one accept per frame, messages drained within a fifth of a frame.
#include "EventStep.h"
#include "GameManager.h"
#include "NetworkFixture.h"
#include "NetworkManager.h"
#include "NetworkTesting.h"

#include <gtest/gtest.h>

namespace
{

using vltest::message;
using vltest::Seen;

// Ends the game after a number of frames.
class FrameLimit : public vl::Object
{
public:
    explicit FrameLimit(int frames)
        : frames(frames)
    {
        registerInterest(vl::STEP_EVENT);
    }

    int eventHandler(const vl::Event* p_event) override
    {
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

TEST_F(NetworkLoopTest, TheLoopAcceptsOneConnectionPerFrameAndDeliversEveryMessage)
{
    startServer("frame_time:10,\n");
    network.setMaxSockets(2);
    std::vector<std::string> got;
    p_recorder->on_event = [&](const vl::EventNetwork& event)
    {
        std::string payload;
        if (event.getLabel() == vl::DATA &&
            network.receiveMessage(event.getSocketIndex(), payload) > 0)
        {
            got.push_back(std::to_string(event.getSocketIndex()) + ":" + payload);
        }
    };
    vltest::Peer first(port);
    vltest::Peer second(port);
    ASSERT_TRUE(first.write(message("a") + message("b") + message("c")));
    ASSERT_TRUE(second.write(message("d")));
    new FrameLimit(5);
    vl::GameManager::getInstance().run();

    // Frame 0 accepts the first peer and drains its three messages; frame 1 the second.
    EXPECT_EQ(p_recorder->seen, (std::vector<Seen>{{vl::ACCEPT, 0, 0},
                                                   {vl::DATA, 0, 5},
                                                   {vl::DATA, 0, 5},
                                                   {vl::DATA, 0, 5},
                                                   {vl::ACCEPT, 1, 0},
                                                   {vl::DATA, 1, 5}}));
    EXPECT_EQ(got, (std::vector<std::string>{"0:a", "0:b", "0:c", "1:d"}));
    EXPECT_FALSE(logHas("Residual network data."));
}

TEST_F(NetworkLoopTest, AFloodNobodyReadsIsCutOffAtTheFrameBudget)
{
    startServer("frame_time:10,\n");
    vltest::Peer peer(port);
    ASSERT_TRUE(peer.write(message("nobody reads this")));
    new FrameLimit(3);
    vl::GameManager::getInstance().run();
    EXPECT_EQ(vl::GameManager::getInstance().getStepCount(), 3);
    EXPECT_GE(logCount("GameManager::run(): Warning! Residual network data."), 2);
    EXPECT_GT(p_recorder->seen.size(), 10u); // reported again on every pass
}

} // namespace
