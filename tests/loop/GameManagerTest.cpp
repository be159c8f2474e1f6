// Start-up, the frame loop and shut-down of the whole engine, headless.
#include "GameManager.h"

#include "Config.h"
#include "EngineFixture.h"
#include "EventStep.h"
#include "LogManager.h"
#include "LogReader.h"
#include "NetworkManager.h"
#include "Object.h"
#include "Platform.h"
#include "WorldManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <sched.h>
#include <set>

namespace
{

using vltest::EngineFixture;

// Records the step numbers it sees and ends the game after a number of steps; may make
// chosen frames overrun by working (sleeping) through them.
class StepCounter : public vl::Object
{
public:
    explicit StepCounter(int init_stop_after,
                         std::set<int> init_slow_steps = {},
                         int init_slow_ms = 0)
        : stop_after(init_stop_after)
        , slow_steps(std::move(init_slow_steps))
        , slow_ms(init_slow_ms)
    {
        registerInterest(vl::STEP_EVENT); // undone when the world deletes it
    }

    int eventHandler(const vl::Event* p_event) override
    {
        if (p_event->getType() != vl::STEP_EVENT)
        {
            return 0;
        }
        const int step = static_cast<const vl::EventStep*>(p_event)->getStepCount();
        steps.push_back(step);
        policies.push_back(sched_getscheduler(0) & ~SCHED_RESET_ON_FORK);
        if (slow_steps.count(step) > 0)
        {
            vl::platform::sleepMilliseconds(slow_ms);
        }
        if (static_cast<int>(steps.size()) == stop_after)
        {
            vl::GameManager::getInstance().setGameOver();
        }
        return 1;
    }

    std::vector<int> steps;
    std::vector<int> policies; // the loop thread's scheduling policy in each step

private:
    int stop_after;
    std::set<int> slow_steps;
    int slow_ms;
};

// Index of the first message equal to text, or -1.
int indexOf(const std::vector<std::string>& messages, const std::string& text)
{
    const auto it = std::find(messages.begin(), messages.end(), text);
    return it == messages.end() ? -1 : static_cast<int>(it - messages.begin());
}

class GameManagerTest : public EngineFixture
{
};

TEST_F(GameManagerTest, RunsFramesUntilGameOverAndLogsStartAndStopInOrder)
{
    writeConfig("headless:true,\nframe_time:5,\n");
    vl::LogManager::getInstance().setLogLevel(1);
    ASSERT_EQ(startEngine(), 0);
    StepCounter* p_counter = new StepCounter(10);
    vl::GameManager::getInstance().setGameOver(true); // undone by run()
    vl::GameManager::getInstance().run();
    EXPECT_EQ(p_counter->steps, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(vl::GameManager::getInstance().getStepCount(), 10);
    vl::GameManager::getInstance().shutDown();

    const std::vector<std::string> lines = vltest::readLines(logPath());
    for (const std::string& line : lines)
    {
        EXPECT_TRUE(vltest::hasLogPrefix(line)) << line;
    }
    const std::vector<std::string> messages = logMessages();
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
    int previous = -1;
    for (const std::string& text : in_order)
    {
        const auto it = std::find(messages.begin() + (previous + 1), messages.end(), text);
        ASSERT_NE(it, messages.end()) << "missing or out of order: " << text;
        previous = static_cast<int>(it - messages.begin());
    }
    EXPECT_EQ(indexOf(messages, "Network manager started."), -1);
}

TEST_F(GameManagerTest, SecondStartUpWarnsAndFails)
{
    ASSERT_EQ(startEngine(), 0);
    EXPECT_EQ(startEngine(), -1);
    EXPECT_TRUE(logHas("GameManager::startup(): Warning! GameManager already started."));
}

TEST_F(GameManagerTest, FailsWhenTheLogCannotBeOpened)
{
    setenv("VELLUMAR_LOG", path("missing-dir/test.log").c_str(), 1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(startEngine(), -1);
    vl::GameManager::getInstance().shutDown(); // allowed after a failed start
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Error starting log manager!"), std::string::npos) << err;
    EXPECT_NE(err.find("** Game engine stopped **"), std::string::npos) << err;
}

TEST_F(GameManagerTest, ReportsOverrunsExceptInTheFirstFrame)
{
    writeConfig("headless:true,\nframe_time:5,\n");
    ASSERT_EQ(startEngine(), 0);
    // Frame 0 overruns (never reported); frames 3 and 4 overrun back to back, so frame 4
    // follows a frame that did not oversleep and must be reported.
    new StepCounter(7, {0, 3, 4}, 25);
    vl::GameManager::getInstance().run();
    vl::GameManager::getInstance().shutDown();

    const std::string report = "GameManager::run(): Can't keep up! frame_time 5 ms, split ";
    std::set<int> reported_frames;
    for (const std::string& line : vltest::readLines(logPath()))
    {
        const std::string message = vltest::stripLogPrefix(line);
        if (message.compare(0, report.size(), report) == 0)
        {
            reported_frames.insert(vltest::logFrameNumber(line));
            EXPECT_GE(std::atoi(message.c_str() + report.size()), 5) << line;
        }
    }
    EXPECT_EQ(reported_frames.count(0), 0u);
    EXPECT_EQ(reported_frames.count(4), 1u);
}

TEST_F(GameManagerTest, FrameTimeZeroNeverSleepsNorReports)
{
    writeConfig("headless:true,\nframe_time:0,\n");
    ASSERT_EQ(startEngine(), 0);
    new StepCounter(1000, {0, 1, 2}, 5);
    const auto start = std::chrono::steady_clock::now();
    vl::GameManager::getInstance().run();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(vl::GameManager::getInstance().getStepCount(), 1000);
    // Sleeping even 1 ms per frame would take a second.
    EXPECT_LT(elapsed, std::chrono::milliseconds(1000));
    EXPECT_FALSE(logHas("Can't keep up!"));
}

TEST_F(GameManagerTest, WaitsAtRealTimePriorityOnlyWhileFramesKeepUp)
{
    const bool granted = vl::platform::raiseWakeUpPriority() == 0;
    ASSERT_EQ(vl::platform::lowerWakeUpPriority(), 0);
    writeConfig("headless:true,\nframe_time:20,\n");
    vl::LogManager::getInstance().setLogLevel(5);
    ASSERT_EQ(startEngine(), 0);
    // Frames 3 and 6 work longer than a frame: the steps after them must find the loop back at
    // ordinary priority; the frames between keep up and may wait raised.
    auto* p_counter = new StepCounter(9, {3, 6}, 30);
    vl::GameManager::getInstance().run();
    const std::vector<int> policies = p_counter->policies;
    EXPECT_EQ(sched_getscheduler(0), SCHED_OTHER) << "after the loop";
    vl::GameManager::getInstance().shutDown();

    ASSERT_EQ(policies.size(), 9u);
    EXPECT_EQ(policies[0], SCHED_OTHER) << "before the first wait";
    EXPECT_EQ(policies[4], SCHED_OTHER) << "after a frame that fell behind";
    EXPECT_EQ(policies[7], SCHED_OTHER) << "after a frame that fell behind";
    // A thread keeps the raised priority's effect to itself; only frames that kept up raise it
    // (a keeping-up frame may still be late on a loaded machine, so at least one, not all).
    const int raised = static_cast<int>(std::count(policies.begin(), policies.end(), SCHED_FIFO));
    if (granted)
    {
        EXPECT_GT(raised, 0);
    }
    else
    {
        EXPECT_EQ(raised, 0);
        EXPECT_TRUE(logHas("frames wait at ordinary priority"));
    }
}

TEST_F(GameManagerTest, SeedsTheRandomGeneratorFromTheConfiguration)
{
    writeConfig("headless:true,\nrandom_seed:1234,\n");
    vl::LogManager::getInstance().setLogLevel(10);
    ASSERT_EQ(startEngine(), 0);
    const int first = std::rand();
    std::srand(1234);
    EXPECT_EQ(first, std::rand());
    EXPECT_TRUE(logHas("GameManager()::startUp(): srand() seed with 1234"));
}

TEST_F(GameManagerTest, NetworkManagerRunsOnlyWithNetworking)
{
    writeConfig("headless:true,\nnetworking:true,\n");
    vl::LogManager::getInstance().setLogLevel(1);
    ASSERT_EQ(startEngine(), 0);
    EXPECT_TRUE(vl::NetworkManager::getInstance().isStarted());
    new StepCounter(3);
    vl::GameManager::getInstance().run();
    vl::GameManager::getInstance().shutDown();
    EXPECT_FALSE(vl::NetworkManager::getInstance().isStarted());
    const std::vector<std::string> messages = logMessages();
    const int started = indexOf(messages, "Network manager started.");
    const int stopped = indexOf(messages, "Network manager stopped");
    EXPECT_LT(indexOf(messages, "Input manager started."), started);
    EXPECT_LT(started, indexOf(messages, "Resource manager started."));
    EXPECT_LT(indexOf(messages, "Resource manager stopped"), stopped);
    EXPECT_LT(stopped, indexOf(messages, "Input manager stopped"));
}

TEST_F(GameManagerTest, SizesTheWorldToTheWindowInCells)
{
    writeConfig("headless:true,\nwindow_horizontal_chars:70,\nwindow_vertical_chars:20,\n");
    ASSERT_EQ(startEngine(), 0);
    const vl::Box boundary = vl::WorldManager::getInstance().getBoundary();
    EXPECT_EQ(boundary.getHorizontal(), 70);
    EXPECT_EQ(boundary.getVertical(), 20);
    EXPECT_TRUE(vl::WorldManager::getInstance().getView() == boundary);
}

// After a start-up that failed half-way, the managers already started still run; reset
// stops them and puts back every setting that would outlive a stop.
TEST_F(GameManagerTest, ResetStopsWhatAFailedStartUpLeftAndRestoresTheDefaults)
{
    vl::GameManager& game = vl::GameManager::getInstance();
    vl::LogManager& log = vl::LogManager::getInstance();
    vl::NetworkManager& network = vl::NetworkManager::getInstance();
    writeConfig("headless:true,\nnetworking:true,\nframe_time:7,\n");
    ASSERT_EQ(startEngine(), 0);
    new StepCounter(3);
    game.run();
    game.shutDown();
    log.setLogLevel(9);
    network.setMaxSockets(5);
    writeConfig("headless:true,\nnetworking:true,\nwindow_horizontal_chars:0,\n");
    ASSERT_EQ(startEngine(), -1); // the display refuses; the log stays open
    ASSERT_TRUE(log.isStarted());

    game.reset();
    EXPECT_FALSE(log.isStarted());
    EXPECT_FALSE(game.isStarted());
    EXPECT_EQ(log.getLogLevel(), 0);
    EXPECT_EQ(network.getMaxSockets(), 1);
    EXPECT_EQ(game.getStepCount(), 0);
    EXPECT_EQ(game.getFrameTime(), 0);
    EXPECT_FALSE(game.getGameOver());
    EXPECT_FALSE(vl::Config::getInstance().getNetworking());
    EXPECT_EQ(vl::Config::getInstance().getFrameTime(), 33);

    // With nothing running there is nothing to stop, and no "not started" warnings either.
    log.setLogLevel(1);
    testing::internal::CaptureStderr();
    game.reset();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

} // namespace
