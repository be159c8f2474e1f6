// The whole game, finished: the recorded route from the title through the three levels to the
// end screen, replayed headless by the game program itself.
#include "EngineFixture.h"
#include "LogReader.h"
#include "ProgramRunner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace
{

const std::string DATA_DIR = std::string(VL_SOURCE_DIR) + "/data";
const std::string ROUTE = std::string(VL_SOURCE_DIR) + "/tests/game/data/finish-game.txt";
const int FINAL_FRAME = 1286;

class GameFinishTest : public vltest::EngineFixture
{
protected:
    // Runs the game in data/ with this test's configuration; its exit code, and its output.
    int runGame()
    {
        return vltest::runProgram("cd '" + DATA_DIR + "' && '" VL_GAME "' 2>/dev/null", output);
    }

    std::string output;
};

TEST_F(GameFinishTest, TheRecordedRouteFinishesEveryLevelAndTheGameClosesItself)
{
    // The game counts frames, not time: a 1 ms frame plays the same game quickly.
    // Before the game's own configuration (its window has the status line's row): the first
    // value of a key counts.
    std::ifstream shipped(DATA_DIR + "/vl-config.txt");
    const std::string game_config((std::istreambuf_iterator<char>(shipped)),
                                  std::istreambuf_iterator<char>());
    writeConfig("headless:true,\nscreen_capture:true,\nprint_screens:true,\nframe_time:1,\n"
                "random_seed:1,\ninput_replay:" +
                ROUTE + ",\n" + game_config);
    // The route has no quit line: only the end screen's countdown can end the game.
    EXPECT_EQ(runGame(), 0);
    EXPECT_TRUE(logHas("Level 2"));
    EXPECT_TRUE(logHas("Level 3"));
    // Level 1, then one load for each flag.
    EXPECT_EQ(logCount("Clearing All entities"), 4);
    EXPECT_FALSE(logHas("Error"));
    EXPECT_FALSE(logHas("line skipped"));
    // Frame for frame the same game as ever: the end screen closes it in the same frame.
    EXPECT_EQ(vltest::logFrameNumber(vltest::readLines(logPath()).back()), FINAL_FRAME);

    size_t at = 0;
    for (const char* screen : {"Title", "Level 1", "Level 2", "Level 3", "End"})
    {
        SCOPED_TRACE(screen);
        const size_t found = output.find(std::string("---- ") + screen + " ----\n", at);
        ASSERT_NE(found, std::string::npos) << output;
        at = found + 1;
    }
    EXPECT_EQ(output.find("Empty level"), std::string::npos);
    EXPECT_NE(output.find("  Level 3 of 3   SPACE stops time"), std::string::npos);
}

} // namespace
