/// Object identity, kinematics and event routing.
#include "Object.h"

#include "WorldManager.h"

namespace vl
{

namespace
{
int next_id = 1; // process-wide; never reset, so ids stay unique in a run
}

Object::Object()
    : id(next_id++)
    , type("(Undefined)")
    , is_active(true)
    , box(Vector(-0.5f, -0.5f), 0.99f, 0.99f)
    , position(1, 1)
    , direction()
    , speed(0)
{
    WorldManager::getInstance().insertObject(this);
}

Object::~Object()
{
    WorldManager::getInstance().removeObject(this);
}

int Object::setPosition(Vector new_position)
{
    position = new_position;
    return 0;
}

int Object::eventHandler(const Event*)
{
    return 0;
}

int Object::getId() const
{
    return id;
}

std::string Object::getType() const
{
    return type;
}

void Object::setType(std::string new_type)
{
    type = new_type;
}

bool Object::isActive() const
{
    return is_active;
}

Box Object::getBox() const
{
    return box;
}

Vector Object::getPosition() const
{
    return position;
}

Vector Object::getDirection() const
{
    return direction;
}

float Object::getSpeed() const
{
    return speed;
}

Vector Object::getVelocity() const
{
    Vector velocity = direction;
    velocity.scale(speed);
    return velocity;
}

} // namespace vl
