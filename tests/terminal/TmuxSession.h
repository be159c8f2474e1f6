/// A program running in a terminal emulator (a detached tmux session on a private server), for
/// tests that type keys into it and read its screen as text.
#ifndef VL_TEST_TMUX_SESSION_H
#define VL_TEST_TMUX_SESSION_H

#include <string>
#include <vector>

namespace vltest
{

class TmuxSession
{
public:
    /// A private server named after name and this process.
    explicit TmuxSession(const std::string& name);

    /// Kills the server and whatever still runs in it.
    ~TmuxSession();
    TmuxSession(const TmuxSession&) = delete;
    void operator=(const TmuxSession&) = delete;

    /// Runs the shell command in a terminal of columns x rows; false if tmux failed.
    bool start(const std::string& command, int columns, int rows);

    /// Types tmux key names ("Space", "d", "C-c", "BSpace").
    void sendKeys(const std::string& keys);

    /// Types raw bytes (escape sequences, mouse reports, anything).
    void sendBytes(const std::string& bytes);

    /// The screen's lines, trailing blanks removed.
    std::vector<std::string> screen();

    /// A tmux format of the pane ("#{alternate_on}", "#{pane_pid}" ...).
    std::string query(const std::string& format);

    void resize(int columns, int rows);

private:
    std::string tmux(const std::string& arguments);

    std::string server;
};

/// Removes trailing blanks.
std::string trimRight(const std::string& text);

} // namespace vltest

#endif
