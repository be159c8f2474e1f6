// The game program itself: a headless run that prints the title, start-up failure, missing sounds.
#include "EngineFixture.h"
#include "LogReader.h"
#include "ProgramRunner.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{

const std::string DATA_DIR = std::string(VL_SOURCE_DIR) + "/data";

class GameMainTest : public vltest::EngineFixture
{
protected:
    // Runs the game in the folder with this test's configuration and log; returns its exit
    // code and fills output with what it printed.
    int runGame(const std::string& folder)
    {
        return vltest::runProgram("cd '" + folder + "' && '" VL_GAME "' 2>/dev/null", output);
    }

    std::string output;
};

const char* const TEXT_RUN = "headless:true,\nscreen_capture:true,\nprint_screens:true,\n";

TEST_F(GameMainTest, WithoutADisplayItPrintsTheTitleAndExitsWithZero)
{
    writeConfig(TEXT_RUN);
    EXPECT_EQ(runGame(DATA_DIR), 0);
    EXPECT_EQ(output.rfind("---- Title ----\n", 0), 0u) << output;
    EXPECT_NE(output.find("press SPACE to start"), std::string::npos);
    EXPECT_FALSE(logHas("Error"));
    EXPECT_FALSE(logHas("Unknown key")); // print_screens is the game's own
}

TEST_F(GameMainTest, WhenTheEngineCannotStartItSaysSoAndExitsWithOne)
{
    writeConfig("headless:true,\nwindow_horizontal_chars:0,\n");
    EXPECT_EQ(runGame(DATA_DIR), 1);
    EXPECT_TRUE(logHas("Error starting game manager!"));
    EXPECT_FALSE(logHas("RM::loadSprite"));
}

TEST_F(GameMainTest, WithoutSoundsTheGameStillStarts)
{
    std::filesystem::create_directory(path("game"));
    std::filesystem::create_directory_symlink(DATA_DIR + "/sprites", path("game/sprites"));
    writeConfig(TEXT_RUN);
    EXPECT_EQ(runGame(path("game")), 0);
    EXPECT_EQ(output.rfind("---- Title ----\n", 0), 0u) << output;
    EXPECT_TRUE(logHas("sounds/woosh.wav"));
}

} // namespace
