/// Keyboard and mouse input, live from the window or replayed from a file.
#include "InputManager.h"

#include "Config.h"
#include "DisplayManager.h"
#include "EventMouse.h"
#include "KeyTable.h"
#include "LogManager.h"
#include "LoopState.h"

#include <SFML/Graphics/RenderWindow.hpp>

#include <chrono>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace vl
{

namespace
{

MouseButton toMouseButton(sf::Mouse::Button button)
{
    switch (button)
    {
    case sf::Mouse::Left:
        return LEFT;
    case sf::Mouse::Right:
        return RIGHT;
    case sf::Mouse::Middle:
        return MIDDLE;
    default:
        return UNDEFINED_MOUSE_BUTTON; // side buttons have no engine counterpart
    }
}

Vector toCells(int x, int y)
{
    return pixelsToSpaces(Vector(static_cast<float>(x), static_cast<float>(y)));
}

bool sameFile(const std::string& a, const std::string& b)
{
    std::error_code ignored;
    return a == b || std::filesystem::equivalent(a, b, ignored);
}

std::int64_t nowMilliseconds()
{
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

InputManager::InputManager()
{
    setType("InputManager");
    claimEventType(KEYBOARD_EVENT);
    claimEventType(MOUSE_EVENT);
}

InputManager& InputManager::getInstance()
{
    static InputManager input_manager;
    return input_manager;
}

int InputManager::startUp()
{
    if (isStarted())
    {
        return warnAlreadyStarted();
    }
    const LogManager& log = LogManager::getInstance();
    if (Config::getInstance().getHeadless())
    {
        log.writeLog(1, "InputManager::startUp(): not doing input since in headless mode.");
    }
    else
    {
        const DisplayManager& display = DisplayManager::getInstance();
        if (!display.isStarted())
        {
            log.writeLog("InputManager::startUp(): Error starting InputManager. DisplayManager "
                         "must be started first.");
            return -1;
        }
        sf::RenderWindow* p_window = display.getWindow();
        if (display.getTerminal() != nullptr)
        {
            terminal.open(STDIN_FILENO);
        }
        else if (p_window == nullptr)
        {
            log.writeLog("InputManager::startUp(): Warning - DisplayManager unexpectedly returned "
                         "null window! Cannot disable keyboard repeat.");
        }
        else
        {
            // Held keys are reported by the per-frame scan, so one press is one KEY_PRESSED.
            p_window->setKeyRepeatEnabled(false);
            log.writeLog(2, "InputManager::startUp(): Keyboard repeated disabled.");
        }
    }
    if (openRecordedInput() != 0)
    {
        return -1;
    }
    Manager::startUp();
    log.writeLog(5, "InputManager::startUp(): successfully started.");
    return 0;
}

int InputManager::openRecordedInput()
{
    const Config& config = Config::getInstance();
    const LogManager& log = LogManager::getInstance();
    const std::string replay_file = config.getValue("input_replay");
    const std::string record_file = config.getValue("input_record");
    if (!replay_file.empty() && !record_file.empty() && sameFile(replay_file, record_file))
    {
        log.writeLog("InputManager::startUp(): Error! input_record and input_replay both name "
                     "'%s'; recording would erase the input to replay.",
                     record_file.c_str());
        return -1;
    }
    if (!replay_file.empty())
    {
        if (replayer.open(replay_file) != 0)
        {
            return -1;
        }
        log.writeLog(1, "InputManager::startUp(): replaying input from '%s'.", replay_file.c_str());
    }
    if (!record_file.empty())
    {
        if (recorder.open(record_file) != 0)
        {
            replayer.close();
            return -1;
        }
        log.writeLog(1, "InputManager::startUp(): recording input to '%s'.", record_file.c_str());
    }
    return 0;
}

void InputManager::shutDown()
{
    sf::RenderWindow* p_window = DisplayManager::getInstance().getWindow();
    if (p_window != nullptr)
    {
        p_window->setKeyRepeatEnabled(true);
        LogManager::getInstance().writeLog(2, "InputManager::shutDown(): Keyboard repeat enabled.");
    }
    recorder.close();
    replayer.close();
    terminal.close();
    Manager::shutDown();
    LogManager::getInstance().writeLog(5, "InputManager::shutDown(): successfully stopped.");
}

bool InputManager::isValid(std::string event_type) const
{
    return event_type == KEYBOARD_EVENT || event_type == MOUSE_EVENT;
}

void InputManager::getInput()
{
    if (replayer.isOpen())
    {
        replayFrame();
        return;
    }
    if (Config::getInstance().getHeadless())
    {
        return;
    }
    if (terminal.isOpen())
    {
        readTerminal();
        return;
    }
    sf::RenderWindow* p_window = DisplayManager::getInstance().getWindow();
    if (p_window == nullptr)
    {
        LogManager::getInstance().writeLog(
            "InputManager::getInput(): DisplayManager unexpectedly returned null window!");
        return;
    }
    if (!readQueue(*p_window))
    {
        return;
    }
    readHeldButtons(*p_window);
    readHeldKeys();
}

bool InputManager::readQueue(sf::Window& window)
{
    sf::Event event;
    while (window.pollEvent(event))
    {
        switch (event.type)
        {
        case sf::Event::Closed:
            logWindowClosed();
            endGame();
            return false;
        case sf::Event::KeyPressed:
        case sf::Event::KeyReleased:
        {
            EventKeyboard keyboard = toEventKeyboard(event.key);
            keyboard.setKeyboardAction(event.type == sf::Event::KeyPressed ? KEY_PRESSED
                                                                           : KEY_RELEASED);
            deliver(keyboard);
            break;
        }
        case sf::Event::MouseMoved:
        {
            EventMouse mouse;
            mouse.setMouseAction(MOVED);
            mouse.setMousePosition(toCells(event.mouseMove.x, event.mouseMove.y));
            deliver(mouse);
            break;
        }
        case sf::Event::MouseButtonPressed:
        {
            EventMouse mouse;
            mouse.setMouseAction(CLICKED);
            mouse.setMouseButton(toMouseButton(event.mouseButton.button));
            mouse.setMousePosition(toCells(event.mouseButton.x, event.mouseButton.y));
            deliver(mouse);
            break;
        }
        default:
            break; // releases, wheel, text, resize, focus and pointer crossing mean nothing here
        }
    }
    return true;
}

void InputManager::readHeldButtons(const sf::Window& window)
{
    const sf::Vector2i pixels = sf::Mouse::getPosition(window);
    EventMouse mouse;
    mouse.setMouseAction(HELD);
    mouse.setMousePosition(toCells(pixels.x, pixels.y));
    for (const sf::Mouse::Button button : {sf::Mouse::Left, sf::Mouse::Right, sf::Mouse::Middle})
    {
        if (sf::Mouse::isButtonPressed(button))
        {
            mouse.setMouseButton(toMouseButton(button));
            deliver(mouse);
        }
    }
}

void InputManager::readHeldKeys()
{
    for (const sf::Keyboard::Key code : KeyTable::heldKeys())
    {
        if (sf::Keyboard::isKeyPressed(code))
        {
            EventKeyboard keyboard;
            keyboard.setKey(KeyTable::toKey(code));
            keyboard.setKeyboardAction(KEY_HELD);
            deliver(keyboard);
        }
    }
}

void InputManager::replayFrame()
{
    // The window and the terminal are still drained, so closing the window or Ctrl-C still ends
    // the game, and keys typed meanwhile do not reach the shell afterwards.
    if (terminal.isOpen() && !terminal.readFrame(nowMilliseconds(), 0, 0, [](const Event&) {}))
    {
        endGame();
        return;
    }
    sf::RenderWindow* p_window = DisplayManager::getInstance().getWindow();
    sf::Event event;
    while (p_window != nullptr && p_window->pollEvent(event))
    {
        if (event.type == sf::Event::Closed)
        {
            logWindowClosed();
            endGame();
            return;
        }
    }
    const LogManager& log = LogManager::getInstance();
    const int frame = LoopState::getInstance().step_count;
    InputRecord record;
    while (replayer.next(frame, record))
    {
        if (record.getKind() == InputRecord::QUIT)
        {
            log.writeLog(1, "InputManager::getInput(): '%s' ends the game at frame %d.",
                         replayer.getFileName().c_str(), frame);
            replayer.close();
            endGame();
            return;
        }
        deliver(*record.getEvent());
    }
    if (!replayer.isOpen())
    {
        log.writeLog(1, "InputManager::getInput(): end of '%s'; live input from the next frame.",
                     replayer.getFileName().c_str());
    }
}

void InputManager::readTerminal()
{
    const TerminalScreen* p_screen = DisplayManager::getInstance().getTerminal();
    const int offset_x = p_screen != nullptr ? p_screen->getOffsetX() : 0;
    const int offset_y = p_screen != nullptr ? p_screen->getOffsetY() : 0;
    if (!terminal.readFrame(nowMilliseconds(), offset_x, offset_y,
                            [this](const Event& event) { deliver(event); }))
    {
        endGame();
    }
}

void InputManager::deliver(const Event& event)
{
    if (recorder.isOpen())
    {
        recorder.write(InputRecord(LoopState::getInstance().step_count, event));
    }
    onEvent(&event);
}

void InputManager::endGame()
{
    if (recorder.isOpen())
    {
        recorder.write(InputRecord::quit(LoopState::getInstance().step_count));
    }
    LoopState::getInstance().game_over = true;
}

EventKeyboard InputManager::toEventKeyboard(const sf::Event::KeyEvent& key_event) const
{
    EventKeyboard keyboard;
    keyboard.setKey(KeyTable::toKey(key_event.code));
    LogManager::getInstance().writeLog(15,
                                       "InputManager::toEventKeyboard(): Keyboard event '%c' (%d)",
                                       static_cast<char>(keyboard.getKey()), key_event.code);
    return keyboard;
}

} // namespace vl
