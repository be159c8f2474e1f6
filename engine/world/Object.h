/// Base class of everything that lives in the world.
#ifndef VL_OBJECT_H
#define VL_OBJECT_H

#include "Box.h"
#include "Vector.h"

#include <string>

namespace vl
{

class Event;

class Object
{
public:
    /// Takes the next id and inserts the object into the world.
    Object();

    /// Objects are deleted only by the world manager (see WorldManager::markForDelete).
    virtual ~Object();

    virtual int setPosition(Vector new_position);

    /// 1 when the event was handled, 0 when not.
    virtual int eventHandler(const Event* p_event);

    int getId() const;
    std::string getType() const;
    void setType(std::string new_type);
    bool isActive() const;
    Box getBox() const;
    Vector getPosition() const;
    Vector getDirection() const;
    float getSpeed() const;
    Vector getVelocity() const;

private:
    int id;
    std::string type;
    bool is_active;
    Box box;          // relative to the position
    Vector position;
    Vector direction; // a unit vector or (0,0)
    float speed;      // cells per frame
};

} // namespace vl

#endif
