/// Turns keyboard and mouse activity into engine events once per frame, and records or replays it.
///
/// Recorded input: with `input_record:FILE,` in the configuration every keyboard and mouse event
/// delivered is also written to FILE with its frame number; with `input_replay:FILE,` the events
/// of FILE are delivered frame by frame instead of the window's (headless too). See
/// docs/input-recording.md for the file format.
///
/// On a text terminal (`display:terminal,`) the keys and the mouse come from the terminal
/// instead of the window, as the same events (see TerminalInput).
#ifndef VL_INPUT_MANAGER_H
#define VL_INPUT_MANAGER_H

#include "EventKeyboard.h"
#include "InputRecorder.h"
#include "InputReplayer.h"
#include "Manager.h"
#include "TerminalInput.h"

#include <SFML/Window/Event.hpp>

namespace sf
{
class Window;
} // namespace sf

namespace vl
{

class InputManager : public Manager
{
public:
    /// The one input manager.
    static InputManager& getInstance();

    /// Turns key repeat off on the window and opens the recorded-input files; 0 or -1.
    int startUp() override;

    /// Turns key repeat back on and closes the recorded-input files.
    void shutDown() override;

    /// Only keyboard and mouse events may be registered with the input manager.
    bool isValid(std::string event_type) const override;

    /// Once per frame: delivers the window's queued events, then held buttons and keys, or the
    /// frame's recorded events while replaying.
    void getInput();

    /// The keyboard event for an SFML key event, its action still undefined.
    EventKeyboard toEventKeyboard(const sf::Event::KeyEvent& key_event) const;

private:
    InputManager();
    InputManager(const InputManager&) = delete;
    void operator=(const InputManager&) = delete;

    int openRecordedInput();

    /// Delivers the window's queued events; false when it closed.
    bool readQueue(sf::Window& window);
    void readHeldButtons(const sf::Window& window);
    void readHeldKeys();
    void replayFrame();
    void readTerminal();

    /// Sends the event to the interested objects, recording it first when recording.
    void deliver(const Event& event);

    /// Sets game over, recording it as the end of the input.
    void endGame();

    InputRecorder recorder;
    InputReplayer replayer;
    TerminalInput terminal;
};

} // namespace vl

#endif
