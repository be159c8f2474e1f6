// The hero: speeds, the play field's bands, facing, firing and the turrets' answers, the flag.
#include "Hero.h"

#include "Ball.h"
#include "Bullet.h"
#include "Door.h"
#include "EventCollision.h"
#include "EventMouse.h"
#include "EventStop.h"
#include "GameFixture.h"
#include "GameStart.h"
#include "InputManager.h"
#include "ObjectListIterator.h"
#include "Turret.h"
#include "Wall.h"
#include "WorldManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using vl::Vector;
using vl::WorldManager;

// A soft object that counts the collisions reported to it: one per move attempt that ends on it.
class Spy : public vl::Object
{
public:
    explicit Spy(Vector where)
    {
        setSolidness(vl::SOFT);
        setSprite("bullet0"); // one cell
        setPosition(where);
    }

    int eventHandler(const vl::Event* p_event) override
    {
        if (p_event->getType() != vl::COLLISION_EVENT)
        {
            return 0;
        }
        collisions++;
        return 1;
    }

    int collisions = 0;
};

// Each test starts with a single hero in the world and adds the walls, turrets or spies it needs,
// so nothing but those pieces can stop or answer the hero.
class HeroTest : public vltest::GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        startGame();
        p_hero = new Hero();
    }

    // One call sends one held-key event, which stands for one step of holding the key; holding it
    // for longer takes repeated calls.
    void hold(vl::Key key) const { sendKey(key, vl::KEY_HELD); }

    // The click goes in through the input manager rather than straight to the hero's handler, so
    // these tests also depend on the hero receiving mouse events.
    static void click(Vector where, vl::MouseButton button = vl::LEFT)
    {
        vl::EventMouse mouse;
        mouse.setMouseAction(vl::CLICKED);
        mouse.setMouseButton(button);
        mouse.setMousePosition(where);
        vl::InputManager::getInstance().onEvent(&mouse);
    }

    // Collects the bullets of both the hero and the turrets, so callers separate them with
    // isFromHero(). The cast relies on the type string "Bullet" being used for Bullet objects
    // alone.
    static std::vector<Bullet*> bullets()
    {
        std::vector<Bullet*> found;
        const vl::ObjectList list = WorldManager::getInstance().objectsOfType("Bullet");
        vl::ObjectListIterator it(&list);
        for (it.first(); !it.isDone(); it.next())
        {
            found.push_back(static_cast<Bullet*>(it.currentObject()));
        }
        return found;
    }

    Hero* p_hero = nullptr;
};

TEST_F(HeroTest, StartsAQuarterIntoTheWorldFacingRightWithItsReticle)
{
    // A quarter of the 80 by 24 world: 80 / 4 = 20 and 24 / 4 = 6.
    EXPECT_EQ(p_hero->getPosition(), Vector(20, 6));
    EXPECT_EQ(p_hero->getType(), "Hero");
    EXPECT_EQ(spriteOf(p_hero), "heroR");
    EXPECT_EQ(p_hero->getFacing(), 1);
    EXPECT_EQ(p_hero->getSolidness(), vl::HARD);
    ASSERT_NE(p_hero->getReticle(), nullptr);
    EXPECT_EQ(p_hero->getReticle()->getPosition(), Vector(1, 1));
    EXPECT_EQ(p_hero->getReticle()->getSolidness(), vl::SPECTRAL);
}

TEST_F(HeroTest, WalksHalfACellSidewaysAndAQuarterUpOrDown)
{
    // The last two keys are controls: they must leave the hero in place.
    const struct
    {
        vl::Key key;
        Vector expected;
    } cases[] = {{vl::D, {20.5, 6}},  {vl::A, {19.5, 6}},      {vl::S, {20, 6.25}},
                 {vl::W, {20, 5.75}}, {vl::UP_ARROW, {20, 6}}, {vl::SPACE, {20, 6}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.key);
        // Back to the same start for each key, so that the expected positions do not add up from
        // case to case.
        p_hero->setPosition(Vector(20, 6));
        hold(c.key);
        EXPECT_EQ(p_hero->getPosition(), c.expected);
    }
}

// The limits are judged on the target, not on the starting point. From x = 78 the target 78.5 is
// below 79 and gets two attempts, from 78.5 the target 79 gets one, and from 79.5 the target 80 is
// refused. Both of the first two cases move half a cell, so a second attempt adds no distance.
TEST_F(HeroTest, MakesTwoAttemptsInsideTheFieldOneInTheOuterBandNoneBeyond)
{
    // The world is 80 by 24: x must stay in (1, 80) with two attempts below 79; y in (1, 24)
    // with two attempts below 21.
    const struct
    {
        Vector from;
        vl::Key key;
        Vector target;
        int attempts;
    } cases[] = {
        {{2, 6}, vl::A, {1.5, 6}, 2},        {{1.5, 6}, vl::A, {1, 6}, 0},
        {{78, 6}, vl::D, {78.5, 6}, 2},      {{78.5, 6}, vl::D, {79, 6}, 1},
        {{79.5, 6}, vl::D, {80, 6}, 0},      {{20, 1.5}, vl::W, {20, 1.25}, 2},
        {{20, 1.25}, vl::W, {20, 1}, 0},     {{20, 20.5}, vl::S, {20, 20.75}, 2},
        {{20, 20.75}, vl::S, {20, 21}, 1},   {{20, 21.25}, vl::W, {20, 21}, 1},
        {{20, 23.5}, vl::S, {20, 23.75}, 1}, {{20, 23.75}, vl::S, {20, 24}, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << c.from.getX() << "," << c.from.getY() << " key " << c.key);
        p_hero->setPosition(c.from);
        // The spy stands exactly where the step should end, and a new one per case starts its
        // count at zero.
        Spy* p_spy = new Spy(c.target);
        hold(c.key);
        EXPECT_EQ(p_spy->collisions, c.attempts);
        // With no attempt the hero must not have moved at all; with one or two it ends on the
        // target.
        EXPECT_EQ(p_hero->getPosition(), c.attempts > 0 ? c.target : c.from);
        // Marking only schedules the deletion; the frame after it removes the spy before the next
        // case places its own.
        WorldManager::getInstance().markForDelete(p_spy);
        frame();
    }
}

TEST_F(HeroTest, TurnsEvenWhenTheWallBlocksIt)
{
    auto* p_wall = new Wall();
    p_wall->setPosition(Vector(19, 6));
    // The step would end at x = 19.5, which overlaps the wall's cell at 19, so the position stays
    // while the facing and the sprite still change.
    hold(vl::A);
    EXPECT_EQ(p_hero->getPosition(), Vector(20, 6));
    EXPECT_EQ(p_hero->getFacing(), -1);
    EXPECT_EQ(spriteOf(p_hero), "heroL");
    hold(vl::D);
    EXPECT_EQ(p_hero->getPosition(), Vector(20.5, 6));
    EXPECT_EQ(p_hero->getFacing(), 1);
    EXPECT_EQ(spriteOf(p_hero), "heroR");
}

TEST_F(HeroTest, AAndDHeldTogetherLeaveItWhereItWasFacingRight)
{
    // The order decides the facing: A moves the hero to 19.5 and turns it left, then D brings it
    // back to 20 and turns it right.
    hold(vl::A);
    hold(vl::D);
    EXPECT_EQ(p_hero->getPosition(), Vector(20, 6));
    EXPECT_EQ(spriteOf(p_hero), "heroR");
}

TEST_F(HeroTest, FiresOnlyOnALeftClickOnceTheDelayHasRunOut)
{
    click(Vector(30, 6));
    EXPECT_TRUE(bullets().empty()) << "a new hero reloads for 5 steps";
    // Four of the five reload steps have passed, so the next click comes one step too early.
    frame(4);
    click(Vector(30, 6));
    EXPECT_TRUE(bullets().empty());
    frame();
    // The delay has run out by now, so these clicks test the button and not the reload. The left
    // click after them fires at once, which shows that they did not restart the delay.
    click(Vector(20, 6), vl::RIGHT);
    click(Vector(20, 6), vl::MIDDLE);
    EXPECT_TRUE(bullets().empty());

    click(Vector(30, 6));
    ASSERT_EQ(bullets().size(), 1u);
    Bullet* p_shot = bullets()[0];
    EXPECT_TRUE(p_shot->isFromHero());
    // No frame has run since the click, so the bullet is still where it was fired. Its velocity is
    // (30, 6) - (20, 6) = (10, 0), cut to length one.
    EXPECT_EQ(p_shot->getPosition(), Vector(20, 6));
    EXPECT_EQ(p_shot->getVelocity(), Vector(1, 0));
    EXPECT_EQ(p_hero->getFireCountdown(), 5);
    // The shot set the countdown back to 5, so a second click in the same step adds no bullet.
    click(Vector(30, 6));
    EXPECT_EQ(bullets().size(), 1u);
}

TEST_F(HeroTest, EveryTurretAnswersAShotUnlessTimeIsStopped)
{
    auto* p_near = new Turret();
    p_near->setPosition(Vector(20, 16));
    auto* p_far = new Turret();
    p_far->setPosition(Vector(50, 10));
    frame(5);

    click(Vector(30, 6));
    // The hero's shot and one answer from each of the two turrets, all present before another
    // frame runs.
    ASSERT_EQ(bullets().size(), 3u);
    int answers = 0;
    for (Bullet* p_b : bullets())
    {
        if (p_b->isFromHero())
        {
            continue;
        }
        answers++;
        // Aimed at the hero at one cell per step.
        Vector toward = p_hero->getPosition() - p_b->getPosition();
        toward.normalize();
        // The components come from a division by the length, so they are compared with a tolerance
        // for rounding instead of exactly.
        EXPECT_FLOAT_EQ(p_b->getVelocity().getX(), toward.getX());
        EXPECT_FLOAT_EQ(p_b->getVelocity().getY(), toward.getY());
    }
    EXPECT_EQ(answers, 2);
    EXPECT_EQ(p_near->getTarget(), Vector(20, 6));

    const EventStop stop;
    WorldManager::getInstance().onEvent(&stop);
    // The hero moves so that the new aim differs from the target (20, 6) recorded before time
    // stopped.
    p_hero->setPosition(Vector(25, 6));
    frame(5);
    // Earlier bullets may still be in the world, so only the increase is checked: one for the
    // hero's shot and none from the turrets.
    const size_t before = bullets().size();
    click(Vector(30, 6));
    EXPECT_EQ(bullets().size(), before + 1) << "frozen turrets stay silent";
    EXPECT_EQ(p_far->getTarget(), Vector(25, 6)) << "but still take aim";
}

// The flag, reached from every side the layouts leave open, with the keys held as a player
// would hold them (the input manager reports A and D before S and W).
class HeroFlagTest : public vltest::GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        startGame();
        p_game_start = new GameStart();
    }

    // The cast is unchecked, so T must be the class that uses this type string. Fetch the list
    // again after a level change, since the pointers belong to the level that was loaded at the
    // time.
    template <class T> static std::vector<T*> all(const std::string& type)
    {
        std::vector<T*> found;
        const vl::ObjectList list = WorldManager::getInstance().objectsOfType(type);
        for (vl::ObjectListIterator it(&list); !it.isDone(); it.next())
        {
            found.push_back(static_cast<T*>(it.currentObject()));
        }
        return found;
    }

    GameStart* p_game_start = nullptr;
};

TEST_F(HeroFlagTest, EveryArrivalLeadsToTheNextPlayableLevelOnce)
{
    const struct
    {
        int level;
        Vector start;
        std::vector<vl::Key> keys;
        int next;
    } cases[] = {
        // Level 1, flag at (40, 19); from below the last step is a single attempt.
        {LEVEL_1, {36, 19}, {vl::D}, LEVEL_2},
        {LEVEL_1, {44, 19}, {vl::A}, LEVEL_2},
        {LEVEL_1, {40, 16}, {vl::S}, LEVEL_2},
        {LEVEL_1, {40, 22}, {vl::W}, LEVEL_2},
        {LEVEL_1, {36, 16}, {vl::D, vl::S}, LEVEL_2},
        {LEVEL_1, {44, 16}, {vl::A, vl::S}, LEVEL_2},
        {LEVEL_1, {36, 22}, {vl::D, vl::W}, LEVEL_2},
        {LEVEL_1, {44, 22}, {vl::A, vl::W}, LEVEL_2},
        // Level 2, flag at (74, 20): a wall above it, the border one row below it, the door on
        // its left (opened).
        {LEVEL_2, {70, 20}, {vl::D}, LEVEL_3},
        {LEVEL_2, {78, 20}, {vl::A}, LEVEL_3},
        {LEVEL_2, {70, 22}, {vl::D, vl::W}, LEVEL_3},
        {LEVEL_2, {77, 22}, {vl::A, vl::W}, LEVEL_3},
        // Level 3, flag at (13, 7): walls on its left and above it, the ball below (rolled away).
        {LEVEL_3, {17, 7}, {vl::A}, END_SCREEN},
        {LEVEL_3, {13, 11}, {vl::W}, END_SCREEN},
        {LEVEL_3, {17, 11}, {vl::A, vl::W}, END_SCREEN},
        {LEVEL_3, {17, 6}, {vl::A, vl::S}, END_SCREEN},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "level " << c.level << " from " << c.start.getX() << "," << c.start.getY()
                     << " keys " << testing::PrintToString(c.keys));
        p_game_start->loadLevel(c.level);
        // Lets the previous level's pieces go, so that the lists below hold the new level's doors,
        // balls and hero.
        frame();
        for (Door* p_door : all<Door>("Door"))
        {
            p_door->open();
        }
        for (Ball* p_ball : all<Ball>("Ball"))
        {
            p_ball->setPosition(Vector(60, 12));
        }
        all<Hero>("Hero").at(0)->setPosition(c.start);
        // Counted after this case's own load, so that one more entry means exactly one load caused
        // by the flag.
        const int loads = logCount("Clearing All entities");
        // Twenty steps are enough for the longest way: from (13, 11) up to the flag at y = 7 is 4
        // cells at a quarter each, 16 steps. The loop stops once the level changes, so the keys do
        // not go on driving the next level's hero.
        for (int n = 0; n < 20 && p_game_start->getLevel() == c.level; n++)
        {
            for (vl::Key key : c.keys)
            {
                sendKey(key, vl::KEY_HELD);
            }
            frame();
        }
        EXPECT_EQ(p_game_start->getLevel(), c.next);
        // One step can touch the flag several times, through two attempts per key and two keys,
        // yet it must load only one level.
        EXPECT_EQ(logCount("Clearing All entities"), loads + 1);
        const bool end = c.next == END_SCREEN;
        // The end screen has neither hero nor flag and shows the GameStart object, which stays
        // hidden during a level.
        EXPECT_EQ(countOf("Hero"), end ? 0 : 1);
        EXPECT_EQ(countOf("Flag"), end ? 0 : 1);
        EXPECT_EQ(p_game_start->isVisible(), end);
    }
}

} // namespace
