/// Free functions on boxes and positions: overlap tests, world boxes, view conversion, normals.
#ifndef VL_GEOMETRY_H
#define VL_GEOMETRY_H

#include "Box.h"
#include "Vector.h"

namespace vl
{

class Object;

/// Whether the boxes overlap; shared edges and corners count.
bool boxIntersectsBox(const Box& a, const Box& b);

/// Whether p lies in the box, edges included.
bool boxContainsPosition(const Box& box, const Vector& p);

/// The object's box placed at its position.
Box getWorldBox(const Object* p_o);

/// The object's box placed at where.
Box getWorldBox(const Object* p_o, Vector where);

/// The straight-line distance between two positions.
float distance(Vector a, Vector b);

/// Whether min <= value <= max.
bool valueInRange(float value, float min, float max);

/// A world position relative to the corner of the world manager's view.
Vector worldToView(Vector world_pos);

/// The side (or corner) of other that object, moving with its velocity, touches; (0,0) if none.
Vector getNormal(const Object* p_object, const Object* p_other);

} // namespace vl

#endif
