// Keyboard, mouse and close events from a real window on the tests' Xvfb, driven by xdotool.
#include "DisplayManager.h"
#include "GameManager.h"
#include "InputProbe.h"
#include "LogManager.h"
#include "LogReader.h"
#include "WindowFixture.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <thread>

namespace
{

// Runs an action at the start of given frames, then waits long enough for the X server's
// answer to reach the window before the frame reads its input (generously: CI machines are busy).
class FrameScript : public vl::Object
{
public:
    explicit FrameScript(std::map<int, std::function<void()>> init_actions)
        : actions(std::move(init_actions))
    {
        vl::GameManager::getInstance().registerInterest(this, vl::STEP_EVENT);
    }

    ~FrameScript() override
    {
        vl::GameManager::getInstance().unregisterInterest(this, vl::STEP_EVENT);
    }

    int eventHandler(const vl::Event* p_event) override
    {
        const auto action = actions.find(vl::GameManager::getInstance().getStepCount());
        if (p_event->getType() != vl::STEP_EVENT || action == actions.end())
        {
            return 0;
        }
        action->second();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        return 1;
    }

private:
    std::map<int, std::function<void()>> actions;
};

// A second window on the server that holds the keyboard focus while it exists.
class FocusThief
{
public:
    FocusThief()
        : p_display(XOpenDisplay(nullptr))
    {
        const Window root = DefaultRootWindow(p_display);
        window = XCreateSimpleWindow(p_display, root, 0, 0, 10, 10, 0, 0, 0);
        XSelectInput(p_display, window, StructureNotifyMask);
        XMapWindow(p_display, window);
        XEvent event;
        do
        {
            XWindowEvent(p_display, window, StructureNotifyMask, &event);
        } while (event.type != MapNotify); // only a mapped window may take the focus
        XSetInputFocus(p_display, window, RevertToParent, CurrentTime);
        XSync(p_display, False);
    }

    ~FocusThief()
    {
        XDestroyWindow(p_display, window);
        XCloseDisplay(p_display);
    }

private:
    Display* p_display;
    Window window;
};

class InputWindowTest : public vltest::WindowFixture
{
protected:
    void TearDown() override
    {
        // The Xvfb serves every window test of the run: leave nothing pressed.
        if (vltest::hasDisplay())
        {
            std::system("xdotool keyup d mouseup 1 mouseup 3 >/dev/null 2>&1");
        }
        WindowFixture::TearDown();
    }

    // Runs the game loop with the script until game over (the probe ends it at stop_at) and
    // returns the events the probe received.
    std::vector<std::string> runGame(const std::map<int, std::function<void()>>& script,
                                     int stop_at)
    {
        std::vector<std::string> events;
        EXPECT_EQ(startEngine(), 0);
        if (vl::GameManager::getInstance().isStarted())
        {
            vltest::InputProbe* p_probe = new vltest::InputProbe(stop_at);
            new FrameScript(script);
            vl::GameManager::getInstance().run();
            events = p_probe->events;
            vl::GameManager::getInstance().shutDown();
        }
        return events;
    }

    // Runs xdotool with the arguments; WINDOW in them stands for the game window's id.
    static void xdotool(std::string arguments)
    {
        const std::string id = std::to_string(windowId());
        for (size_t at = arguments.find("WINDOW"); at != std::string::npos;
             at = arguments.find("WINDOW"))
        {
            arguments.replace(at, 6, id);
        }
        ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << arguments;
    }

    static unsigned long windowId()
    {
        return vl::DisplayManager::getInstance().getRenderer()->getWindowHandle();
    }

    static std::vector<std::string> only(const std::vector<std::string>& events,
                                         const std::string& kind)
    {
        std::vector<std::string> kept;
        for (const std::string& event : events)
        {
            if (event.find(kind) != std::string::npos)
            {
                kept.push_back(event);
            }
        }
        return kept;
    }
};

TEST_F(InputWindowTest, HoldingDGivesPressedHeldEveryFrameAndReleased)
{
    writeConfig(windowConfig() + "frame_time:20,\ninput_record:" + path("live.txt") + ",\n");
    const std::vector<std::string> live =
        runGame({{2, [] { xdotool("keydown d"); }}, {6, [] { xdotool("keyup d"); }}}, 8);

    EXPECT_EQ(only(live, "keyboard"),
              (std::vector<std::string>{
                  "2 keyboard action 0 key 39", // KEY_PRESSED D
                  "2 keyboard action 2 key 39", // KEY_HELD D
                  "3 keyboard action 2 key 39", "4 keyboard action 2 key 39",
                  "5 keyboard action 2 key 39",
                  "6 keyboard action 1 key 39", // KEY_RELEASED D
              }));

    // The recording of the live session replays, without a window, to the same events.
    writeConfig("headless:true,\nframe_time:0,\ninput_replay:" + path("live.txt") + ",\n");
    EXPECT_EQ(runGame({}, 8), live);
}

TEST_F(InputWindowTest, ClicksAreReportedAtTheirCellWithTheirButton)
{
    writeConfig(windowConfig() + "frame_time:20,\n");
    const std::vector<std::string> events =
        runGame({{2, [] { xdotool("mousemove --window WINDOW 130 100 click 1"); }},
                 {3, [] { xdotool("mousemove --window WINDOW 300 200 click 3"); }},
                 {4, [] { xdotool("mousemove --window WINDOW 20 40 click 2"); }},
                 {5, [] { xdotool("mousemove --window WINDOW 1000 760 click 8"); }}},
                7);
    // Cells are 12.8 by 32 pixels; a side button (8) has no engine counterpart (-1).
    EXPECT_EQ(only(events, "mouse"), (std::vector<std::string>{
                                         "2 mouse action 2 button -1 at (10.15625,3.125)",
                                         "2 mouse action 0 button 0 at (10.15625,3.125)",
                                         "3 mouse action 2 button -1 at (23.4375,6.25)",
                                         "3 mouse action 0 button 1 at (23.4375,6.25)",
                                         "4 mouse action 2 button -1 at (1.5625,1.25)",
                                         "4 mouse action 0 button 2 at (1.5625,1.25)",
                                         "5 mouse action 2 button -1 at (78.125,23.75)",
                                         "5 mouse action 0 button -1 at (78.125,23.75)",
                                     }));
}

TEST_F(InputWindowTest, HeldButtonsAreReportedLeftThenRightEveryFrame)
{
    writeConfig(windowConfig() + "frame_time:20,\n");
    const std::vector<std::string> events =
        runGame({{2, [] { xdotool("mousemove --window WINDOW 64 64 mousedown 1 mousedown 3"); }},
                 {4, [] { xdotool("mouseup 1 mouseup 3"); }}},
                6);
    EXPECT_EQ(only(events, "mouse"), (std::vector<std::string>{
                                         "2 mouse action 2 button -1 at (5,2)",
                                         "2 mouse action 0 button 0 at (5,2)",
                                         "2 mouse action 0 button 1 at (5,2)",
                                         "2 mouse action 1 button 0 at (5,2)", // HELD LEFT
                                         "2 mouse action 1 button 1 at (5,2)", // HELD RIGHT
                                         "3 mouse action 1 button 0 at (5,2)",
                                         "3 mouse action 1 button 1 at (5,2)",
                                     }));
}

TEST_F(InputWindowTest, ClosingTheWindowEndsTheGameWithoutThatFramesHeldKeys)
{
    vl::LogManager::getInstance().setLogLevel(1);
    writeConfig(windowConfig() + "frame_time:20,\ninput_record:" + path("live.txt") + ",\n");
    const std::vector<std::string> events = runGame(
        {{2, [] { xdotool("keydown d"); }}, {4, [] { vltest::requestWindowClose(windowId()); }}},
        30);

    EXPECT_EQ(vl::GameManager::getInstance().getStepCount(), 5); // the loop ended after frame 4
    EXPECT_EQ(only(events, "keyboard"), (std::vector<std::string>{
                                            "2 keyboard action 0 key 39",
                                            "2 keyboard action 2 key 39",
                                            "3 keyboard action 2 key 39",
                                        }));
    EXPECT_TRUE(logHas("InputManager::getInput(): Window close event. Setting game over."));
    EXPECT_EQ(vltest::readLines(path("live.txt")).back(), "frame 4 quit");
}

TEST_F(InputWindowTest, LosingTheFocusReleasesWhatIsHeld)
{
    writeConfig(windowConfig() + "frame_time:20,\n");
    std::unique_ptr<FocusThief> p_thief;
    const std::vector<std::string> events =
        runGame({{2, [] { xdotool("mousemove --window WINDOW 64 64 keydown d mousedown 1"); }},
                 {4, [&p_thief] { p_thief = std::make_unique<FocusThief>(); }},
                 {6, [] { xdotool("keyup d mouseup 1"); }}},
                8);
    // The key and the button stay down at the server, but the window no longer hears them.
    EXPECT_EQ(only(events, "action 2 key"), (std::vector<std::string>{
                                                "2 keyboard action 2 key 39",
                                                "3 keyboard action 2 key 39",
                                            }));
    EXPECT_EQ(only(events, "action 1 button"), (std::vector<std::string>{
                                                   "2 mouse action 1 button 0 at (5,2)",
                                                   "3 mouse action 1 button 0 at (5,2)",
                                               }));
}

} // namespace
