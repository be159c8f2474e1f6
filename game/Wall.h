/// One cell of wall: shapes a level, stops (or lets through) bullets and tells balls how to bounce.
#ifndef WALL_H
#define WALL_H

#include "Object.h"

const int WALL_SOLID = 0;         // stops bullets
const int WALL_SHOOT_THROUGH = 1; // bullets pass
const int WALL_POST = 0;          // end or corner piece
const int WALL_HORIZONTAL = 1;    // piece of a horizontal run
const int WALL_VERTICAL = 2;      // piece of a vertical run

class Wall : public vl::Object
{
public:
    Wall();
    ~Wall() override;

    /// Also picks the sprite: "wall1" for WALL_SHOOT_THROUGH, "wall0" otherwise.
    void setWallType(int new_wall_type);
    int getWallType() const;
    void setOrientation(int new_orientation);
    int getOrientation() const;

private:
    int wall_type;
    int orientation;
};

#endif
