/// Pseudo-terminal pairs for in-process terminal tests.
#include "PseudoTerminal.h"

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace vltest
{

// Holds both ends of a pseudo-terminal in one process, so a test can play the user while the code
// under test uses the terminal end. Bytes given to type go in at the controller end, and
// takeOutput collects there what was written to the terminal end. The object owns both descriptors
// until it is destroyed, so terminal() must not be used after that.
PseudoTerminal::PseudoTerminal(int columns, int rows)
    : controller_fd(-1)
    , terminal_fd(-1)
{
    struct winsize size = {};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    if (openpty(&controller_fd, &terminal_fd, nullptr, nullptr, &size) != 0)
    {
        // Both are set together, which lets isOpen judge the pair by one descriptor.
        controller_fd = terminal_fd = -1;
    }
}

PseudoTerminal::~PseudoTerminal()
{
    if (isOpen())
    {
        ::close(terminal_fd);
        ::close(controller_fd);
    }
}

bool PseudoTerminal::isOpen() const
{
    return controller_fd >= 0;
}

int PseudoTerminal::terminal() const
{
    return terminal_fd;
}

std::string PseudoTerminal::takeOutput()
{
    std::string output;
    char buffer[4096];
    // Polling first keeps read from blocking when nothing is waiting. Each chunk starts a new 20
    // ms wait, so output longer than the buffer is still gathered whole.
    struct pollfd waiting = {controller_fd, POLLIN, 0};
    // A short wait is enough: the writer has finished before the test reads.
    while (poll(&waiting, 1, 20) > 0 && (waiting.revents & POLLIN) != 0)
    {
        const ssize_t count = ::read(controller_fd, buffer, sizeof(buffer));
        if (count <= 0)
        {
            break;
        }
        output.append(buffer, static_cast<std::size_t>(count));
    }
    return output;
}

void PseudoTerminal::type(const std::string& bytes)
{
    const ssize_t ignored = ::write(controller_fd, bytes.data(), bytes.size());
    (void)ignored;
}

void PseudoTerminal::resize(int columns, int rows)
{
    struct winsize size = {};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    // The two ends share one size, so setting it here changes what a size query on the terminal
    // end returns.
    ioctl(controller_fd, TIOCSWINSZ, &size);
}

} // namespace vltest
