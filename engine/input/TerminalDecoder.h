/// Turns the bytes a terminal sends (characters, escape sequences, mouse reports) into key
/// presses and mouse reports. A terminal sends no key releases: see HeldKeyTracker.
#ifndef VL_TERMINAL_DECODER_H
#define VL_TERMINAL_DECODER_H

#include "EventMouse.h"

#include <SFML/Window/Keyboard.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace vl
{

class TerminalDecoder
{
public:
    /// One thing the terminal reported. Keys are SFML key codes (the window's codes, so that
    /// one table turns both into engine keys); cells are counted from the terminal's top-left.
    struct Report
    {
        enum Kind
        {
            KEY,         // a key went down, or the terminal repeated it
            BUTTON_DOWN, // a mouse button went down
            BUTTON_UP,   // a mouse button went up (button undefined when the terminal won't say)
            POINTER,     // the pointer moved to a cell
        };
        Kind kind;
        sf::Keyboard::Key key;
        MouseButton button;
        int column;
        int row;
    };

    /// Nothing pending or dropped.
    TerminalDecoder();

    /// Decodes bytes, appending what they report. An escape sequence cut off at the end is
    /// kept for the next call; bytes that mean nothing are counted and dropped.
    void feed(const char* bytes, std::size_t count, std::vector<Report>& reports);

    /// Call when no more bytes came: a lone escape byte is the Escape key, and an unfinished
    /// sequence is dropped.
    void flush(std::vector<Report>& reports);

    /// Bytes dropped as meaningless since the last call (then reset to 0).
    int takeDropped();

private:
    /// Decodes the pending sequence if it is complete: its length, 0 if it needs more bytes,
    /// -1 if it is not a sequence this decoder knows (length in unknown_length).
    int decodeEscape(std::vector<Report>& reports, std::size_t& unknown_length);
    int decodeCsi(std::vector<Report>& reports, std::size_t& unknown_length);
    int decodeSs3(std::vector<Report>& reports);
    int decodeOldMouse(std::vector<Report>& reports);
    void decodeByte(unsigned char byte, std::vector<Report>& reports);
    void addMouse(int code, int column, int row, bool released, std::vector<Report>& reports);

    std::string pending; // an escape sequence still being received
    int dropped;
    bool discarding; // inside a sequence too long to be one a terminal sends
};

} // namespace vl

#endif
