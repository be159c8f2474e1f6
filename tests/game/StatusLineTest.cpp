// The status line under the play field: the level, and the time stop as the player sees it in
// the capture grid before, during and after a stop; the levels keep their 80 by 24 world.
#include "StatusLine.h"

#include "GameFixture.h"
#include "Hero.h"
#include "Levels.h"
#include "ObjectListIterator.h"
#include "WorldManager.h"

#include <gtest/gtest.h>

namespace
{

const int STATUS_ROW = 24;

class StatusLineTest : public vltest::GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        // The game's own window: one row more than the levels.
        startGame("screen_capture:true,\nwindow_vertical_chars:25,\nwindow_vertical_pixels:800,\n");
        fitWorldToLevels();
        p_game_start = new GameStart();
        new StatusLine(p_game_start);
    }

    std::string statusRow() { return screen().at(STATUS_ROW); }

    GameStart* p_game_start = nullptr;
};

TEST_F(StatusLineTest, ShowsTheLevelBelowThePlayFieldAndNothingOnTheTitleOrEndScreens)
{
    EXPECT_EQ(statusRow(), std::string(80, ' '));
    const struct
    {
        int level;
        const char* shown;
    } cases[] = {{LEVEL_1, "Level 1 of 3"}, {LEVEL_2, "Level 2 of 3"}, {LEVEL_3, "Level 3 of 3"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.shown);
        p_game_start->loadLevel(c.level);
        frame();
        const std::vector<std::string> rows = screen();
        ASSERT_EQ(rows.size(), 25u);
        EXPECT_EQ(rows[STATUS_ROW].substr(2, 12), c.shown);
        EXPECT_NE(rows[STATUS_ROW].find("ESC quit"), std::string::npos);
        // The bottom wall is whole; the border columns' pieces below it are not drawn.
        EXPECT_EQ(rows[23], std::string(80, '#'));
        EXPECT_EQ(rows[STATUS_ROW][1], ' ');
        EXPECT_EQ(rows[STATUS_ROW][79], ' ');
    }
    p_game_start->loadLevel(END_SCREEN);
    frame();
    EXPECT_EQ(statusRow(), std::string(80, ' '));
}

TEST_F(StatusLineTest, TheWorldStaysTheLevelsSizeInTheTallerWindow)
{
    const vl::Box world = vl::WorldManager::getInstance().getBoundary();
    EXPECT_EQ(world.getHorizontal(), 80);
    EXPECT_EQ(world.getVertical(), 24);
    p_game_start->loadLevel(LEVEL_2);
    const vl::ObjectList heroes = vl::WorldManager::getInstance().objectsOfType("Hero");
    EXPECT_EQ(vl::ObjectListIterator(&heroes).currentObject()->getPosition(), vl::Vector(20, 6));
}

TEST_F(StatusLineTest, TellsHowLongTimeStaysStoppedAndWhenSpaceWorksAgain)
{
    p_game_start->loadLevel(LEVEL_1);
    frame();
    const std::string ready = "SPACE stops time for 2.0 s";
    EXPECT_EQ(statusRow().substr(17, ready.size()), ready);
    sendKey(vl::SPACE);
    // 59 steps (1.947 s at 33 ms) until time runs again; Space works a step later, when the
    // picture of the resuming step is on screen.
    const struct
    {
        int frames;
        const char* shown;
    } cases[] = {
        {0, "TIME STOPPED ############### 2.0 s, then SPACE again"},
        {29, "TIME STOPPED ########....... 1.0 s, then SPACE again"},
        {28, "TIME STOPPED #.............. 0.1 s, then SPACE again"},
        {1, "TIME STOPPED #.............. 0.1 s, then SPACE again"},
        {1, "SPACE stops time for 2.0 s                          "},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.shown);
        frame(c.frames);
        EXPECT_EQ(statusRow().substr(17, std::string(c.shown).size()), c.shown);
    }
}

} // namespace
