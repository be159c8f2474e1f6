// Walls, turrets and flags: what they look like, what blocks the hero, how turrets take stopped
// time.
#include "Door.h"
#include "EventStart.h"
#include "EventStop.h"
#include "Flag.h"
#include "GameFixture.h"
#include "Switch.h"
#include "Turret.h"
#include "Wall.h"
#include "WorldManager.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

using vl::Vector;
using vl::WorldManager;

class LevelPiecesTest : public vltest::GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        startGame();
    }
};

TEST_F(LevelPiecesTest, AWallsTypePicksItsSprite)
{
    // Type 2 is stored as given but drawn with the solid wall's sprite.
    const struct
    {
        int wall_type;
        const char* sprite;
    } cases[] = {{WALL_SOLID, "wall0"}, {WALL_SHOOT_THROUGH, "wall1"}, {2, "wall0"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.wall_type);
        Wall* p_wall = new Wall();
        EXPECT_EQ(spriteOf(p_wall), "wall0");
        p_wall->setWallType(c.wall_type);
        // Turning the wall after its type is set must keep the chosen sprite and its width of one
        // cell.
        p_wall->setOrientation(WALL_VERTICAL);
        EXPECT_EQ(spriteOf(p_wall), c.sprite);
        EXPECT_EQ(p_wall->getWallType(), c.wall_type);
        EXPECT_EQ(p_wall->getOrientation(), WALL_VERTICAL);
        EXPECT_EQ(p_wall->getBox().getHorizontal(), 1);
    }
}

// The hero (hard, one cell) walking into each piece: hard pieces stop it, soft ones let it in.
TEST_F(LevelPiecesTest, WallsTurretsAndClosedDoorsBlockTheHeroSwitchesAndFlagsDoNot)
{
    // Each entry holds a function instead of an object, so a piece is created only when its case
    // runs and the cell (40, 12) holds one piece at a time.
    const Vector at(40, 12);
    const struct
    {
        const char* piece;
        std::function<vl::Object*()> make;
        bool blocks;
    } cases[] = {
        {"wall",
         [at]
         {
             Wall* p_wall = new Wall();
             p_wall->setPosition(at);
             return p_wall;
         },
         true},
        {"turret",
         [at]
         {
             Turret* p_turret = new Turret();
             p_turret->setPosition(at);
             return p_turret;
         },
         true},
        {"closed door", [at] { return new Door(at); }, true},
        {"switch",
         [at]
         {
             // A switch needs a door; this one stands at (10, 3), away from the hero's path along
             // row 12.
             Switch* p_switch = new Switch(new Door(Vector(10, 3)));
             p_switch->setPosition(at);
             return p_switch;
         },
         false},
        {"flag", [at] { return new Flag(at); }, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.piece);
        vl::Object* p_piece = c.make();
        vl::Object* p_hero = new vl::Object();
        // A plain object carrying the type "Hero" looks like the hero to pieces that check the
        // type, without bringing the real hero's input handling or reticle.
        p_hero->setType("Hero");
        p_hero->setSprite("heroR");
        p_hero->setPosition(Vector(at.getX() - 5, at.getY()));
        // One direct move from (35, 12) onto the piece: -1 means it was refused, 0 that it was
        // made.
        EXPECT_EQ(WorldManager::getInstance().moveObject(p_hero, at), c.blocks ? -1 : 0);
        WorldManager::getInstance().markForDelete(p_piece);
        WorldManager::getInstance().markForDelete(p_hero);
        // The marked objects go in this frame. A hard piece left on the cell would also block the
        // hero in the later switch and flag cases.
        frame();
    }
}

TEST_F(LevelPiecesTest, TurretsFreezeWhileTimeIsStoppedAndKeepTheirTarget)
{
    Turret* p_turret = new Turret();
    EXPECT_FALSE(p_turret->isFrozen());
    const EventStop stop;
    WorldManager::getInstance().onEvent(&stop);
    EXPECT_TRUE(p_turret->isFrozen());
    p_turret->setTarget(Vector(20, 6)); // a frozen turret still records where the hero was
    // Passing frames must not end the freeze by themselves; it lasts until the start event below.
    frame(3);
    EXPECT_TRUE(p_turret->isFrozen());
    const EventStart start;
    WorldManager::getInstance().onEvent(&start);
    EXPECT_FALSE(p_turret->isFrozen());
    // The target set during the freeze must survive the return to normal time.
    EXPECT_EQ(p_turret->getTarget(), Vector(20, 6));
}

} // namespace
