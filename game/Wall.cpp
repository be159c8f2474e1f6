/// Wall pieces.
#include "Wall.h"

// A wall starts as a solid, hard post at (0, 0); setting its type also swaps the sprite, while
// setting its orientation only stores the value.
Wall::Wall()
    : wall_type(WALL_SOLID)
    , orientation(WALL_POST)
{
    setSprite("wall0");
    setType("Wall");
    setSolidness(vl::HARD);
    setPosition(vl::Vector(0, 0));
}

Wall::~Wall() = default;

void Wall::setWallType(int new_wall_type)
{
    wall_type = new_wall_type;
    setSprite(wall_type == WALL_SHOOT_THROUGH ? "wall1" : "wall0");
}

int Wall::getWallType() const
{
    return wall_type;
}

void Wall::setOrientation(int new_orientation)
{
    orientation = new_orientation;
}

int Wall::getOrientation() const
{
    return orientation;
}
