/// An axis-aligned rectangle: top-left corner plus horizontal and vertical extents.
#ifndef VL_BOX_H
#define VL_BOX_H

#include "Vector.h"

namespace vl
{

class Box
{
public:
    /// A box of no size at (0,0).
    Box();

    /// A box from its top-left corner, extending horizontal cells right and vertical down.
    Box(Vector init_corner, float init_horizontal, float init_vertical);

    /// The top-left corner, in cells.
    Vector getCorner() const;
    void setCorner(Vector new_corner);

    /// The width and the height, in cells.
    float getHorizontal() const;
    void setHorizontal(float new_horizontal);
    float getVertical() const;
    void setVertical(float new_vertical);

    /// Equal when corner and both extents are exactly equal.
    bool operator==(const Box& other) const;
    bool operator!=(const Box& other) const;

private:
    Vector corner;
    float horizontal;
    float vertical;
};

} // namespace vl

#endif
