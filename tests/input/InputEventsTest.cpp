// Held keys and buttons follow the window's press and release events: a table of frames of
// window events and the engine events each frame delivers, through a fake renderer.
#include "DisplayManager.h"
#include "EngineFixture.h"
#include "FakeRenderer.h"
#include "GameManager.h"
#include "InputManager.h"
#include "InputProbe.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using vl::WindowEvent;

// Sets only what a key event needs; the other fields keep their defaults.
WindowEvent key(WindowEvent::Type type, int code)
{
    WindowEvent event;
    event.type = type;
    event.key = code;
    return event;
}

// Also used for pointer moves, where the button number plays no part: the move in the table is
// delivered with button -1. Positions are pixels, so (128, 64) arrives as cell (10, 2).
WindowEvent button(WindowEvent::Type type, int number, int x, int y)
{
    WindowEvent event;
    event.type = type;
    event.button = number;
    event.x = x;
    event.y = y;
    return event;
}

// For events that carry neither key nor position, such as losing the focus or closing the window.
WindowEvent plain(WindowEvent::Type type)
{
    WindowEvent event;
    event.type = type;
    return event;
}

// SFML key codes.
const int A = 0, D = 3, UP = 73, F11 = 95, HYPHEN = 56, UNKNOWN = -1;
const WindowEvent::Type PRESS = WindowEvent::Type::KEY_PRESSED,
                        RELEASE = WindowEvent::Type::KEY_RELEASED;
// UP_B is the release of a button, as UP already names the arrow key's code.
const WindowEvent::Type DOWN = WindowEvent::Type::BUTTON_PRESSED,
                        UP_B = WindowEvent::Type::BUTTON_RELEASED;

// Each inner list of frames feeds one call of getInput, and an empty list is a frame in which the
// window reports nothing. Frames that deliver nothing leave no line in delivered, so a gap in its
// frame numbers is part of what is checked.
struct Case
{
    const char* name;
    std::vector<std::vector<WindowEvent>> frames; // the window's events before each frame
    std::vector<std::string> delivered;           // "frame: event" for every delivered event
};

// Engine values: KEY_PRESSED 0, KEY_RELEASED 1, KEY_HELD 2; D is 39, A 36, UP_ARROW 6;
// mouse CLICKED 0, HELD 1, MOVED 2; LEFT 0, RIGHT 1. Cells are 12.8 by 32 pixels.
const Case CASES[] = {
    {"a held key is pressed, then held every frame, then released",
     {{key(PRESS, D)}, {}, {key(RELEASE, D)}, {}},
     {"0: keyboard action 0 key 39", "0: keyboard action 2 key 39", "1: keyboard action 2 key 39",
      "2: keyboard action 1 key 39"}},
    {"a tap within one frame is never held",
     {{key(PRESS, D), key(RELEASE, D)}, {}},
     {"0: keyboard action 0 key 39", "0: keyboard action 1 key 39"}},
    {"held keys come in the scan's order, not the order of pressing",
     {{key(PRESS, A), key(PRESS, UP)}},
     {"0: keyboard action 0 key 36", "0: keyboard action 0 key 6", "0: keyboard action 2 key 6",
      "0: keyboard action 2 key 36"}},
    {"F11 and keys without a name are pressed and released but never held",
     {{key(PRESS, F11), key(PRESS, HYPHEN), key(PRESS, UNKNOWN)}, {}},
     {"0: keyboard action 0 key 34", "0: keyboard action 0 key 153",
      "0: keyboard action 0 key 96"}},
    {"a release without a press is delivered and holds nothing",
     {{key(RELEASE, D)}, {}},
     {"0: keyboard action 1 key 39"}},
    {"held buttons come left then right, where the pointer last was",
     {{button(DOWN, 1, 128, 64), button(DOWN, 0, 64, 64)},
      {button(WindowEvent::Type::MOUSE_MOVED, 0, 128, 128)},
      {button(UP_B, 0, 128, 128)},
      {button(UP_B, 1, 128, 128)}},
     {"0: mouse action 0 button 1 at (10,2)", "0: mouse action 0 button 0 at (5,2)",
      "0: mouse action 1 button 0 at (5,2)", "0: mouse action 1 button 1 at (5,2)",
      "1: mouse action 2 button -1 at (10,4)", "1: mouse action 1 button 0 at (10,4)",
      "1: mouse action 1 button 1 at (10,4)", "2: mouse action 1 button 1 at (10,4)"}},
    {"a side button clicks without a button and is never held",
     {{button(DOWN, 3, 64, 64)}, {}},
     {"0: mouse action 0 button -1 at (5,2)"}},
    {"losing the focus releases every held key and button, and regaining it holds nothing",
     {{key(PRESS, D), button(DOWN, 0, 64, 64)},
      {plain(WindowEvent::Type::FOCUS_LOST)},
      {plain(WindowEvent::Type::FOCUS_GAINED)},
      {key(PRESS, D)}},
     {"0: keyboard action 0 key 39", "0: mouse action 0 button 0 at (5,2)",
      "0: mouse action 1 button 0 at (5,2)", "0: keyboard action 2 key 39",
      "3: keyboard action 0 key 39", "3: keyboard action 2 key 39"}},
    {"closing the window ends the frame before its held keys",
     {{key(PRESS, D)}, {plain(WindowEvent::Type::CLOSED), key(PRESS, A)}},
     {"0: keyboard action 0 key 39", "0: keyboard action 2 key 39"}},
};

class InputEventsTest : public vltest::EngineFixture
{
protected:
    // Runs the frames through getInput and returns "frame: event" for each delivered event.
    std::vector<std::string> run(const std::vector<std::vector<WindowEvent>>& frames)
    {
        // Shared with the renderer, which is handed over to the display manager. The test's own
        // reference lets it feed events and still read key_repeat after the engine has shut down.
        const auto p_screen = std::make_shared<vltest::FakeScreen>();
        writeConfig("headless:false,\n");
        // Set before the engine starts, so that start-up already works on the fake window and its
        // key repeat setting can be checked.
        vl::DisplayManager::getInstance().setRenderer(
            std::make_unique<vltest::FakeRenderer>(p_screen));
        EXPECT_EQ(startEngine(), 0);
        EXPECT_FALSE(p_screen->key_repeat); // one press is one KEY_PRESSED
        const vltest::InputProbe* p_probe = new vltest::InputProbe();
        std::vector<std::string> delivered;
        for (std::size_t frame = 0; frame < frames.size(); frame++)
        {
            // Replaces the queue instead of adding to it, so events left unread, such as the key
            // after a window close, do not slip into a later frame.
            p_screen->events.assign(frames[frame].begin(), frames[frame].end());
            // The probe's list grows over the whole run; this mark separates the current frame's
            // events from the earlier ones.
            const std::size_t before = p_probe->events.size();
            // Delivers the window's events in their order, then held events for what is still
            // down, buttons before keys. A press in frame 0 therefore gives action 0 and action 2
            // at once, while a press and release in the same frame give no held event.
            vl::InputManager::getInstance().getInput();
            for (std::size_t i = before; i < p_probe->events.size(); i++)
            {
                // The probe's own frame number is the loop's, which does not run here.
                delivered.push_back(std::to_string(frame) + ": " +
                                    p_probe->events[i].substr(p_probe->events[i].find(' ') + 1));
            }
        }
        // Ends the engine for each case, because the table test calls run() again and again and
        // every case has to start with nothing held.
        vl::GameManager::getInstance().shutDown();
        EXPECT_TRUE(p_screen->key_repeat); // given back at shut-down
        return delivered;
    }
};

// In the focus case frames 1 and 2 deliver nothing: the loss clears D and the left button without
// release events, and the return of the focus does not bring them back. Only the new press in
// frame 3 makes D held again.
TEST_F(InputEventsTest, HeldStateFollowsPressesReleasesAndFocus)
{
    for (const Case& c : CASES)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c.frames), c.delivered);
    }
}

TEST_F(InputEventsTest, ClosingSetsGameOver)
{
    run({{plain(WindowEvent::Type::CLOSED)}});
    // run() has shut the engine down by now, so the flag must outlast the shut-down to be read
    // here.
    EXPECT_TRUE(vl::GameManager::getInstance().getGameOver());
}

} // namespace
