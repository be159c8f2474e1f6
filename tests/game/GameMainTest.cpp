// The game program itself: a headless run that prints the title, start-up failure, missing sounds.
#include "EngineFixture.h"
#include "LogReader.h"
#include "ProgramRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{

// Runs the built game as a separate process and judges it from outside, by its exit code, its
// printed text, its standard error and its log. Each test writes a configuration first, then
// starts the program from a data folder, because the game looks for its files relative to the
// working directory.
const std::string DATA_DIR = std::string(VL_SOURCE_DIR) + "/data";

class GameMainTest : public vltest::EngineFixture
{
protected:
    // Runs the game in the folder with this test's configuration and log; returns its exit
    // code and fills output with what it printed.
    int runGame(const std::string& folder)
    {
        // Standard error is dropped, so output starts with the first printed screen; the tests
        // that need the error text build their own command.
        return vltest::runProgram("cd '" + folder + "' && '" VL_GAME "' 2>/dev/null", output);
    }

    std::string output;
};

// No replay and no quit line: the game has to end by itself after printing.
const char* const TEXT_RUN = "headless:true,\nscreen_capture:true,\nprint_screens:true,\n";

TEST_F(GameMainTest, WithoutADisplayItPrintsTheTitleAndExitsWithZero)
{
    writeConfig(TEXT_RUN);
    EXPECT_EQ(runGame(DATA_DIR), 0);
    // Searching backwards from position 0 can only match at the very start, so this means that the
    // output begins with the title.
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
    // No sprite was loaded, so the game gave up before it came to its resources.
    EXPECT_FALSE(logHas("RM::loadSprite"));
}

// A start-up failure is one line on standard error: the failing part's log message, and the
// log's place.
TEST_F(GameMainTest, AStartUpFailureTellsItsReasonOnStandardError)
{
    const struct
    {
        const char* config;
        const char* reason; // a piece of the log line it names
    } cases[] = {
        {"headless:true,\nwindow_horizontal_pixels:0,\n", "Window of 0 x 768 pixels"},
        {"headless:true,\nwindow_vertical_pixels:99999,\n", "Window of 1024 x 99999 pixels"},
        {"headless:false,\n", "Cannot open the X display ''"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.config);
        writeConfig(c.config);
        // DISPLAY is emptied for this one command, so the case with headless:false fails even on a
        // machine with a display.
        EXPECT_EQ(vltest::runProgram("cd '" + DATA_DIR + "' && DISPLAY= '" VL_GAME "' 2>'" +
                                         path("stderr.txt") + "'",
                                     output),
                  1);
        std::string reason;
        for (const std::string& message : logMessages())
        {
            // Keeps the last message that matches, or stays empty when none does, which the
            // assertion below then catches.
            reason = message.find(c.reason) != std::string::npos ? message : reason;
        }
        ASSERT_NE(reason.rfind("DisplayManager::startUp(): Error! ", 0), std::string::npos);
        // The whole file is compared, so any extra line on standard error fails the test as well.
        EXPECT_EQ(
            vltest::readLines(path("stderr.txt")),
            std::vector<std::string>{"vellumar-game: " + reason + " (log: " + logPath() + ")"});
    }
}

TEST_F(GameMainTest, WithoutAWritableLogTheLastLineSaysSo)
{
    writeConfig("headless:true,\n");
    // Nothing creates the folder "missing", so the log file cannot be opened there.
    const std::string log = path("missing/vellumar.log");
    EXPECT_EQ(vltest::runProgram("cd '" + DATA_DIR + "' && VELLUMAR_LOG='" + log +
                                     "' '" VL_GAME "' 2>'" + path("stderr.txt") + "'",
                                 output),
              1);
    const std::vector<std::string> lines = vltest::readLines(path("stderr.txt"));
    ASSERT_FALSE(lines.empty());
    // Only the last line is compared, as others may come before it. With no log to quote from, it
    // gives the general message and the path that failed.
    EXPECT_EQ(lines.back(), "vellumar-game: Error starting game manager! (no log: '" + log +
                                "' could not be written)");
}

TEST_F(GameMainTest, EscapeEndsTheGameAtOnceWithZero)
{
    std::ofstream(path("keys.txt")) << "frame 3 key pressed SPACE\n"
                                       "frame 9 key pressed ESCAPE\n";
    writeConfig("headless:true,\nframe_time:1,\ninput_replay:" + path("keys.txt") + ",\n");
    EXPECT_EQ(runGame(DATA_DIR), 0);
    // The key comes in frame 9 and the log's last line is from frame 10, so the game ends without
    // playing on.
    EXPECT_EQ(vltest::logFrameNumber(vltest::readLines(logPath()).back()), 10);
}

TEST_F(GameMainTest, WithoutSoundsTheGameStillStarts)
{
    std::filesystem::create_directory(path("game"));
    // The folder gets the sprites only, so every sound file is missing while the title can still
    // be drawn.
    std::filesystem::create_directory_symlink(DATA_DIR + "/sprites", path("game/sprites"));
    writeConfig(TEXT_RUN);
    EXPECT_EQ(runGame(path("game")), 0);
    EXPECT_EQ(output.rfind("---- Title ----\n", 0), 0u) << output;
    EXPECT_TRUE(logHas("sounds/woosh.wav"));
}

} // namespace
