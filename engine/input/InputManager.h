/// Turns keyboard and mouse activity into engine events once per frame, and records or replays it.
///
/// Held keys and buttons are the ones whose press the window reported and whose release it has
/// not; losing the focus releases them all (the window hears no release made elsewhere).
///
/// On a text terminal (`display:terminal,`) the keys and the mouse come from the terminal
/// instead of the window, as the same events (see TerminalInput).
///
/// Recorded input: with `input_record:FILE,` in the configuration every keyboard and mouse event
/// delivered is also written to FILE with its frame number; with `input_replay:FILE,` the events
/// of FILE are delivered frame by frame instead of the window's (headless too). See
/// docs/input-recording.md for the file format.
#ifndef VL_INPUT_MANAGER_H
#define VL_INPUT_MANAGER_H

#include "EventKeyboard.h"
#include "Manager.h"
#include "Vector.h"
#include "WindowEvent.h"

#include <bitset>
#include <memory>

namespace vl
{

class InputRecorder;
class InputReplayer;
class Renderer;
class TerminalInput;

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

    /// The keyboard event for a key code in SFML's numbering, its action still undefined.
    EventKeyboard toEventKeyboard(int key_code) const;

private:
    InputManager();
    ~InputManager() override;
    InputManager(const InputManager&) = delete;
    void operator=(const InputManager&) = delete;

    int openRecordedInput();

    /// Delivers the window's queued events and follows what is held; false when it closed.
    bool readQueue(Renderer& renderer);
    void deliverKey(const WindowEvent& window_event);
    void deliverButton(const WindowEvent& window_event);
    void deliverHeldButtons();
    void deliverHeldKeys();
    void releaseAll();
    void replayFrame();
    void readTerminal();

    /// Sends the event to the interested objects, recording it first when recording.
    void deliver(const Event& input_event);

    /// Sets game over, recording it as the end of the input.
    void endGame();

    // Held through pointers, so that their headers stay inside the engine.
    std::unique_ptr<InputRecorder> p_recorder; // with input_record
    std::unique_ptr<InputReplayer> p_replayer; // with input_replay
    std::unique_ptr<TerminalInput> p_terminal; // with display:terminal
    std::bitset<128> held_keys;                // by SFML key code (there are fewer than 128)
    std::bitset<3> held_buttons;               // LEFT, RIGHT, MIDDLE
    Vector pointer; // the pointer's last reported place, in window pixels
};

} // namespace vl

#endif
