// Screens printed as text from the capture grid, as the game shows itself without a display.
#include "ScreenPrinter.h"

#include "GameFixture.h"
#include "GameManager.h"
#include "GameStart.h"
#include "LogReader.h"
#include "ResourceManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace
{

class ScreenPrinterTest : public vltest::GameFixture
{
protected:
    // Runs the game from the title with a printer writing to a file; returns the file's lines.
    std::vector<std::string> runPrinting(const std::string& extra_config)
    {
        startGame("screen_capture:true,\nframe_time:0,\n" + extra_config);
        std::FILE* p_out = std::fopen(path("screens.txt").c_str(), "w");
        EXPECT_NE(p_out, nullptr);
        new ScreenPrinter(new GameStart(), p_out);
        vl::GameManager::getInstance().run();
        std::fclose(p_out);
        return vltest::readLines(path("screens.txt"));
    }

    static std::vector<std::string> headings(const std::vector<std::string>& lines)
    {
        std::vector<std::string> found;
        for (const std::string& line : lines)
        {
            if (line.rfind("---- ", 0) == 0)
            {
                found.push_back(line);
            }
        }
        return found;
    }
};

TEST_F(ScreenPrinterTest, WithoutInputItPrintsTheTitleAndEndsTheGame)
{
    const std::vector<std::string> lines = runPrinting("");
    ASSERT_EQ(lines.size(), 1u + 24u);
    EXPECT_EQ(lines[0], "---- Title ----");
    // The title is drawn from cell (1, 1): grid row 10 is the sprite's row 9.
    const vl::Sprite* p_title = vl::ResourceManager::getInstance().getSprite("title");
    ASSERT_NE(p_title, nullptr);
    std::string row = p_title->getFrame(0).getString().substr(9 * 79, 79);
    row.erase(row.find_last_not_of(' ') + 1);
    ASSERT_FALSE(row.empty());
    EXPECT_EQ(lines[1 + 10], " " + row);
    EXPECT_LT(vl::GameManager::getInstance().getStepCount(), 5);
}

TEST_F(ScreenPrinterTest, WithReplayedInputItPrintsEachScreenOnceAsItIsReached)
{
    std::ofstream(path("keys.txt")) << "frame 3 key pressed SPACE\n"
                                       "frame 8 key pressed R\n"
                                       "frame 12 key pressed BACKSPACE\n"
                                       "frame 20 key pressed R\n";
    const std::vector<std::string> lines = runPrinting("input_replay:" + path("keys.txt") + ",\n");
    EXPECT_EQ(headings(lines),
              (std::vector<std::string>{"---- Title ----", "---- Level 1 ----", "---- End ----"}));
    EXPECT_EQ(lines.size(), 3u * 25u);
}

} // namespace
