/// Restoring the terminal on every way out, with async-signal-safe calls only in handlers.
#include "TerminalGuard.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <termios.h>
#include <unistd.h>

namespace vl
{

namespace
{

const int ASKING_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};
const int CRASH_SIGNALS[] = {SIGQUIT, SIGILL, SIGABRT, SIGBUS, SIGFPE, SIGSEGV, SIGTRAP};
const int SIGNAL_SLOTS = 65;

// Everything a handler touches is set up before the handlers are installed.
volatile std::sig_atomic_t engaged = 0;
volatile std::sig_atomic_t interrupt_asked = 0;
bool interrupt_reported = false;
volatile std::sig_atomic_t resized = 0;
int guarded_fd = -1;
struct termios saved_modes;
char leave_bytes[512];
volatile std::size_t leave_length = 0;
struct sigaction previous[SIGNAL_SLOTS];
bool exit_hook_set = false;

void restoreTerminal()
{
    if (engaged == 0)
    {
        return;
    }
    engaged = 0;
    std::size_t written = 0;
    while (written < leave_length)
    {
        const ssize_t n = write(guarded_fd, leave_bytes + written, leave_length - written);
        if (n <= 0)
        {
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    tcsetattr(guarded_fd, TCSANOW, &saved_modes);
}

void putBack(int signal_number)
{
    sigaction(signal_number, &previous[signal_number], nullptr);
}

void onAsk(int signal_number)
{
    if (interrupt_asked == 0)
    {
        interrupt_asked = 1; // the game ends at its next frame and shuts down properly
        return;
    }
    // Asked twice: the game is not listening. Restore and let the signal end the program.
    restoreTerminal();
    putBack(signal_number);
    raise(signal_number);
}

void onCrash(int signal_number, siginfo_t* p_info, void*)
{
    restoreTerminal();
    putBack(signal_number);
    // A fault happens again when the handler returns, now reaching the previous handler; a
    // signal that was sent must be sent again.
    if (p_info == nullptr || p_info->si_code <= 0 || signal_number == SIGABRT ||
        signal_number == SIGQUIT || signal_number == SIGTRAP)
    {
        raise(signal_number);
    }
}

void onResize(int)
{
    resized = 1;
}

void install(int signal_number, void (*p_handler)(int))
{
    struct sigaction action;
    std::memset(&action, 0, sizeof(action));
    action.sa_handler = p_handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal_number, &action, &previous[signal_number]);
}

void installCrash(int signal_number)
{
    struct sigaction action;
    std::memset(&action, 0, sizeof(action));
    action.sa_sigaction = onCrash;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigaction(signal_number, &action, &previous[signal_number]);
}

void atExit()
{
    TerminalGuard::release();
}

} // namespace

int TerminalGuard::engage(int fd)
{
    if (engaged != 0 || tcgetattr(fd, &saved_modes) != 0)
    {
        return -1;
    }
    guarded_fd = fd;
    leave_length = 0;
    interrupt_asked = 0;
    interrupt_reported = false;
    resized = 0;
    engaged = 1;
    for (const int signal_number : ASKING_SIGNALS)
    {
        install(signal_number, onAsk);
    }
    for (const int signal_number : CRASH_SIGNALS)
    {
        installCrash(signal_number);
    }
    install(SIGWINCH, onResize);
    if (!exit_hook_set)
    {
        exit_hook_set = std::atexit(atExit) == 0;
    }
    return 0;
}

int TerminalGuard::setLeaveText(const std::string& leave_text)
{
    if (leave_text.size() > sizeof(leave_bytes))
    {
        return -1;
    }
    // A handler reading a half-copied text would write garbage: it reads no text meanwhile.
    leave_length = 0;
    std::memcpy(leave_bytes, leave_text.data(), leave_text.size());
    leave_length = leave_text.size();
    return 0;
}

void TerminalGuard::release()
{
    if (engaged == 0)
    {
        return;
    }
    restoreTerminal();
    for (const int signal_number : ASKING_SIGNALS)
    {
        putBack(signal_number);
    }
    for (const int signal_number : CRASH_SIGNALS)
    {
        putBack(signal_number);
    }
    putBack(SIGWINCH);
}

bool TerminalGuard::isEngaged()
{
    return engaged != 0;
}

bool TerminalGuard::takeInterrupt()
{
    if (interrupt_asked == 0 || interrupt_reported)
    {
        return false;
    }
    interrupt_reported = true;
    return true;
}

bool TerminalGuard::takeResize()
{
    const bool was_resized = resized != 0;
    resized = 0;
    return was_resized;
}

} // namespace vl
