// The game played in a terminal: started in a tmux terminal, driven by typed keys and mouse
// reports, its screen text compared with the screen capture of the same frame; the recorded
// route through every level; the terminal given back after an exit, Ctrl-C and signals; and
// terminals that are small, resized, colourless, or fed bytes that mean nothing.
#include "EngineFixture.h"
#include "LogReader.h"
#include "ProgramRunner.h"
#include "TmuxSession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

namespace
{

const std::string DATA_DIR = std::string(VL_SOURCE_DIR) + "/data";
const std::string ROUTE = std::string(VL_SOURCE_DIR) + "/tests/game/data/finish-game.txt";

/// Waits up to the given seconds for the condition, checking every 20 ms.
bool waitFor(const std::function<bool()>& condition, double seconds = 10.0)
{
    const auto end = std::chrono::steady_clock::now() +
                     std::chrono::milliseconds(static_cast<int>(seconds * 1000));
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > end)
        {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

std::string readFile(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

/// A mouse report as an xterm sends it in SGR form: button code, 1-based column and row.
std::string mouseReport(int code, int column, int row, bool release = false)
{
    return "\x1b[<" + std::to_string(code) + ";" + std::to_string(column) + ";" +
           std::to_string(row) + (release ? "m" : "M");
}

class TerminalPlayTest : public vltest::EngineFixture
{
protected:
    /// Starts program (the game, or the game that also writes each shown frame) in data/, in a
    /// terminal of the given size, with extra configuration lines in front of the usual.
    void startGame(const std::string& program,
                   const std::string& config,
                   int columns = 90,
                   int rows = 30,
                   const std::string& term = "screen")
    {
        writeConfig("display:terminal,\nrandom_seed:1,\nframe_file:" + path("frame.txt") + ",\n" +
                    config + readFile(DATA_DIR + "/vl-config.txt"));
        // Around the game: the terminal's modes before and after, and the exit code; then
        // the shell waits so that the terminal stays open to be looked at.
        const std::string command =
            "cd '" + DATA_DIR + "' && stty -g > '" + path("before") + "' && TERM=" + term +
            " VELLUMAR_CONFIG='" + path("vl-config.txt") + "' VELLUMAR_LOG='" + logPath() + "' '" +
            program + "'; echo $? > '" + path("status.part") + "'; stty -g > '" + path("after") +
            "'; mv '" + path("status.part") + "' '" + path("status") + "'; sleep 600";
        ASSERT_TRUE(session.start(command, columns, rows));
    }

    /// The game's process id (the child of the shell in the terminal), or 0.
    int gamePid()
    {
        const std::string shell = session.query("#{pane_pid}");
        std::stringstream children(readFile("/proc/" + shell + "/task/" + shell + "/children"));
        int pid = 0;
        children >> pid;
        return pid;
    }

    /// The lines of the last frame the game wrote (its screen capture), without trailing blanks.
    std::vector<std::string> capturedFrame()
    {
        std::stringstream text(readFile(path("frame.txt")));
        std::vector<std::string> lines;
        std::string line;
        std::getline(text, line); // "frame N"
        while (std::getline(text, line))
        {
            lines.push_back(vltest::trimRight(line));
        }
        return lines;
    }

    /// Waits until the terminal shows exactly the captured picture of the frame on screen:
    /// the same text twice in a row, equal to the frame written meanwhile.
    void expectScreenShowsCapture(const std::string& what)
    {
        SCOPED_TRACE(what);
        std::vector<std::string> shown;
        std::vector<std::string> captured;
        const bool same = waitFor(
            [&]()
            {
                shown = session.screen();
                captured = capturedFrame();
                if (captured.empty())
                {
                    return false; // no frame written yet
                }
                // The terminal is larger than the picture: the rest of it is blank.
                captured.resize(std::max(captured.size(), shown.size()));
                return session.screen() == shown && shown == captured;
            });
        std::string both;
        for (std::size_t i = 0; i < std::max(shown.size(), captured.size()); i++)
        {
            both += "|" + (i < shown.size() ? shown[i] : "") + "\n|" +
                    (i < captured.size() ? captured[i] : "") + "\n";
        }
        EXPECT_TRUE(same) << "terminal and capture, line by line:\n" << both;
    }

    bool screenHas(const std::string& text)
    {
        for (const std::string& line : session.screen())
        {
            if (line.find(text) != std::string::npos)
            {
                return true;
            }
        }
        return false;
    }

    /// Waits for the game to end; its exit code, or -1 if it did not end.
    int exitCode()
    {
        if (!waitFor([this]() { return !readFile(path("status")).empty(); }, 20.0))
        {
            return -1;
        }
        return std::stoi(readFile(path("status")));
    }

    /// The terminal as the game found it: the same modes, the normal screen, no mouse
    /// reporting, the cursor shown.
    void expectTerminalRestored()
    {
        EXPECT_FALSE(readFile(path("before")).empty());
        EXPECT_EQ(readFile(path("before")), readFile(path("after")));
        EXPECT_EQ(session.query("#{alternate_on} #{mouse_any_flag} #{mouse_sgr_flag} "
                                "#{mouse_button_flag} #{cursor_flag}"),
                  "0 0 0 0 1");
    }

    vltest::TmuxSession session{"play"};
};

TEST_F(TerminalPlayTest, KeysAndTheMousePlayTheGameAndTheScreenIsTheCapture)
{
    // Long frames leave the screen still for a while between frames: easy to read whole.
    startGame(VL_TERMINAL_GAME, "frame_time:60,\n");
    ASSERT_TRUE(waitFor([this]() { return screenHas("restart the level"); }));
    EXPECT_EQ(session.query("#{alternate_on} #{mouse_any_flag} #{mouse_sgr_flag} #{cursor_flag}"),
              "1 1 1 0");
    expectScreenShowsCapture("title");

    session.sendKeys("Space");
    ASSERT_TRUE(waitFor([this]() { return screenHas("#######################"); }));
    expectScreenShowsCapture("level 1");
    const std::vector<std::string> start = session.screen();

    // Auto-repeat as a terminal sends it: the same key again and again.
    for (int i = 0; i < 8; i++)
    {
        session.sendKeys("d");
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
    expectScreenShowsCapture("after walking right");
    EXPECT_NE(session.screen()[3], start[3]); // the hero's row changed

    // The pointer moves the reticle; a click shoots toward it.
    session.sendBytes(mouseReport(35, 30, 12));
    expectScreenShowsCapture("after moving the pointer");
    session.sendBytes(mouseReport(0, 30, 12) + mouseReport(0, 30, 12, true));
    expectScreenShowsCapture("after a click");

    // R restarts the level: the hero is back where it started.
    session.sendKeys("r");
    ASSERT_TRUE(waitFor([&]() { return session.screen()[3] == start[3]; }));
    expectScreenShowsCapture("after restarting");

    // (The route below ends the game by itself; here Ctrl-C ends it sooner.)
    session.sendKeys("C-c");
    EXPECT_EQ(exitCode(), 0);
    expectTerminalRestored();
    EXPECT_FALSE(logHas("Error"));
}

TEST_F(TerminalPlayTest, TheRecordedRouteFinishesEveryLevel)
{
    // The game counts frames, not time: short frames play the same game quickly.
    startGame(VL_GAME, "frame_time:3,\ninput_replay:" + ROUTE + ",\n");
    EXPECT_EQ(exitCode(), 0);
    EXPECT_TRUE(logHas("Level 2"));
    EXPECT_TRUE(logHas("Level 3"));
    // Level 1, then one load for each flag.
    EXPECT_EQ(logCount("Clearing All entities"), 4);
    EXPECT_FALSE(logHas("Error"));
    expectTerminalRestored();
}

struct SignalCase
{
    const char* name;
    int signal_number;
    bool clean; // the game ends by itself and exits with 0
};

TEST_F(TerminalPlayTest, TheTerminalIsGivenBackAfterSignals)
{
    const SignalCase cases[] = {
        {"Ctrl-C typed", 0, true}, {"SIGINT", SIGINT, true},    {"SIGTERM", SIGTERM, true},
        {"SIGHUP", SIGHUP, true},  {"a crash", SIGSEGV, false},
    };
    for (const SignalCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::remove(path("status").c_str());
        startGame(VL_GAME, "");
        ASSERT_TRUE(waitFor([this]() { return screenHas("restart the level"); }));
        if (c.signal_number == 0)
        {
            session.sendKeys("C-c");
        }
        else
        {
            ASSERT_EQ(kill(gamePid(), c.signal_number), 0);
        }
        const int code = exitCode();
        if (c.clean)
        {
            EXPECT_EQ(code, 0);
            EXPECT_TRUE(logHas("interrupted from the terminal"));
        }
        else
        {
            EXPECT_GT(code, 0);
        }
        expectTerminalRestored();
        session.sendKeys("C-c"); // ends the waiting shell, and with it the session
        waitFor([this]() { return session.query("#{pane_pid}").empty(); }, 5.0);
    }
}

TEST_F(TerminalPlayTest, ASmallTerminalShowsPartOfTheGameAndFollowsResizes)
{
    startGame(VL_TERMINAL_GAME, "frame_time:60,\n", 20, 10);
    ASSERT_TRUE(waitFor([this]() { return screenHas("Terminal 20x10 is sm"); }));
    std::vector<std::string> small = session.screen();
    ASSERT_EQ(small.size(), 10u);
    // Nine rows around the middle of the title picture (the view follows nothing), 20 columns.
    std::vector<std::string> captured = capturedFrame();
    ASSERT_GE(captured.size(), 9u);
    const std::size_t top = captured.size() / 2 - 4;
    for (std::size_t row = 0; row < 9; row++)
    {
        captured[row + top].resize(80, ' ');
        EXPECT_EQ(small[row], vltest::trimRight(captured[row + top].substr(30, 20)));
    }
    // One cell has no room for anything (it is the corner a terminal cannot write without
    // scrolling); the game goes on, and a few cells more show the notice again.
    session.resize(1, 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    session.resize(5, 2);
    ASSERT_TRUE(waitFor([this]() { return session.screen().back() == "Termi"; }));
    session.resize(90, 30);
    expectScreenShowsCapture("back at full size");
    session.sendKeys("C-c");
    EXPECT_EQ(exitCode(), 0);
    expectTerminalRestored();
}

TEST_F(TerminalPlayTest, BytesThatMeanNothingAreIgnored)
{
    startGame(VL_TERMINAL_GAME, "frame_time:60,\n");
    ASSERT_TRUE(waitFor([this]() { return screenHas("restart the level"); }));
    session.sendBytes(std::string("\x1b[99;99~\x01\x02\xc3\xa9\xff\x1b[<1;2M\x1b]xyz", 24));
    session.sendBytes(mouseReport(0, 5000, 5000)); // far outside the picture
    session.sendKeys("Space");
    ASSERT_TRUE(waitFor([this]() { return screenHas("#######################"); }));
    expectScreenShowsCapture("level 1 after noise");
    EXPECT_TRUE(logHas("Warning! Ignored"));
    session.sendKeys("C-c");
    EXPECT_EQ(exitCode(), 0);
    expectTerminalRestored();
}

TEST_F(TerminalPlayTest, ATerminalWithoutColoursOrMouseStillPlays)
{
    startGame(VL_TERMINAL_GAME, "frame_time:60,\n", 90, 30, "vt100");
    ASSERT_TRUE(waitFor([this]() { return screenHas("restart the level"); }));
    expectScreenShowsCapture("title in one colour");
    EXPECT_EQ(session.query("#{mouse_any_flag}"), "0");
    session.sendKeys("Space");
    ASSERT_TRUE(waitFor([this]() { return screenHas("#######################"); }));
    expectScreenShowsCapture("level 1 in one colour");
    EXPECT_TRUE(logHas("has no colours"));
    EXPECT_TRUE(logHas("reports no mouse"));
    session.sendKeys("C-c");
    EXPECT_EQ(exitCode(), 0);
    expectTerminalRestored();
}

TEST_F(TerminalPlayTest, WithoutATerminalTheGameSaysWhyAndStops)
{
    writeConfig("display:terminal,\n");
    std::string output;
    EXPECT_EQ(vltest::runProgram("cd '" + DATA_DIR + "' && '" VL_GAME "' < /dev/null 2>&1", output),
              1);
    EXPECT_TRUE(logHas("display:terminal needs a terminal on standard input and output"));
}

} // namespace
