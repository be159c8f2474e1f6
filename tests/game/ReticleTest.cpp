// The reticle as the player sees it: above the walls it passes over, and where the pointer was
// when a level starts (hidden until the pointer has moved at all).
#include "Reticle.h"

#include "EventMouse.h"
#include "GameFixture.h"
#include "GameStart.h"
#include "InputManager.h"

#include <gtest/gtest.h>

namespace
{

using vl::Vector;

class ReticleTest : public vltest::GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        startGame("screen_capture:true,\n");
        p_game_start = new GameStart();
        p_game_start->loadLevel(LEVEL_1);
        frame();
    }

    static void pointTo(Vector where)
    {
        vl::EventMouse mouse;
        mouse.setMouseAction(vl::MOVED);
        mouse.setMousePosition(where);
        vl::InputManager::getInstance().onEvent(&mouse);
    }

    // The three cells of the reticle's middle row, around x.
    static std::string middleRow(const std::vector<std::string>& rows, Vector at)
    {
        return rows.at(static_cast<int>(at.getY())).substr(static_cast<int>(at.getX()) - 1, 3);
    }

    GameStart* p_game_start = nullptr;
};

TEST_F(ReticleTest, IsDrawnOverEveryKindOfWall)
{
    const struct
    {
        const char* what;
        Vector at;
    } cases[] = {
        {"solid wall row", {20, 6}},
        {"shoot-through column", {55, 12}},
        {"border corner", {1, 23}},
        {"door", {30, 3}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        pointTo(c.at);
        EXPECT_EQ(middleRow(screen(), c.at), "-+-");
    }
}

TEST_F(ReticleTest, ANewLevelKeepsTheAimWhereThePointerWas)
{
    // Nothing is known of the pointer yet: no mark at the corner over the border.
    EXPECT_EQ(screen()[1].substr(0, 3), " # ");
    const Vector aim(30, 12);
    pointTo(aim);
    sendKey(vl::R);
    frame();
    EXPECT_EQ(middleRow(screen(), aim), "-+-");
    p_game_start->reachFlag();
    frame();
    EXPECT_EQ(middleRow(screen(), aim), "-+-");
}

} // namespace
