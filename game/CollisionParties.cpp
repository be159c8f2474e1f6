/// Looking at the objects of a collision.
#include "CollisionParties.h"

#include "Object.h"

// Type strings are compared exactly and object 1 is tested first, so if both share the type,
// object 2 is never returned.
vl::Object* partyOfType(const vl::EventCollision* p_collision, const std::string& type)
{
    if (p_collision->getObject1()->getType() == type)
    {
        return p_collision->getObject1();
    }
    if (p_collision->getObject2()->getType() == type)
    {
        return p_collision->getObject2();
    }
    return nullptr;
}
