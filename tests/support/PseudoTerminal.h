/// A pseudo-terminal pair for tests that drive terminal code in-process: the code under test
/// gets the terminal side, the test reads what was written to it from the other side.
#ifndef VL_TEST_PSEUDO_TERMINAL_H
#define VL_TEST_PSEUDO_TERMINAL_H

#include <string>

namespace vltest
{

class PseudoTerminal
{
public:
    /// Opens a pair of the given size; isOpen() says whether it worked.
    PseudoTerminal(int columns, int rows);
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    void operator=(const PseudoTerminal&) = delete;

    bool isOpen() const;

    /// The terminal side, as a program's standard input and output would be.
    int terminal() const;

    /// Everything written to the terminal side so far and not read yet.
    std::string takeOutput();

    /// Types bytes, as a keyboard would.
    void type(const std::string& bytes);

    /// Gives the terminal a new size (the program learns it from SIGWINCH).
    void resize(int columns, int rows);

private:
    int controller_fd;
    int terminal_fd;
};

} // namespace vltest

#endif
