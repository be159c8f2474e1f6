/// Free functions on boxes and positions: overlap tests, world boxes, view conversion, normals.
#ifndef VL_GEOMETRY_H
#define VL_GEOMETRY_H

#include "Box.h"
#include "Vector.h"

namespace vl
{

class Object;

/// Whether the spans [a_start, a_start + a_extent] and [b_start, b_start + b_extent] overlap,
/// ends included.
inline bool spansOverlap(float a_start, float a_extent, float b_start, float b_extent)
{
    return (a_start >= b_start && a_start <= b_start + b_extent) ||
           (b_start >= a_start && b_start <= a_start + a_extent);
}

/// Whether the boxes overlap; shared edges and corners count. Inline: collision loops call it
/// for every candidate.
inline bool boxIntersectsBox(const Box& a, const Box& b)
{
    return spansOverlap(a.getCorner().getX(), a.getHorizontal(), b.getCorner().getX(),
                        b.getHorizontal()) &&
           spansOverlap(a.getCorner().getY(), a.getVertical(), b.getCorner().getY(),
                        b.getVertical());
}

/// Whether p lies in the box, edges included.
inline bool boxContainsPosition(const Box& box, const Vector& p)
{
    const Vector corner = box.getCorner();
    return corner.getX() <= p.getX() && p.getX() <= corner.getX() + box.getHorizontal() &&
           corner.getY() <= p.getY() && p.getY() <= corner.getY() + box.getVertical();
}

/// The object's box placed at its position.
Box getWorldBox(const Object* p_o);

/// The object's box placed at where.
Box getWorldBox(const Object* p_o, Vector where);

/// The straight-line distance between two positions.
float distance(Vector a, Vector b);

/// Whether min <= value <= max.
inline bool valueInRange(float value, float min, float max)
{
    return min <= value && value <= max;
}

/// A world position relative to the corner of the world manager's view.
Vector worldToView(Vector world_pos);

/// The side (or corner) of other that object, moving with its velocity, touches; (0,0) if none.
Vector getNormal(const Object* p_object, const Object* p_other);

} // namespace vl

#endif
