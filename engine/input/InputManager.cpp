/// Keyboard and mouse input, live from the window or replayed from a file.
#include "InputManager.h"

#include "Config.h"
#include "DisplayManager.h"
#include "EventMouse.h"
#include "InputRecorder.h"
#include "InputReplayer.h"
#include "KeyTable.h"
#include "LogManager.h"
#include "LoopState.h"
#include "Renderer.h"
#include "TerminalInput.h"
#include "TerminalScreen.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace vl
{

namespace
{

// Buttons 0, 1 and 2 are left, right and middle; side buttons have no engine counterpart.
MouseButton toMouseButton(int button)
{
    // MIDDLE is the highest button accepted, so side buttons 3 and 4 and negative numbers become
    // UNDEFINED_MOUSE_BUTTON.
    return button >= 0 && button <= MIDDLE ? static_cast<MouseButton>(button)
                                           : UNDEFINED_MOUSE_BUTTON;
}

Vector toPixels(const WindowEvent& event)
{
    return Vector(static_cast<float>(event.x), static_cast<float>(event.y));
}

// Whether the per-frame held keys include the key (F11 and F12 are left out).
bool isScanned(int key_code)
{
    const auto& scanned = KeyTable::heldKeys();
    return std::find(scanned.begin(), scanned.end(), key_code) != scanned.end();
}

bool sameFile(const std::string& a, const std::string& b)
{
    std::error_code ignored;
    // Comparing the text catches equal names even when the file does not exist yet; equivalent()
    // catches two spellings or links of one existing file. With the error code it returns false on
    // failure instead of throwing.
    return a == b || std::filesystem::equivalent(a, b, ignored);
}

std::int64_t nowMilliseconds()
{
    // The steady clock does not jump when the system time is changed, so differences between two
    // readings stay meaningful; a single reading is not a time of day.
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void logWindowClosed()
{
    LogManager::getInstance().writeLog(
        1, "InputManager::getInput(): Window close event. Setting game over.");
}

} // namespace

// The recorder, replayer and terminal reader are created here but opened in startUp, so the other
// methods can call isOpen() on them without a null check.
InputManager::InputManager()
    : p_recorder(std::make_unique<InputRecorder>())
    , p_replayer(std::make_unique<InputReplayer>())
    , p_terminal(std::make_unique<TerminalInput>())
{
    setType("InputManager");
    claimEventType(KEYBOARD_EVENT);
    claimEventType(MOUSE_EVENT);
}

InputManager::~InputManager() = default;

InputManager& InputManager::getInstance()
{
    static InputManager input_manager;
    return input_manager;
}

// Prepares the live source first (terminal or window, neither when headless), then clears the held
// state, then opens the recorded files. Manager::startUp comes last, so a failure on the way
// returns before the manager is marked as started.
int InputManager::startUp()
{
    if (isStarted())
    {
        return warnAlreadyStarted();
    }
    const LogManager& log = LogManager::getInstance();
    // Headless skips just the live source; openRecordedInput still runs below, so a headless game
    // can be driven by a replay.
    if (Config::getInstance().getHeadless())
    {
        log.writeLog(1, "InputManager::startUp(): not doing input since in headless mode.");
    }
    else
    {
        const DisplayManager& display = DisplayManager::getInstance();
        if (!display.isStarted())
        {
            return logFailure(
                "InputManager::startUp(): Error starting InputManager. DisplayManager "
                "must be started first.");
        }
        Renderer* p_renderer = display.getRenderer();
        if (display.getTerminal() != nullptr)
        {
            p_terminal->open(STDIN_FILENO);
        }
        else if (p_renderer == nullptr)
        {
            log.writeLog("InputManager::startUp(): Warning - DisplayManager unexpectedly returned "
                         "null window! Cannot disable keyboard repeat.");
        }
        else
        {
            // Held keys are reported every frame, so one press is one KEY_PRESSED.
            p_renderer->setKeyRepeat(false);
            log.writeLog(2, "InputManager::startUp(): Keyboard repeated disabled.");
        }
    }
    // Drops whatever was still held when an earlier run was shut down.
    releaseAll();
    if (openRecordedInput() != 0)
    {
        return -1;
    }
    Manager::startUp();
    log.writeLog(5, "InputManager::startUp(): successfully started.");
    return 0;
}

// Opens the replay and record files that the configuration names; an empty name means that the
// feature is not wanted. Both may be active at once, in which case the replayed events are
// recorded again through deliver().
int InputManager::openRecordedInput()
{
    const Config& config = Config::getInstance();
    const LogManager& log = LogManager::getInstance();
    const std::string replay_file = config.getValue("input_replay");
    const std::string record_file = config.getValue("input_record");
    // Must come before either file is opened, since opening the recording is what would destroy
    // the replay's contents.
    if (!replay_file.empty() && !record_file.empty() && sameFile(replay_file, record_file))
    {
        return logFailure("InputManager::startUp(): Error! input_record and input_replay both name "
                          "'%s'; recording would erase the input to replay.",
                          record_file.c_str());
    }
    if (!replay_file.empty())
    {
        if (p_replayer->open(replay_file) != 0)
        {
            return -1;
        }
        log.writeLog(1, "InputManager::startUp(): replaying input from '%s'.", replay_file.c_str());
    }
    if (!record_file.empty())
    {
        if (p_recorder->open(record_file) != 0)
        {
            // Undoes the replay opened above, so that a failed start does not leave it open.
            p_replayer->close();
            return -1;
        }
        log.writeLog(1, "InputManager::startUp(): recording input to '%s'.", record_file.c_str());
    }
    return 0;
}

void InputManager::shutDown()
{
    // Asked before the terminal is closed below, because isOpen() tells whether input came from
    // the terminal, where startUp did not touch key repeat.
    if (DisplayManager::getInstance().hasWindow() && !p_terminal->isOpen())
    {
        DisplayManager::getInstance().getRenderer()->setKeyRepeat(true);
        LogManager::getInstance().writeLog(2, "InputManager::shutDown(): Keyboard repeat enabled.");
    }
    p_recorder->close();
    p_replayer->close();
    p_terminal->close();
    Manager::shutDown();
    LogManager::getInstance().writeLog(5, "InputManager::shutDown(): successfully stopped.");
}

bool InputManager::isValid(std::string event_type) const
{
    return event_type == KEYBOARD_EVENT || event_type == MOUSE_EVENT;
}

// Picks one source per frame, in order: an open replay, nothing when headless, the terminal, then
// the window. The replay is tested before headless so that recorded input works without a display.
void InputManager::getInput()
{
    if (p_replayer->isOpen())
    {
        replayFrame();
        return;
    }
    if (Config::getInstance().getHeadless())
    {
        return;
    }
    if (p_terminal->isOpen())
    {
        readTerminal();
        return;
    }
    Renderer* p_renderer = DisplayManager::getInstance().getRenderer();
    if (p_renderer == nullptr)
    {
        LogManager::getInstance().writeLog(
            "InputManager::getInput(): DisplayManager unexpectedly returned null window!");
        return;
    }
    // Once the window has closed the game is over, so no held events follow the recorded quit.
    if (!readQueue(*p_renderer))
    {
        return;
    }
    // Held events come after the queue, so a key pressed this frame gives KEY_PRESSED and then
    // KEY_HELD in the same frame. One pressed and released between two frames gives both of those
    // events but no KEY_HELD.
    deliverHeldButtons();
    deliverHeldKeys();
}

bool InputManager::readQueue(Renderer& renderer)
{
    WindowEvent window_event;
    while (renderer.pollEvent(window_event))
    {
        switch (window_event.type)
        {
        case WindowEvent::Type::CLOSED:
            logWindowClosed();
            endGame();
            // Stops at once; events queued behind the close are not delivered.
            return false;
        case WindowEvent::Type::KEY_PRESSED:
        case WindowEvent::Type::KEY_RELEASED:
            deliverKey(window_event);
            break;
        case WindowEvent::Type::MOUSE_MOVED:
        {
            // Kept in pixels and converted at each delivery; deliverHeldButtons uses this same
            // place until the pointer is reported again.
            pointer = toPixels(window_event);
            EventMouse mouse;
            mouse.setMouseAction(MOVED);
            mouse.setMousePosition(pixelsToSpaces(pointer));
            deliver(mouse);
            break;
        }
        case WindowEvent::Type::BUTTON_PRESSED:
        case WindowEvent::Type::BUTTON_RELEASED:
            deliverButton(window_event);
            break;
        case WindowEvent::Type::FOCUS_LOST:
            // Clears the held state without delivering KEY_RELEASED, so objects see the held
            // events stop but get no release event.
            releaseAll();
            break;
        case WindowEvent::Type::FOCUS_GAINED:
            break; // keys already down stay unheld until pressed again
        }
    }
    return true;
}

void InputManager::deliverKey(const WindowEvent& window_event)
{
    const bool pressed = window_event.type == WindowEvent::Type::KEY_PRESSED;
    // Indexing a bitset with [] is unchecked, so the range test must come first; an unknown key
    // has code -1. Keys that fail the test are still delivered below as pressed or released, but
    // never as held.
    if (window_event.key >= 0 && window_event.key < static_cast<int>(held_keys.size()) &&
        isScanned(window_event.key))
    {
        held_keys[window_event.key] = pressed;
    }
    EventKeyboard keyboard = toEventKeyboard(window_event.key);
    keyboard.setKeyboardAction(pressed ? KEY_PRESSED : KEY_RELEASED);
    deliver(keyboard);
}

void InputManager::deliverButton(const WindowEvent& window_event)
{
    pointer = toPixels(window_event);
    const MouseButton button = toMouseButton(window_event.button);
    const bool pressed = window_event.type == WindowEvent::Type::BUTTON_PRESSED;
    // UNDEFINED_MOUSE_BUTTON has no bit in the set, so it must not be used as an index. A press of
    // side button 3 is thus not tracked as held, but still goes out below as a click with an
    // undefined button.
    if (button != UNDEFINED_MOUSE_BUTTON)
    {
        held_buttons[button] = pressed;
    }
    // Tested after the held bit is updated; returning earlier would leave a released button held.
    if (!pressed)
    {
        return; // a release is not an event of the engine's
    }
    EventMouse mouse;
    mouse.setMouseAction(CLICKED);
    mouse.setMouseButton(button);
    mouse.setMousePosition(pixelsToSpaces(pointer));
    deliver(mouse);
}

void InputManager::deliverHeldButtons()
{
    if (held_buttons.none())
    {
        return;
    }
    // One event is reused for the buttons: action and position are shared and only the button
    // changes, so holding LEFT and RIGHT delivers two HELD events at the same place.
    EventMouse mouse;
    mouse.setMouseAction(HELD);
    mouse.setMousePosition(pixelsToSpaces(pointer));
    for (const MouseButton button : {LEFT, RIGHT, MIDDLE})
    {
        if (held_buttons[button])
        {
            mouse.setMouseButton(button);
            deliver(mouse);
        }
    }
}

void InputManager::deliverHeldKeys()
{
    if (held_keys.none())
    {
        return;
    }
    // Goes through the table instead of the bits, so the order of held events follows the table
    // and not the order of pressing.
    for (const sf::Keyboard::Key code : KeyTable::heldKeys())
    {
        if (held_keys[code])
        {
            EventKeyboard keyboard;
            keyboard.setKey(KeyTable::toKey(code));
            keyboard.setKeyboardAction(KEY_HELD);
            deliver(keyboard);
        }
    }
}

void InputManager::releaseAll()
{
    held_keys.reset();
    held_buttons.reset();
}

// Delivers the recorded events of the current frame in place of live ones. Live sources are
// emptied first, and a request there to end the game takes effect before any recorded event is
// delivered.
void InputManager::replayFrame()
{
    // The window and the terminal are still drained, so closing the window or Ctrl-C still ends
    // the game, and keys typed meanwhile do not reach the shell afterwards.
    if (p_terminal->isOpen() &&
        !p_terminal->readFrame(nowMilliseconds(), 0, 0, [](const Event&) {}))
    {
        endGame();
        return;
    }
    Renderer* p_renderer = DisplayManager::getInstance().getRenderer();
    WindowEvent window_event;
    // The renderer may be null, as in a headless replay; window events other than a close are
    // dropped here.
    while (p_renderer != nullptr && p_renderer->pollEvent(window_event))
    {
        if (window_event.type == WindowEvent::Type::CLOSED)
        {
            logWindowClosed();
            endGame();
            return;
        }
    }
    const LogManager& log = LogManager::getInstance();
    const int frame = LoopState::getInstance().step_count;
    InputRecord record;
    // Several records can belong to one frame, so the loop goes on until the replayer has no more
    // for it.
    while (p_replayer->next(frame, record))
    {
        // Must be handled before the delivery below, because getEvent() returns null for a quit
        // record.
        if (record.getKind() == InputRecord::QUIT)
        {
            log.writeLog(1, "InputManager::getInput(): '%s' ends the game at frame %d.",
                         p_replayer->getFileName().c_str(), frame);
            p_replayer->close();
            endGame();
            return;
        }
        deliver(*record.getEvent());
    }
    // Reached with the replayer closed when the input ran out without a quit record; getInput then
    // finds it closed on its next call and moves on to the live source.
    if (!p_replayer->isOpen())
    {
        log.writeLog(1, "InputManager::getInput(): end of '%s'; live input from the next frame.",
                     p_replayer->getFileName().c_str());
    }
}

// Hands the terminal reader the part of the picture in view, since a small terminal shows the
// picture shifted: with an offset of 10, terminal column 5 shows picture column 15. A false result
// ends the game, as closing the window does.
void InputManager::readTerminal()
{
    const TerminalScreen* p_screen = DisplayManager::getInstance().getTerminal();
    const int offset_x = p_screen != nullptr ? p_screen->getOffsetX() : 0;
    const int offset_y = p_screen != nullptr ? p_screen->getOffsetY() : 0;
    if (!p_terminal->readFrame(nowMilliseconds(), offset_x, offset_y,
                               [this](const Event& input_event) { deliver(input_event); }))
    {
        endGame();
    }
}

// Live and replayed events both pass through here, which is what lets a recording hold everything
// the game received. The frame number is the current step_count, the same counter replayFrame asks
// by.
void InputManager::deliver(const Event& input_event)
{
    if (p_recorder->isOpen())
    {
        p_recorder->write(InputRecord(LoopState::getInstance().step_count, input_event));
    }
    onEvent(&input_event);
}

void InputManager::endGame()
{
    if (p_recorder->isOpen())
    {
        // Written with the current frame, so replaying the recording ends the game at that same
        // frame.
        p_recorder->write(InputRecord::quit(LoopState::getInstance().step_count));
    }
    LoopState::getInstance().game_over = true;
}

// Translates the code and logs it; deliverKey sets the action afterwards, before the event is
// delivered.
EventKeyboard InputManager::toEventKeyboard(int key_code) const
{
    EventKeyboard keyboard;
    keyboard.setKey(KeyTable::toKey(key_code));
    LogManager::getInstance().writeLog(15,
                                       "InputManager::toEventKeyboard(): Keyboard event '%c' (%d)",
                                       static_cast<char>(keyboard.getKey()), key_code);
    return keyboard;
}

} // namespace vl
