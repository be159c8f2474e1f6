// The examples run headless with the screen capture and recorded input, from their folders:
// what each prints as its last screen, how each ends, and a failed start.
#include "EngineFixture.h"
#include "LogReader.h"
#include "ProgramRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace
{

const std::string EXAMPLES = std::string(VL_SOURCE_DIR) + "/examples";

struct Example
{
    const char* program;
    const char* folder;
};

const Example HELLO = {VL_HELLO, "hello"};
const Example COINS = {VL_COINS, "coins"};
const Example CHASE = {VL_CHASE, "chase"};

// Recorded input: the key held in every frame from first to last.
std::string held(const std::string& key, int first, int last)
{
    std::string lines;
    for (int frame = first; frame <= last; frame++)
    {
        lines += "frame " + std::to_string(frame) + " key held " + key + "\n";
    }
    return lines;
}

class ExamplesTest : public vltest::EngineFixture
{
protected:
    // Runs the example in its folder, headless with the screen capture, replaying the input;
    // returns its exit code and keeps the rows of the screen it printed.
    int run(const Example& example, const std::string& input, const std::string& extra = "")
    {
        screen.clear();
        std::ofstream(path("input.txt")) << input;
        writeConfig("headless:true,\nscreen_capture:true,\nframe_time:5,\ninput_replay:" +
                    path("input.txt") + ",\n" + extra);
        std::string output;
        const int code = vltest::runProgram(
            "cd '" + EXAMPLES + "/" + example.folder + "' && '" + example.program + "'", output);
        std::istringstream lines(output);
        for (std::string line; std::getline(lines, line);)
        {
            screen.push_back(line);
        }
        return code;
    }

    // The character the screen shows at a cell, or '?' outside it.
    char at(int x, int y) const
    {
        if (y < 0 || y >= static_cast<int>(screen.size()) || x < 0 ||
            x >= static_cast<int>(screen[y].size()))
        {
            return '?';
        }
        return screen[y][x];
    }

    int count(char ch) const
    {
        int n = 0;
        for (const std::string& row : screen)
        {
            n += static_cast<int>(std::count(row.begin(), row.end(), ch));
        }
        return n;
    }

    // The frame the engine stopped in.
    int lastFrame() const { return vltest::logFrameNumber(vltest::readLines(logPath()).back()); }

    // Whatever went wrong, as the log says it.
    std::vector<std::string> problems() const
    {
        std::vector<std::string> found;
        for (const std::string& message : logMessages())
        {
            if (message.find("Error") != std::string::npos ||
                message.find("Warning") != std::string::npos)
            {
                found.push_back(message);
            }
        }
        return found;
    }

    std::vector<std::string> screen;
};

TEST_F(ExamplesTest, HelloGreetsInTheMiddleOfTheScreen)
{
    ASSERT_EQ(run(HELLO, "frame 2 quit\n"), 0);
    ASSERT_EQ(screen.size(), 24u);
    EXPECT_EQ(screen[12], std::string(32, ' ') + "Hello, Vellumar!" + std::string(32, ' '));
    EXPECT_NE(screen[14].find("Close the window to quit."), std::string::npos);
    EXPECT_EQ(problems(), std::vector<std::string>());
}

TEST_F(ExamplesTest, CoinsHeroWalksPicksUpACoinAndQuitsWithEscape)
{
    // From its start at (21, 7): two steps down, three right onto the coin at (24, 9).
    ASSERT_EQ(run(COINS, held("S", 2, 3) + held("D", 4, 6) + "frame 8 key pressed ESCAPE\n" +
                             "frame 100 quit\n"),
              0);
    ASSERT_EQ(screen.size(), 24u);
    EXPECT_NE(screen[1].find("Coins: 1 of 8"), std::string::npos) << screen[1];
    EXPECT_EQ(at(21, 7), ' ');
    EXPECT_EQ(at(24, 9), '@');
    EXPECT_EQ(count('$'), 7);
    EXPECT_LE(lastFrame(), 10);                        // Escape ended it, not the quit line
    EXPECT_EQ(problems(), std::vector<std::string>()); // the sprites and the sound loaded
}

TEST_F(ExamplesTest, CoinsHeroStepsOncePerFrameAndStopsAtWalls)
{
    struct Case
    {
        const char* name;
        std::string input;
        int x; // where the hero ends in row 7
    };
    const Case cases[] = {
        // A press comes with a held event in the same frame: still one step.
        {"press", "frame 2 key pressed D\nframe 2 key held D\nframe 3 key released D\n", 22},
        {"held", held("D", 2, 5), 25},
        {"into the wall at 29", held("D", 2, 20), 28},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(run(COINS, c.input + "frame 25 quit\n"), 0);
        EXPECT_EQ(at(c.x, 7), '@') << (screen.size() > 7 ? screen[7] : "");
        EXPECT_EQ(count('@'), 1);
    }
}

TEST_F(ExamplesTest, ChaseMonsterFindsItsWayAroundTheWallsAndCatchesThePlayer)
{
    // No input: the player stands at (24, 8), the monster starts at (50, 9) behind two walls.
    ASSERT_EQ(run(CHASE, "frame 3000 quit\n"), 0);
    ASSERT_EQ(screen.size(), 24u);
    EXPECT_NE(screen[3].find("Caught after"), std::string::npos) << screen[3];
    EXPECT_TRUE(at(24, 8) == 'M' || at(24, 8) == 'm') << screen[8];
    EXPECT_LT(lastFrame(), 3000); // the catch ended the game
    EXPECT_EQ(problems(), std::vector<std::string>());
}

TEST_F(ExamplesTest, ChasePlayerRunsWhileTheKeyIsDown)
{
    // Half a cell a frame for the ten frames from the press to the release.
    ASSERT_EQ(run(CHASE, "frame 2 key pressed D\nframe 12 key released D\nframe 20 quit\n"), 0);
    ASSERT_EQ(screen.size(), 24u);
    EXPECT_EQ(at(29, 8), '@') << screen[8];
    EXPECT_NE(screen[3].find("Run!"), std::string::npos);
}

TEST_F(ExamplesTest, EveryExampleExitsWithOneWhenTheEngineCannotStart)
{
    for (const Example& example : {HELLO, COINS, CHASE})
    {
        SCOPED_TRACE(example.folder);
        EXPECT_EQ(run(example, "", "window_horizontal_chars:0,\n"), 1);
        EXPECT_TRUE(logHas("Error"));
    }
}

} // namespace
