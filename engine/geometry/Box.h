/// An axis-aligned rectangle: top-left corner plus horizontal and vertical extents.
#ifndef VL_BOX_H
#define VL_BOX_H

#include "Vector.h"

namespace vl
{

class Box
{
public:
    Box();
    Box(Vector init_corner, float init_horizontal, float init_vertical);

    Vector getCorner() const;
    void setCorner(Vector new_corner);
    float getHorizontal() const;
    void setHorizontal(float new_horizontal);
    float getVertical() const;
    void setVertical(float new_vertical);

    bool operator==(const Box& other) const;
    bool operator!=(const Box& other) const;

private:
    Vector corner;
    float horizontal;
    float vertical;
};

} // namespace vl

#endif
