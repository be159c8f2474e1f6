/// Terminal keyboard and mouse to engine events.
#include "TerminalInput.h"

#include "Config.h"
#include "EventKeyboard.h"
#include "EventMouse.h"
#include "KeyTable.h"
#include "LogManager.h"
#include "TerminalGuard.h"

#include <cstdlib>
#include <poll.h>
#include <unistd.h>

namespace vl
{

namespace
{

// A flood of input is read over several frames rather than holding one frame up.
const int MAX_READS_PER_FRAME = 16;

// An absent or empty setting takes the fallback. Anything else goes through atoi, so "250" gives
// 250, while text that does not begin with a number gives 0 rather than the fallback.
int configuredTime(const char* key, int fallback)
{
    const std::string value = Config::getInstance().getValue(key);
    return value.empty() ? fallback : std::atoi(value.c_str());
}

} // namespace

TerminalInput::TerminalInput()
    : fd(-1)
    , buttons_down{false, false, false}
    , pointer_x(0.0f)
    , pointer_y(0.0f)
    , offset_x(0)
    , offset_y(0)
    , warned(false)
{
}

// A new session inherits no half-decoded sequence, held key or held button from an earlier one.
// The key times are read here, so a configuration change takes effect at the next open(). The last
// pointer position is kept.
void TerminalInput::open(int new_fd)
{
    fd = new_fd;
    decoder = TerminalDecoder();
    tracker.clear();
    tracker.setTimes(configuredTime("terminal_key_release", DEFAULT_KEY_RELEASE_MS),
                     configuredTime("terminal_repeat_delay", DEFAULT_KEY_REPEAT_DELAY_MS));
    buttons_down[0] = buttons_down[1] = buttons_down[2] = false;
    warned = false;
}

void TerminalInput::close()
{
    fd = -1;
}

bool TerminalInput::isOpen() const
{
    return fd >= 0;
}

bool TerminalInput::readFrame(std::int64_t now_ms,
                              int new_offset_x,
                              int new_offset_y,
                              const std::function<void(const Event&)>& deliver)
{
    // Checked before any input is read, so an interrupted frame delivers no events at all.
    if (TerminalGuard::takeInterrupt())
    {
        LogManager::getInstance().writeLog(
            "InputManager::getInput(): interrupted from the terminal. Setting game over.");
        return false;
    }
    offset_x = new_offset_x;
    offset_y = new_offset_y;
    reports.clear();
    // An escape byte may be the start of a longer sequence whose rest arrives a frame later, so
    // the decoder is flushed only in a frame that brought no bytes.
    if (!readBytes())
    {
        decoder.flush(reports); // a lone escape byte that stayed alone is the Escape key
    }
    const int dropped = decoder.takeDropped();
    if (dropped > 0)
    {
        // The first warning of a session goes out at log level 0 and later ones at level 1.
        LogManager::getInstance().writeLog(warned ? 1 : 0,
                                           "InputManager::getInput(): Warning! Ignored %d bytes "
                                           "of terminal input that are no key or mouse report.",
                                           dropped);
        warned = true;
    }
    std::vector<Key> released;
    // Releases are worked out from the time alone and go first: a key that timed out and is
    // reported again in this same frame gives its release before any new press.
    tracker.takeReleased(now_ms, released);
    for (const Key key : released)
    {
        EventKeyboard keyboard;
        keyboard.setKey(key);
        keyboard.setKeyboardAction(KEY_RELEASED);
        deliver(keyboard);
    }
    for (const TerminalDecoder::Report& report : reports)
    {
        deliverReport(report, now_ms, deliver);
    }
    // Runs after the reports have updated the button and key state: a button that went down this
    // frame gives CLICKED and then HELD, and one that went up gives no further HELD.
    deliverHeld(now_ms, deliver);
    return true;
}

bool TerminalInput::readBytes()
{
    bool got_any = false;
    char buffer[4096];
    for (int i = 0; i < MAX_READS_PER_FRAME; i++)
    {
        struct pollfd waiting = {fd, POLLIN, 0};
        // A zero timeout makes poll() return at once, so an idle terminal never stalls the frame.
        // With 16 reads of 4096 bytes, one frame takes at most 65536 bytes; the rest waits for the
        // next.
        if (poll(&waiting, 1, 0) <= 0 || (waiting.revents & POLLIN) == 0)
        {
            break;
        }
        const ssize_t count = ::read(fd, buffer, sizeof(buffer));
        if (count <= 0)
        {
            break; // the terminal went away; a hang-up signal ends the game
        }
        decoder.feed(buffer, static_cast<std::size_t>(count), reports);
        got_any = true;
    }
    return got_any;
}

void TerminalInput::deliverReport(const TerminalDecoder::Report& report,
                                  std::int64_t now_ms,
                                  const std::function<void(const Event&)>& deliver)
{
    if (report.kind == TerminalDecoder::Report::KEY)
    {
        const Key key = KeyTable::toKey(report.key);
        // The terminal repeats a key that stays down. The tracker tells a fresh press from such a
        // repeat, and only the fresh one becomes a KEY_PRESSED event.
        if (tracker.press(key, now_ms))
        {
            EventKeyboard keyboard;
            keyboard.setKey(key);
            keyboard.setKeyboardAction(KEY_PRESSED);
            deliver(keyboard);
        }
        return;
    }
    // The middle of the cell, where a window pointer over it would be on average.
    const float x = static_cast<float>(report.column + offset_x) + 0.5f;
    const float y = static_cast<float>(report.row + offset_y) + 0.5f;
    EventMouse mouse;
    mouse.setMousePosition(Vector(x, y));
    // Exact comparison works because both sides are whole cells plus 0.5: row 4 with offset 2 is
    // 6.5 each time. The starting pointer (0, 0) is no cell's middle, so the first report counts
    // as a move.
    const bool moved = x != pointer_x || y != pointer_y;
    pointer_x = x;
    pointer_y = y;
    // A button going up sends no event of its own; it only ends the HELD events.
    if (report.kind == TerminalDecoder::Report::BUTTON_UP)
    {
        for (int i = 0; i < 3; i++)
        {
            // Some mouse encodings do not say which button was let go. Such a report clears all
            // three, so that none stays held for good.
            if (report.button == UNDEFINED_MOUSE_BUTTON || report.button == i)
            {
                buttons_down[i] = false;
            }
        }
        return;
    }
    // A terminal that reports no motion still reports where a click was: the pointer got there.
    if (report.kind == TerminalDecoder::Report::POINTER || moved)
    {
        mouse.setMouseAction(MOVED);
        deliver(mouse);
    }
    if (report.kind == TerminalDecoder::Report::BUTTON_DOWN)
    {
        mouse.setMouseAction(CLICKED);
        mouse.setMouseButton(report.button);
        deliver(mouse);
        // A click with an unknown button is still delivered, but it has no slot in buttons_down
        // and so is never reported as held.
        if (report.button != UNDEFINED_MOUSE_BUTTON)
        {
            buttons_down[report.button] = true;
        }
    }
}

void TerminalInput::deliverHeld(std::int64_t now_ms,
                                const std::function<void(const Event&)>& deliver)
{
    EventMouse mouse;
    mouse.setMouseAction(HELD);
    mouse.setMousePosition(Vector(pointer_x, pointer_y));
    for (const MouseButton button : {LEFT, RIGHT, MIDDLE})
    {
        if (buttons_down[button])
        {
            mouse.setMouseButton(button);
            deliver(mouse);
        }
    }
    // Only the keys listed by KeyTable give KEY_HELD. Each code passes through the same toKey() as
    // in deliverReport(), so the tracker is asked about the very key it was told of.
    for (const sf::Keyboard::Key code : KeyTable::heldKeys())
    {
        const Key key = KeyTable::toKey(code);
        if (tracker.isHeld(key, now_ms))
        {
            EventKeyboard keyboard;
            keyboard.setKey(key);
            keyboard.setKeyboardAction(KEY_HELD);
            deliver(keyboard);
        }
    }
}

} // namespace vl
