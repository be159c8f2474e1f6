/// Programs in a tmux terminal, driven from tests.
#include "TmuxSession.h"

#include "ProgramRunner.h"

#include <cstdio>
#include <unistd.h>

namespace vltest
{

namespace
{

/// Single-quoted for the shell.
std::string quoted(const std::string& text)
{
    std::string result = "'";
    for (const char c : text)
    {
        result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return result + "'";
}

} // namespace

TmuxSession::TmuxSession(const std::string& name)
{
    // A server of its own for every session, even within one process: a server that is still
    // stopping would refuse a session of the same name.
    static int count = 0;
    server = "vl-" + name + "-" + std::to_string(getpid()) + "-" + std::to_string(count++);
}

TmuxSession::~TmuxSession()
{
    tmux("kill-server");
}

std::string TmuxSession::tmux(const std::string& arguments)
{
    std::string output;
    runProgram("tmux -L " + server + " -f /dev/null " + arguments + " 2>/dev/null", output);
    return output;
}

bool TmuxSession::start(const std::string& command, int columns, int rows)
{
    std::string output;
    const int status = runProgram("tmux -L " + server + " -f /dev/null new-session -d -s play -x " +
                                      std::to_string(columns) + " -y " + std::to_string(rows) +
                                      " " + quoted(command),
                                  output);
    // Keep the size the test chose, not the size of a client (there is none).
    tmux("set-option -g window-size manual");
    return status == 0;
}

void TmuxSession::sendKeys(const std::string& keys)
{
    tmux("send-keys -t play " + keys);
}

void TmuxSession::sendBytes(const std::string& bytes)
{
    std::string hex;
    for (const unsigned char byte : bytes)
    {
        char part[4];
        std::snprintf(part, sizeof(part), "%02x ", byte);
        hex += part;
    }
    tmux("send-keys -t play -H " + hex);
}

std::vector<std::string> TmuxSession::screen()
{
    const std::string text = tmux("capture-pane -p -t play");
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size())
    {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
        {
            end = text.size();
        }
        lines.push_back(trimRight(text.substr(start, end - start)));
        start = end + 1;
    }
    return lines;
}

std::string TmuxSession::query(const std::string& format)
{
    return trimRight(tmux("display-message -p -t play " + quoted(format)));
}

void TmuxSession::resize(int columns, int rows)
{
    tmux("resize-window -t play -x " + std::to_string(columns) + " -y " + std::to_string(rows));
}

std::string trimRight(const std::string& text)
{
    const std::size_t end = text.find_last_not_of(" \n");
    return end == std::string::npos ? "" : text.substr(0, end + 1);
}

} // namespace vltest
