/// World boxes of objects, distances, view positions and the collision normal used for sliding.
#include "Geometry.h"

#include "LogManager.h"
#include "Object.h"
#include "WorldManager.h"

#include <cmath>

namespace vl
{

Box getWorldBox(const Object* p_o)
{
    return getWorldBox(p_o, p_o->getPosition());
}

Box getWorldBox(const Object* p_o, Vector where)
{
    Box box = p_o->getBox();
    // The object's box is relative to its position, so only the corner shifts and the size stays.
    // A corner of (-0.5,-0.5) placed at (10,4) gives (9.5,3.5).
    box.setCorner(box.getCorner() + where);
    return box;
}

float distance(Vector a, Vector b)
{
    const float dx = std::fabs(a.getX() - b.getX());
    const float dy = std::fabs(a.getY() - b.getY());
    return std::sqrt(dx * dx + dy * dy);
}

Vector worldToView(Vector world_pos)
{
    const Vector view_corner = WorldManager::getInstance().getView().getCorner();
    // With the view's corner at (10,5), the world position (12,9) becomes (2,4). Positions left of
    // or above the view come out negative.
    return Vector(world_pos.getX() - view_corner.getX(), world_pos.getY() - view_corner.getY());
}

Vector getNormal(const Object* p_object, const Object* p_other)
{
    // The other object is taken where it stands now; its own velocity plays no part.
    const Box b2 = getWorldBox(p_other);
    Vector v = p_object->getVelocity();
    Vector p = p_object->getPosition();

    // Bisect the velocity to find the last free position before the contact.
    float d = 0.5f;
    for (int i = 1; i <= 7; i++)
    {
        v.scale(d);
        const Vector candidate = p_object->getPosition() + v;
        const float step = static_cast<float>(std::pow(0.5, i));
        if (boxIntersectsBox(getWorldBox(p_object, candidate), b2))
        {
            d = d - step;
        }
        else
        {
            d = d + step;
            // p moves only to candidates that do not touch the other box, so it remains the
            // current position if every candidate touches.
            p = candidate;
        }
    }
    const Box b1 = getWorldBox(p_object, p);

    // The other box is ringed by eight boxes of its own size, and the one that b1 touches names
    // the normal. For a corner at (10,5), width 2 and height 1, the top neighbour starts at (10,4)
    // and has the normal (0,-1), as y grows downward.
    const float cx = b2.getCorner().getX();
    const float cy = b2.getCorner().getY();
    const float w = b2.getHorizontal();
    const float h = b2.getVertical();
    // Sides before corners; top before bottom before left before right.
    const struct
    {
        float x, y;
        Vector normal;
    } neighbours[] = {
        {cx, cy - h, Vector(0, -1)},      {cx, cy + h, Vector(0, 1)},
        {cx - w, cy, Vector(-1, 0)},      {cx + w, cy, Vector(1, 0)},
        {cx - w, cy - h, Vector(-1, -1)}, {cx + w, cy - h, Vector(1, -1)},
        {cx - w, cy + h, Vector(-1, 1)},  {cx + w, cy + h, Vector(1, 1)},
    };
    for (const auto& neighbour : neighbours)
    {
        // Shared edges count as overlap, so b1 often touches a side and a corner neighbour at
        // once. The first match wins, which is why the order of the table matters.
        if (boxIntersectsBox(Box(Vector(neighbour.x, neighbour.y), w, h), b1))
        {
            return neighbour.normal;
        }
    }
    LogManager::getInstance().writeLog("getNormal(): collision not detected. Returning (0,0).");
    return Vector();
}

} // namespace vl
