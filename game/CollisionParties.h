/// Which of the two objects of a collision is of a given type: how game pieces tell what they
/// ran into.
#ifndef COLLISION_PARTIES_H
#define COLLISION_PARTIES_H

#include "EventCollision.h"

#include <string>

/// The first of the collision's two objects whose type is `type`, or null when neither is.
vl::Object* partyOfType(const vl::EventCollision* p_collision, const std::string& type);

#endif
