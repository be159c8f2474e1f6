/// Puts the terminal back the way it was found, whatever ends the program: a normal shut-down,
/// exit(), Ctrl-C or a termination signal (the game is asked to end, and a second one ends it at
/// once), or a crash signal (the terminal is restored before the crash takes its course).
/// Also notes when the terminal was resized. Signal handlers need global state, so this is
/// one set of static operations.
#ifndef VL_TERMINAL_GUARD_H
#define VL_TERMINAL_GUARD_H

#include <string>

namespace vl
{

class TerminalGuard
{
public:
    /// Saves the modes of the terminal on fd and installs the handlers, before anything
    /// changes the terminal. 0, or -1 when fd is not a terminal or already guarded.
    static int engage(int fd);

    /// The text written to the terminal to undo what the game turned on (mouse reporting,
    /// hidden cursor, colours, the alternate screen); -1 if it is too long to keep.
    static int setLeaveText(const std::string& leave_text);

    /// Restores the terminal now and removes the handlers; nothing when not engaged.
    static void release();

    static bool isEngaged();

    /// Whether Ctrl-C, SIGTERM or a hang-up has arrived; true once.
    static bool takeInterrupt();

    /// Whether the terminal was resized since the last call.
    static bool takeResize();
};

} // namespace vl

#endif
