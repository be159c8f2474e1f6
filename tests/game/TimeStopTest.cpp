// Stopping time with Space: what freezes, when time resumes, when the next stop is possible.
#include "Ball.h"
#include "EventStart.h"
#include "EventStop.h"
#include "GameFixture.h"
#include "GameManager.h"
#include "GameStart.h"
#include "Hero.h"
#include "ObjectListIterator.h"
#include "Turret.h"
#include "WorldManager.h"

#include <gtest/gtest.h>

namespace
{

using vl::Vector;

// Counts the time events it hears.
class Listener : public vl::Object
{
public:
    Listener()
    {
        setSolidness(vl::SPECTRAL);
        registerInterest(TS_STOP_EVENT);
        registerInterest(TS_START_EVENT);
    }

    // Returns 1 for the two events it counts and 0 for others. Both need the interest registered
    // in the constructor.
    int eventHandler(const vl::Event* p_event) override
    {
        if (p_event->getType() == TS_STOP_EVENT)
        {
            stops++;
            return 1;
        }
        if (p_event->getType() == TS_START_EVENT)
        {
            starts++;
            return 1;
        }
        return 0;
    }

    int stops = 0;
    int starts = 0;
};

class TimeStopTest : public vltest::GameFixture
{
protected:
    // No level is loaded, so a test has only this hero, the listener and the pieces it adds
    // itself.
    void SetUp() override
    {
        GameFixture::SetUp();
        startGame();
        p_hero = new Hero();
        p_listener = new Listener();
    }

    Hero* p_hero = nullptr;
    Listener* p_listener = nullptr;
};

TEST_F(TimeStopTest, ResumesOnThe59thStepAfterThePress)
{
    auto* p_ball = new Ball(Vector(40, 12));
    auto* p_turret = new Turret();
    p_turret->setPosition(Vector(60, 12));
    sendKey(vl::SPACE);
    EXPECT_EQ(p_listener->stops, 1);
    EXPECT_EQ(p_hero->getTimeStopTimer(), 60);
    EXPECT_TRUE(p_ball->isFrozen());
    EXPECT_TRUE(p_turret->isFrozen());

    // The timer goes from 60 to 2 in these steps and time is still stopped. The next step takes it
    // to 1, and that is where time resumes, not at 0.
    frame(58);
    EXPECT_EQ(p_listener->starts, 0);
    EXPECT_TRUE(p_ball->isFrozen());
    frame();
    EXPECT_EQ(p_listener->starts, 1);
    EXPECT_FALSE(p_ball->isFrozen());
    EXPECT_FALSE(p_turret->isFrozen());
    EXPECT_EQ(p_hero->getTimeStopTimer(), 1);
}

TEST_F(TimeStopTest, TheNextStopIsPossibleSixtyStepsAfterThePress)
{
    sendKey(vl::SPACE);
    // A key that is down gives a press and then a held event in the same frame, so both are sent;
    // together they must count as one stop.
    sendKey(vl::SPACE, vl::KEY_HELD);
    // Steps 1 to 59. In the last one time already runs again but the timer is still at 1, so the
    // press is ignored there too; only step 60 brings it to 0.
    for (int step = 1; step < 60; step++)
    {
        frame();
        sendKey(vl::SPACE);
        sendKey(vl::SPACE, vl::KEY_HELD);
    }
    EXPECT_EQ(p_listener->stops, 1) << "ignored while stopped and in the step of the resume";
    frame();
    EXPECT_EQ(p_hero->getTimeStopTimer(), 0);
    sendKey(vl::SPACE);
    EXPECT_EQ(p_listener->stops, 2);
}

TEST_F(TimeStopTest, HoldingSpaceDoesNotStopTime)
{
    sendKey(vl::SPACE, vl::KEY_HELD);
    sendKey(vl::SPACE, vl::KEY_RELEASED);
    EXPECT_EQ(p_listener->stops, 0);
}

TEST_F(TimeStopTest, AtTheResumeEveryTurretFiresAtTheHerosPositionThen)
{
    for (const Vector& where : {Vector(60, 12), Vector(60, 20)})
    {
        auto* p_turret = new Turret();
        p_turret->setPosition(where);
    }
    sendKey(vl::SPACE);
    // The hero moves after the stop, so a turret that had kept the position from the press would
    // aim at the wrong place.
    p_hero->setPosition(Vector(30, 12));
    // Ends exactly on the resuming step, so the bullets counted next are those fired at the
    // resume, one from each turret.
    frame(59);
    const vl::ObjectList bullets = vl::WorldManager::getInstance().objectsOfType("Bullet");
    ASSERT_EQ(bullets.getCount(), 2);
    const vl::ObjectList turrets = vl::WorldManager::getInstance().objectsOfType("Turret");
    vl::ObjectListIterator it(&turrets);
    for (it.first(); !it.isDone(); it.next())
    {
        EXPECT_EQ(static_cast<Turret*>(it.currentObject())->getTarget(), Vector(30, 12));
    }
}

TEST_F(TimeStopTest, TheTitlesSpaceStartsLevel1WithoutStoppingTime)
{
    // The fixture's hero would answer Space by stopping time, so it has to be gone before the
    // title gets the key. The listener stays to count.
    vl::WorldManager::getInstance().markForDelete(p_hero);
    frame();
    auto* p_game_start = new GameStart();
    sendKey(vl::SPACE);
    EXPECT_TRUE(p_game_start->isStarted());
    EXPECT_EQ(p_listener->stops, 0);
}

// The pieces time stop freezes hold their picture: the turret's eye, the flag's cloth and a
// pressed switch stop moving in the capture grid until time runs again.
TEST_F(TimeStopTest, FrozenPiecesStopAnimatingUntilTimeRunsAgain)
{
    // SetUp started the engine without asking for the capture grid that screen() reads, so it is
    // started again. The hero is then looked up in the world, since p_hero belongs to the first
    // run.
    vl::GameManager::getInstance().shutDown();
    startGame("screen_capture:true,\n");
    auto* p_game_start = new GameStart();
    p_game_start->loadLevel(LEVEL_1);
    frame();
    const vl::ObjectList heroes = vl::WorldManager::getInstance().objectsOfType("Hero");
    vl::ObjectListIterator(&heroes).currentObject()->setPosition(Vector(5, 4)); // on a switch
    frame();
    // Turret at (10, 12), flag at (40, 19), the switch at (5, 4): a cell of each that changes.
    const auto looks = []()
    {
        // Rows come first in the grid: the turret at x = 10, y = 12 is rows[12][10].
        const std::vector<std::string> rows = screen();
        // One character from each piece: a difference in any of them counts as a change, so no
        // change means that all three held still.
        return std::string{rows[12][10], rows[18][40], rows[4][4]};
    };
    const auto changesWithin = [&](int frames)
    {
        const std::string first = looks();
        for (int n = 0; n < frames; n++)
        {
            frame();
            if (looks() != first)
            {
                return true;
            }
        }
        return false;
    };
    // Shows first that the cells do change while time runs; without this the check during the stop
    // would prove nothing.
    ASSERT_TRUE(changesWithin(30));
    sendKey(vl::SPACE);
    frame();
    // With the frame before it this makes 51 steps, short of the resume at 59. The 10 frames that
    // follow reach step 61.
    EXPECT_FALSE(changesWithin(50));
    frame(10); // time runs again
    EXPECT_TRUE(changesWithin(30));
}

} // namespace
