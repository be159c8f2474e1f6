/// Handed by the world manager to both objects of a collision.
#ifndef VL_EVENT_COLLISION_H
#define VL_EVENT_COLLISION_H

#include "Event.h"
#include "Vector.h"

namespace vl
{

class Object;

inline const std::string COLLISION_EVENT = "vl-collision";

class EventCollision : public Event
{
public:
    /// With no objects (null) at (0,0).
    EventCollision();
    EventCollision(Object* p_o1, Object* p_o2, Vector p);

    /// The object that moves into the other (null if unset).
    Object* getObject1() const;
    void setObject1(Object* p_new_o1);

    /// The object it runs into (null if unset).
    Object* getObject2() const;
    void setObject2(Object* p_new_o2);

    /// Where the moving object is being moved to, in world cells.
    Vector getPosition() const;
    void setPosition(Vector new_pos);

private:
    Vector pos;     // where the moving object is being moved to
    Object* p_obj1; // the object that moves
    Object* p_obj2; // the object it runs into
};

} // namespace vl

#endif
