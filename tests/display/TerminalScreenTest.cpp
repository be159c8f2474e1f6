// The ncurses cell screen on a pseudo-terminal: only changes are written, colours, a terminal
// smaller than the picture, resizing, terminals it cannot use, and the terminal given back.
#include "TerminalScreen.h"

#include "EngineFixture.h"
#include "PseudoTerminal.h"
#include "TerminalGuard.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <termios.h>
#include <unistd.h>

namespace
{

/// Whether two sets of terminal modes are the same (the structure has padding, so field by field).
bool sameModes(const termios& a, const termios& b)
{
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof(a.c_cc)) == 0;
}

/// Whether the output sets a foreground or background colour of the eight.
bool setsColours(const std::string& output)
{
    for (const char* layer : {"\x1b[3", "\x1b[4"})
    {
        for (char digit = '0'; digit <= '7'; digit++)
        {
            if (output.find(std::string(layer) + digit + "m") != std::string::npos)
            {
                return true;
            }
        }
    }
    return false;
}

/// Whether the output turns reverse video on (7 among an escape sequence's attributes).
bool setsReverse(const std::string& output)
{
    return std::regex_search(output, std::regex("\x1b\\[([0-9]*;)*7(;[0-9]*)*m"));
}

class TerminalScreenTest : public vltest::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        ASSERT_EQ(startEngine(), 0);
        setenv("TERM", "xterm-256color", 1);
    }

    /// An 80 x 24 picture with a title row, like a level's.
    static vl::CellGrid picture()
    {
        vl::CellGrid grid;
        grid.resize(80, 24);
        grid.clear(vl::colorToRgba(vl::BLACK));
        const std::string title = "Vellumar";
        for (std::size_t i = 0; i < title.size(); i++)
        {
            grid.setCell(static_cast<int>(i) + 36, 11, title[i], vl::colorToRgba(vl::YELLOW));
        }
        grid.setCell(79, 23, '@', vl::colorToRgba(vl::GREEN));
        return grid;
    }
};

TEST_F(TerminalScreenTest, WritesOnlyWhatChanged)
{
    vltest::PseudoTerminal pty(80, 24);
    ASSERT_TRUE(pty.isOpen());
    vl::TerminalScreen screen;
    ASSERT_EQ(screen.open(pty.terminal(), pty.terminal()), 0);
    EXPECT_TRUE(screen.hasColors());
    EXPECT_TRUE(screen.hasMouse());
    vl::CellGrid grid = picture();
    ASSERT_EQ(screen.show(grid, vl::colorToRgba(vl::BLACK), 40, 12), 0);
    const std::string first = pty.takeOutput();
    EXPECT_NE(first.find("Vellumar"), std::string::npos);
    EXPECT_TRUE(setsColours(first));
    EXPECT_NE(first.find("\x1b[?1003h"), std::string::npos); // mouse reporting on

    ASSERT_EQ(screen.show(grid, vl::colorToRgba(vl::BLACK), 40, 12), 0);
    EXPECT_EQ(pty.takeOutput(), "");

    grid.setCell(10, 5, 'X', vl::colorToRgba(vl::RED));
    ASSERT_EQ(screen.show(grid, vl::colorToRgba(vl::BLACK), 40, 12), 0);
    const std::string change = pty.takeOutput();
    EXPECT_NE(change.find('X'), std::string::npos);
    EXPECT_EQ(change.find("Vellumar"), std::string::npos);
    EXPECT_LT(change.size(), 64u); // a cursor move, a colour and the character
    EXPECT_EQ(screen.getOffsetX(), 0);
    EXPECT_EQ(screen.getOffsetY(), 0);
}

// A cell a shape covers is a blank in reverse video in its colour: a solid block of it.
TEST_F(TerminalScreenTest, ShapeCellsAreSolidBlocksOfTheirColour)
{
    vltest::PseudoTerminal pty(80, 24);
    vl::TerminalScreen screen;
    ASSERT_EQ(screen.open(pty.terminal(), pty.terminal()), 0);
    vl::CellGrid grid = picture();
    ASSERT_EQ(screen.show(grid, vl::colorToRgba(vl::BLACK), 40, 12), 0);
    pty.takeOutput();

    grid.fillCell(10, 5, vl::colorToRgba(vl::RED));
    ASSERT_EQ(screen.show(grid, vl::colorToRgba(vl::BLACK), 40, 12), 0);
    const std::string block = pty.takeOutput();
    EXPECT_TRUE(setsReverse(block)) << block;
    EXPECT_NE(block.find("\x1b[31m"), std::string::npos) << block;
    ASSERT_EQ(screen.show(grid, vl::colorToRgba(vl::BLACK), 40, 12), 0);
    EXPECT_EQ(pty.takeOutput(), "");

    // A blank drawn over it in the same colour is no longer a block.
    grid.setCell(10, 5, ' ', vl::colorToRgba(vl::RED));
    ASSERT_EQ(screen.show(grid, vl::colorToRgba(vl::BLACK), 40, 12), 0);
    const std::string blank = pty.takeOutput();
    EXPECT_NE(blank, "");
    EXPECT_FALSE(setsReverse(blank)) << blank;
}

TEST_F(TerminalScreenTest, GivesTheTerminalBackAsItWas)
{
    vltest::PseudoTerminal pty(80, 24);
    struct termios before;
    ASSERT_EQ(tcgetattr(pty.terminal(), &before), 0);
    vl::TerminalScreen screen;
    ASSERT_EQ(screen.open(pty.terminal(), pty.terminal()), 0);
    screen.show(picture(), vl::colorToRgba(vl::BLACK), 0, 0);
    struct termios during;
    ASSERT_EQ(tcgetattr(pty.terminal(), &during), 0);
    EXPECT_EQ(during.c_lflag & ECHO, 0u);
    pty.takeOutput();

    screen.close();
    struct termios after;
    ASSERT_EQ(tcgetattr(pty.terminal(), &after), 0);
    EXPECT_TRUE(sameModes(before, after));
    const std::string leave = pty.takeOutput();
    EXPECT_NE(leave.find("\x1b[?1003l"), std::string::npos); // mouse reporting off
    EXPECT_NE(leave.find("\x1b[?1049l"), std::string::npos); // the alternate screen left
    EXPECT_NE(leave.find("\x1b[?25h"), std::string::npos);   // cursor shown
    EXPECT_FALSE(vl::TerminalGuard::isEngaged());
}

TEST_F(TerminalScreenTest, ASmallTerminalShowsThePartAroundTheFocusWithANotice)
{
    vltest::PseudoTerminal pty(20, 10);
    vl::TerminalScreen screen;
    ASSERT_EQ(screen.open(pty.terminal(), pty.terminal()), 0);
    ASSERT_EQ(screen.show(picture(), vl::colorToRgba(vl::BLACK), 40, 11), 0);
    EXPECT_EQ(screen.getOffsetX(), 30);
    EXPECT_EQ(screen.getOffsetY(), 7); // nine rows of picture around row 11, then the notice
    const std::string output = pty.takeOutput();
    EXPECT_NE(output.find("Vellumar"), std::string::npos);
    EXPECT_NE(output.find("Terminal 20x10 is s"), std::string::npos);

    // The focus in a corner keeps the shown part inside the picture.
    ASSERT_EQ(screen.show(picture(), vl::colorToRgba(vl::BLACK), 79, 23), 0);
    EXPECT_EQ(screen.getOffsetX(), 60);
    EXPECT_EQ(screen.getOffsetY(), 15);
    EXPECT_NE(pty.takeOutput().find('@'), std::string::npos);
}

TEST_F(TerminalScreenTest, FollowsResizesDownToOneCell)
{
    vltest::PseudoTerminal pty(80, 24);
    vl::TerminalScreen screen;
    ASSERT_EQ(screen.open(pty.terminal(), pty.terminal()), 0);
    ASSERT_EQ(screen.show(picture(), vl::colorToRgba(vl::BLACK), 40, 12), 0);
    pty.takeOutput();
    const int sizes[][2] = {{1, 1}, {30, 5}, {100, 40}, {80, 24}};
    for (const auto& size : sizes)
    {
        SCOPED_TRACE(size[0]);
        pty.resize(size[0], size[1]);
        raise(SIGWINCH); // the pseudo-terminal is not this process's, so no signal comes by itself
        ASSERT_EQ(screen.show(picture(), vl::colorToRgba(vl::BLACK), 40, 12), 0);
        EXPECT_EQ(screen.getColumns(), size[0]);
        EXPECT_EQ(screen.getRows(), size[1]);
        EXPECT_FALSE(pty.takeOutput().empty()); // everything drawn again
    }
}

TEST_F(TerminalScreenTest, RefusesWhatIsNoUsableTerminal)
{
    vltest::PseudoTerminal pty(80, 24);
    int pipe_fds[2];
    ASSERT_EQ(pipe(pipe_fds), 0);
    vl::TerminalScreen screen;
    EXPECT_EQ(screen.open(pipe_fds[0], pipe_fds[1]), -1);
    EXPECT_TRUE(logHas("display:terminal needs a terminal on standard input and output"));
    ::close(pipe_fds[0]);
    ::close(pipe_fds[1]);

    struct termios before;
    ASSERT_EQ(tcgetattr(pty.terminal(), &before), 0);
    const char* terms[] = {"no-such-terminal", "dumb"};
    for (const char* term : terms)
    {
        SCOPED_TRACE(term);
        setenv("TERM", term, 1);
        EXPECT_EQ(screen.open(pty.terminal(), pty.terminal()), -1);
        EXPECT_FALSE(vl::TerminalGuard::isEngaged());
        struct termios after;
        ASSERT_EQ(tcgetattr(pty.terminal(), &after), 0);
        EXPECT_TRUE(sameModes(before, after));
    }
    EXPECT_TRUE(logHas("Cannot use the terminal 'no-such-terminal'"));
    EXPECT_TRUE(logHas("The terminal 'dumb' cannot place the cursor"));
}

TEST_F(TerminalScreenTest, DrawsInOneColourWithoutColoursAndWithoutMouse)
{
    setenv("TERM", "vt100", 1);
    vltest::PseudoTerminal pty(80, 24);
    vl::TerminalScreen screen;
    ASSERT_EQ(screen.open(pty.terminal(), pty.terminal()), 0);
    EXPECT_FALSE(screen.hasColors());
    EXPECT_FALSE(screen.hasMouse());
    ASSERT_EQ(screen.show(picture(), vl::colorToRgba(vl::BLACK), 40, 12), 0);
    const std::string output = pty.takeOutput();
    EXPECT_NE(output.find("Vellumar"), std::string::npos);
    EXPECT_FALSE(setsColours(output));
    EXPECT_EQ(output.find("\x1b[?1003h"), std::string::npos);
    EXPECT_TRUE(logHas("the terminal 'vt100' has no colours"));
    EXPECT_TRUE(logHas("the terminal 'vt100' reports no mouse"));
}

TEST(TerminalColorTest, NamedColoursAreTheTerminalsEight)
{
    const vl::Rgba colors[] = {vl::colorToRgba(vl::BLACK), vl::colorToRgba(vl::RED),
                               vl::colorToRgba(vl::GREEN), vl::colorToRgba(vl::YELLOW),
                               vl::colorToRgba(vl::BLUE),  vl::colorToRgba(vl::MAGENTA),
                               vl::colorToRgba(vl::CYAN),  vl::colorToRgba(vl::WHITE)};
    for (int i = 0; i < 8; i++)
    {
        EXPECT_EQ(vl::terminalColorIndex(colors[i]), i);
    }
    EXPECT_EQ(vl::terminalColorIndex(vl::Rgba{200, 90, 10, 255}), 1); // nearest: red
    EXPECT_EQ(vl::terminalColorIndex(vl::Rgba{128, 128, 128, 255}), 7);
}

} // namespace
