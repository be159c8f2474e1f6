/// An axis-aligned rectangle: top-left corner plus horizontal and vertical extents.
#ifndef VL_BOX_H
#define VL_BOX_H

#include "Vector.h"

namespace vl
{

// Defined here in full so that collision loops inline the accessors.
class Box
{
public:
    /// A box of no size at (0,0).
    Box()
        : corner()
        , horizontal(0)
        , vertical(0)
    {
    }

    /// A box from its top-left corner, extending horizontal cells right and vertical down.
    Box(Vector init_corner, float init_horizontal, float init_vertical)
        : corner(init_corner)
        , horizontal(init_horizontal)
        , vertical(init_vertical)
    {
    }

    /// The top-left corner, in cells.
    Vector getCorner() const { return corner; }
    void setCorner(Vector new_corner) { corner = new_corner; }

    /// The width and the height, in cells.
    float getHorizontal() const { return horizontal; }
    void setHorizontal(float new_horizontal) { horizontal = new_horizontal; }
    float getVertical() const { return vertical; }
    void setVertical(float new_vertical) { vertical = new_vertical; }

    /// Equal when corner and both extents are exactly equal.
    bool operator==(const Box& other) const
    {
        return corner == other.corner && horizontal == other.horizontal &&
               vertical == other.vertical;
    }

    bool operator!=(const Box& other) const { return !(*this == other); }

private:
    Vector corner;
    float horizontal;
    float vertical;
};

} // namespace vl

#endif
