/// One line of recorded input: a keyboard or mouse event at a frame, or the end of the game.
#ifndef VL_INPUT_RECORD_H
#define VL_INPUT_RECORD_H

#include "EventKeyboard.h"
#include "EventMouse.h"

#include <string>

namespace vl
{

/// Lines read "frame F key ACTION KEY", "frame F mouse ACTION [BUTTON] X Y" or "frame F quit";
/// docs/input-recording.md describes them.
class InputRecord
{
public:
    enum Kind
    {
        KEYBOARD,
        MOUSE,
        QUIT,
    };

    /// A quit line at frame 0.
    InputRecord();

    /// The line for a keyboard or mouse event delivered at the frame.
    InputRecord(int init_frame, const Event& event);

    /// The line that ends the input at the frame.
    static InputRecord quit(int frame);

    /// Reads one line; returns null on success, else why the line cannot be read.
    const char* parse(const std::string& line);

    /// The line's text, without a line feed.
    std::string toLine() const;

    /// The frame the event is delivered at, and whether it is a key, mouse or quit line.
    int getFrame() const;
    Kind getKind() const;

    /// The keyboard or mouse event to deliver; null for a quit line.
    const Event* getEvent() const;

private:
    const char* parseKey(const std::string& action, const std::string& name);
    const char* parseMouse(const std::string* words, int count);

    int frame;
    Kind kind;
    EventKeyboard keyboard; // the event of a KEYBOARD line
    EventMouse mouse;       // the event of a MOUSE line
};

} // namespace vl

#endif
