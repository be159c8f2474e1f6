// Bullets: what stops them and what they fly through.
#include "Bullet.h"

#include "Ball.h"
#include "Door.h"
#include "GameFixture.h"
#include "Hero.h"
#include "ObjectListIterator.h"
#include "Switch.h"
#include "Turret.h"
#include "Wall.h"
#include "WorldManager.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

using vl::Vector;

// Fires a bullet along row 12 at one piece at a time and looks whether it is still in the world
// some frames later. Unlike a handler called by hand, this goes through real movement and
// collisions, so the solidness of both objects counts as well. The cases share one world, which is
// emptied after each of them.
const Vector SHOT_FROM(10, 12);
const Vector PIECE_AT(14, 12);

class BulletTest : public vltest::GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        startGame();
    }
};

TEST_F(BulletTest, IsASoftShotOfTheHeroAtFirst)
{
    auto* p_bullet = new Bullet(SHOT_FROM);
    EXPECT_EQ(p_bullet->getType(), "Bullet");
    EXPECT_EQ(spriteOf(p_bullet), "bullet0");
    EXPECT_EQ(p_bullet->getSolidness(), vl::SOFT);
    EXPECT_TRUE(p_bullet->isFromHero());
    EXPECT_FLOAT_EQ(p_bullet->getSpeed(), 1.0f);
}

TEST_F(BulletTest, VanishesOnSolidWallsBallsAndTheHeroIfATurretFiredIt)
{
    const struct
    {
        const char* name;
        // A function rather than a ready object: constructing the pieces in the table would put
        // them all into the world at once.
        std::function<void()> place;
        bool from_hero;
        bool stopped;
    } cases[] = {
        {"solid wall",
         []
         {
             auto* p_wall = new Wall();
             p_wall->setPosition(PIECE_AT);
         },
         true, true},
        {"shoot-through wall",
         []
         {
             auto* p_wall = new Wall();
             p_wall->setPosition(PIECE_AT);
             p_wall->setWallType(WALL_SHOOT_THROUGH);
         },
         true, false},
        {"ball", [] { new Ball(PIECE_AT); }, true, true},
        {"closed door", [] { new Door(PIECE_AT); }, true, false},
        {"switch",
         []
         {
             // The switch needs a door, which is put at (60, 20), off the bullet's path.
             auto* p_switch = new Switch(new Door(Vector(60, 20)));
             p_switch->setPosition(PIECE_AT);
         },
         true, false},
        {"turret",
         []
         {
             auto* p_turret = new Turret();
             p_turret->setPosition(PIECE_AT);
         },
         true, false},
        {"hero, own shot", [] { (new Hero())->setPosition(PIECE_AT); }, true, false},
        {"hero, turret's shot", [] { (new Hero())->setPosition(PIECE_AT); }, false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.place();
        auto* p_bullet = new Bullet(SHOT_FROM);
        p_bullet->setFromHero(c.from_hero);
        p_bullet->setVelocity(Vector(1, 0));
        // At one cell per frame a bullet that nothing stops gets from 10 to 18, well past the
        // piece at 14.
        frame(8);
        EXPECT_EQ(countOf("Bullet"), c.stopped ? 0 : 1);
        // Clear the stage for the next case.
        const vl::ObjectList all = vl::WorldManager::getInstance().getAllObjects(true);
        vl::ObjectListIterator it(&all);
        for (it.first(); !it.isDone(); it.next())
        {
            vl::WorldManager::getInstance().markForDelete(it.currentObject());
        }
        // Marked objects leave only in a world update; without this frame a surviving bullet would
        // be counted in the next case.
        frame();
    }
}

} // namespace
