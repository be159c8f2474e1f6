// Start-up, the frame loop and shut-down of the whole engine, headless.
#include "EngineFixture.h"
#include "EventStep.h"
#include "GameManager.h"
#include "LogManager.h"
#include "LogReader.h"
#include "Object.h"
#include "WorldManager.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

using vltest::EngineFixture;

// Records the step numbers it sees and ends the game after a number of steps.
class StepCounter : public vl::Object
{
public:
    explicit StepCounter(int stop_after)
        : stop_after(stop_after)
    {
        // Without this registration no step would reach the counter, and nothing would end the
        // game.
        vl::GameManager::getInstance().registerInterest(this, vl::STEP_EVENT);
    }

    int eventHandler(const vl::Event* p_event) override
    {
        if (p_event->getType() != vl::STEP_EVENT)
        {
            return 0;
        }
        steps.push_back(static_cast<const vl::EventStep*>(p_event)->getStepCount());
        // With stop_after at 10, the tenth event, step 9, ends the game.
        if (static_cast<int>(steps.size()) == stop_after)
        {
            vl::GameManager::getInstance().setGameOver();
        }
        return 1;
    }

    std::vector<int> steps;

private:
    int stop_after;
};

// Index of the first message equal to text, or -1.
int indexOf(const std::vector<std::string>& messages, const std::string& text)
{
    // Looks for the whole message, so a line that merely contains the text does not count.
    const auto it = std::find(messages.begin(), messages.end(), text);
    return it == messages.end() ? -1 : static_cast<int>(it - messages.begin());
}

class GameManagerTest : public EngineFixture
{
};

// Takes the engine through a full life and then reads its log. The counter sees steps 0 to 9, and
// the step count afterwards is 10, the number of steps done.
TEST_F(GameManagerTest, RunsFramesUntilGameOverAndLogsStartAndStopInOrder)
{
    writeConfig("headless:true,\nframe_time:5,\n");
    vl::LogManager::getInstance().setLogLevel(1);
    ASSERT_EQ(startEngine(), 0);
    StepCounter* p_counter = new StepCounter(10);
    vl::GameManager::getInstance().setGameOver(true); // undone by run()
    vl::GameManager::getInstance().run();
    // Read before shutDown, so the check does not depend on what becomes of the counter when the
    // engine stops.
    EXPECT_EQ(p_counter->steps, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(vl::GameManager::getInstance().getStepCount(), 10);
    vl::GameManager::getInstance().shutDown();

    const std::vector<std::string> lines = vltest::readLines(logPath());
    for (const std::string& line : lines)
    {
        EXPECT_TRUE(vltest::hasLogPrefix(line)) << line;
    }
    const std::vector<std::string> messages = logMessages();
    // Other lines may stand between these; only their order matters. The managers stop in the
    // reverse of the order in which they started.
    const std::vector<std::string> in_order = {
        std::string(52, '*'),
        "** Vellumar version 4.17 **",
        "** Game engine started **",
        "-----------------------------------",
        "Vellumar configuration:",
        "  Frame time: 5",
        "  Headless: true",
        "  Scene graph: simple",
        "Working directory:",
        "Log Manager started.",
        "Display manager started.",
        "Input manager started.",
        "Resource manager started.",
        "World manager started.",
        "Path manager started.",
        "GameManager successfully started.",
        "GameManager::run(): starting game loop",
        "GameManager::run(): end of game loop",
        "Path manager stopped",
        "World manager stopped",
        "Resource manager stopped",
        "Input manager stopped",
        "Display manager stopped",
        "** Game engine stopped **",
    };
    // The index of the last match; -1 makes the first search begin at message 0.
    int previous = -1;
    for (const std::string& text : in_order)
    {
        // Starting one past the last match is what enforces the order: a text that occurs only
        // earlier counts as missing.
        const auto it = std::find(messages.begin() + (previous + 1), messages.end(), text);
        ASSERT_NE(it, messages.end()) << "missing or out of order: " << text;
        previous = static_cast<int>(it - messages.begin());
    }
    // Networking is off by default and the file above does not turn it on.
    EXPECT_EQ(indexOf(messages, "Network manager started."), -1);
}

// The refused second start leaves the first one working, so its warning can still be found in the
// log.
TEST_F(GameManagerTest, SecondStartUpWarnsAndFails)
{
    ASSERT_EQ(startEngine(), 0);
    EXPECT_EQ(startEngine(), -1);
    EXPECT_TRUE(logHas("GameManager::startup(): Warning! GameManager already started."));
}

TEST_F(GameManagerTest, FailsWhenTheLogCannotBeOpened)
{
    // Opening a file does not create its directory, so the log cannot start, and the engine's
    // start fails with it.
    setenv("VELLUMAR_LOG", path("missing-dir/test.log").c_str(), 1);
    EXPECT_EQ(startEngine(), -1);
}

TEST_F(GameManagerTest, SizesTheWorldToTheWindowInCells)
{
    // Sizes other than the default 80 by 24, so the result must come from the file.
    writeConfig("headless:true,\nwindow_horizontal_chars:70,\nwindow_vertical_chars:20,\n");
    ASSERT_EQ(startEngine(), 0);
    const vl::Box boundary = vl::WorldManager::getInstance().getBoundary();
    EXPECT_EQ(boundary.getHorizontal(), 70);
    EXPECT_EQ(boundary.getVertical(), 20);
    // The view starts out covering the whole world.
    EXPECT_TRUE(vl::WorldManager::getInstance().getView() == boundary);
}

} // namespace
