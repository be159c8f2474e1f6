/// Keyboard and mouse from a text terminal, as the same events the window gives: keys pressed,
/// held and released (held keys timed from auto-repeats, see HeldKeyTracker), the pointer moved,
/// buttons clicked and held, in cells of the picture. Ctrl-C or a termination signal ends the
/// game.
#ifndef VL_TERMINAL_INPUT_H
#define VL_TERMINAL_INPUT_H

#include "Event.h"
#include "HeldKeyTracker.h"
#include "TerminalDecoder.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace vl
{

class TerminalInput
{
public:
    /// Not reading until open().
    TerminalInput();

    /// Reads from fd from now on, with the key times of the configuration
    /// (`terminal_key_release`, `terminal_repeat_delay`, in milliseconds).
    void open(int fd);

    /// Stops reading (the descriptor stays open); isOpen tells whether it reads.
    void close();
    bool isOpen() const;

    /// Reads what the terminal sent since the last frame and hands each event to deliver, in
    /// the window's order: releases and presses as they came, then held buttons, then held keys.
    /// Terminal cell (0, 0) is picture cell (offset_x, offset_y). False when the player asked
    /// to end the game (Ctrl-C, SIGTERM, a hang-up).
    bool readFrame(std::int64_t now_ms,
                   int offset_x,
                   int offset_y,
                   const std::function<void(const Event&)>& deliver);

private:
    /// Reads every byte waiting; false when nothing came.
    bool readBytes();
    void deliverReport(const TerminalDecoder::Report& report,
                       std::int64_t now_ms,
                       const std::function<void(const Event&)>& deliver);
    void deliverHeld(std::int64_t now_ms, const std::function<void(const Event&)>& deliver);

    int fd;
    TerminalDecoder decoder;
    HeldKeyTracker tracker;
    std::vector<TerminalDecoder::Report> reports;
    bool buttons_down[3]; // LEFT, RIGHT, MIDDLE
    float pointer_x;      // picture cells
    float pointer_y;
    int offset_x;
    int offset_y;
    bool warned; // about meaningless bytes, once
};

} // namespace vl

#endif
