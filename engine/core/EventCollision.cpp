/// The collision event.
#include "EventCollision.h"

namespace vl
{

// Carries two object pointers and a position; the default constructor delegates to the full one,
// so the type name is set in one place.
EventCollision::EventCollision()
    : EventCollision(nullptr, nullptr, Vector())
{
}

// Both pointers are stored as given, null included, and the event never deletes the objects.
EventCollision::EventCollision(Object* p_o1, Object* p_o2, Vector p)
    : pos(p)
    , p_obj1(p_o1)
    , p_obj2(p_o2)
{
    setType(COLLISION_EVENT);
}

Object* EventCollision::getObject1() const
{
    return p_obj1;
}

void EventCollision::setObject1(Object* p_new_o1)
{
    p_obj1 = p_new_o1;
}

Object* EventCollision::getObject2() const
{
    return p_obj2;
}

void EventCollision::setObject2(Object* p_new_o2)
{
    p_obj2 = p_new_o2;
}

Vector EventCollision::getPosition() const
{
    return pos;
}

void EventCollision::setPosition(Vector new_pos)
{
    pos = new_pos;
}

} // namespace vl
