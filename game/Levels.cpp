/// The three level layouts. Creation order matters (it is the order of the world's lists, and so
/// of collision reports), so every builder creates its pieces exactly in the listed order.
#include "Levels.h"

#include "Ball.h"
#include "Door.h"
#include "Flag.h"
#include "Hero.h"
#include "Switch.h"
#include "Turret.h"
#include "Wall.h"
#include "WorldManager.h"

namespace
{

void borderWall(int x, int y, int orientation)
{
    auto* p_wall = new Wall();
    p_wall->setPosition(vl::Vector(x, y));
    p_wall->setOrientation(orientation);
    // The columns' last pieces lie below the play field, in the status line's row: they are
    // part of the level as ever, but not drawn.
    if (y >= LEVEL_HEIGHT)
    {
        p_wall->setVisible(false);
    }
}

void runWall(int x, int y, int wall_type, int orientation)
{
    auto* p_wall = new Wall();
    p_wall->setPosition(vl::Vector(x, y));
    p_wall->setWallType(wall_type);
    p_wall->setOrientation(orientation);
}

// A run of walls from x0 to x1 in row y; its end pieces are posts.
void row(int y, int x0, int x1, int wall_type)
{
    for (int x = x0; x <= x1; x++)
    {
        runWall(x, y, wall_type, x == x0 || x == x1 ? WALL_POST : WALL_HORIZONTAL);
    }
}

// A run of walls from y0 to y1 in column x; its end pieces are posts.
void column(int x, int y0, int y1, int wall_type)
{
    for (int y = y0; y <= y1; y++)
    {
        runWall(x, y, wall_type, y == y0 || y == y1 ? WALL_POST : WALL_VERTICAL);
    }
}

void switchAt(Door* p_door, vl::Vector position)
{
    auto* p_switch = new Switch(p_door);
    p_switch->setPosition(position);
}

void turretAt(vl::Vector position)
{
    auto* p_turret = new Turret();
    p_turret->setPosition(position);
}

void heroAt(vl::Vector position)
{
    auto* p_hero = new Hero();
    p_hero->setPosition(position);
}

} // namespace

void fitWorldToLevels()
{
    const vl::Box world(vl::Vector(0, 0), LEVEL_WIDTH, LEVEL_HEIGHT);
    vl::WorldManager& world_manager = vl::WorldManager::getInstance();
    world_manager.setBoundary(world);
    world_manager.setView(world);
}

void buildBorder()
{
    // No posts; the columns run one cell past the bottom row, the left one stands at x = 1.
    for (int x = 0; x < LEVEL_WIDTH; x++)
    {
        borderWall(x, 0, WALL_HORIZONTAL);
    }
    for (int y = 1; y <= LEVEL_HEIGHT; y++)
    {
        borderWall(1, y, WALL_VERTICAL);
    }
    for (int x = 0; x < LEVEL_WIDTH; x++)
    {
        borderWall(x, LEVEL_HEIGHT - 1, WALL_HORIZONTAL);
    }
    for (int y = 1; y <= LEVEL_HEIGHT; y++)
    {
        borderWall(LEVEL_WIDTH - 1, y, WALL_VERTICAL);
    }
}

void buildLevel1()
{
    buildBorder();
    heroAt(vl::Vector(15, 3));
    auto* p_top_door = new Door(vl::Vector(30, 3));
    switchAt(p_top_door, vl::Vector(5, 4));
    new Ball(vl::Vector(63, 2));
    auto* p_right_door = new Door(vl::Vector(62, 7));
    switchAt(p_right_door, vl::Vector(76, 3));
    turretAt(vl::Vector(10, 12));
    new Ball(vl::Vector(50, 12));
    column(55, 10, 14, WALL_SHOOT_THROUGH);
    auto* p_upper_door = new Door(vl::Vector(50, 17));
    switchAt(p_upper_door, vl::Vector(15, 12));
    auto* p_lower_door = new Door(vl::Vector(50, 20));
    switchAt(p_lower_door, vl::Vector(15, 12)); // one cell opens both doors
    new Flag(vl::Vector(40, 19));
    row(6, 0, 39, WALL_SOLID);
    column(40, 6, 10, WALL_SOLID);
    row(5, 60, 79, WALL_SOLID);
    column(60, 1, 4, WALL_SHOOT_THROUGH);
    row(10, 0, 61, WALL_SOLID);
    row(15, 0, 51, WALL_SOLID);
    // A comb; its last tooth repeats the column x = 40.
    for (int x = 1; x <= 40; x += 3)
    {
        column(x, 6, 10, WALL_SOLID);
    }
    for (int y = 16; y <= 22; y++)
    {
        row(y, 2, 31, WALL_SHOOT_THROUGH);
    }
    column(32, 16, 22, WALL_SOLID);
}

void buildLevel2()
{
    new Hero(); // at its own start, a quarter into the world
    buildBorder();
    row(18, 60, 79, WALL_SOLID);
    row(6, 50, 79, WALL_SOLID);
    column(30, 1, 17, WALL_SHOOT_THROUGH);
    row(18, 30, 59, WALL_SHOOT_THROUGH);
    row(13, 30, 59, WALL_SHOOT_THROUGH);
    auto* p_door = new Door(vl::Vector(70, 20));
    switchAt(p_door, vl::Vector(68, 3));
    turretAt(vl::Vector(75, 8));
    new Ball(vl::Vector(40, 15));
    turretAt(vl::Vector(75, 3));
    new Flag(vl::Vector(74, 20));
}

void buildLevel3()
{
    heroAt(vl::Vector(5, 3));
    buildBorder();
    row(5, 10, 69, WALL_SOLID);
    row(18, 10, 36, WALL_SOLID);
    row(18, 44, 68, WALL_SOLID);
    column(10, 6, 18, WALL_SOLID);
    column(69, 6, 18, WALL_SHOOT_THROUGH);
    new Ball(vl::Vector(13, 10));
    turretAt(vl::Vector(13, 16));
    turretAt(vl::Vector(66, 7));
    auto* p_door = new Door(vl::Vector(40, 16));
    switchAt(p_door, vl::Vector(48, 16));
    new Flag(vl::Vector(13, 7));
    column(30, 6, 11, WALL_SHOOT_THROUGH);
    column(45, 10, 18, WALL_SHOOT_THROUGH);
    row(14, 45, 54, WALL_SHOOT_THROUGH);
}
