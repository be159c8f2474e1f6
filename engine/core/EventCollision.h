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
    EventCollision();
    EventCollision(Object* p_o1, Object* p_o2, Vector p);

    Object* getObject1() const;
    void setObject1(Object* p_new_o1);
    Object* getObject2() const;
    void setObject2(Object* p_new_o2);
    Vector getPosition() const;
    void setPosition(Vector new_pos);

private:
    Vector pos;     // where the moving object is being moved to
    Object* p_obj1; // the object that moves
    Object* p_obj2; // the object it runs into
};

} // namespace vl

#endif
