/// Turrets: the hero makes them shoot; they only keep track of stopped time.
#include "Turret.h"

#include "EventStep.h"

Turret::Turret()
    : target(0, 0)
{
    setSprite("turret");
    setType("Turret");
    registerInterest(vl::STEP_EVENT);
}

Turret::~Turret() = default;

int Turret::eventHandler(const vl::Event* p_event)
{
    // Steps are heard and change nothing: the hero makes turrets shoot.
    return p_event->getType() == vl::STEP_EVENT ? 1 : Freezable::eventHandler(p_event);
}

void Turret::setTarget(vl::Vector new_target)
{
    target = new_target;
}

vl::Vector Turret::getTarget() const
{
    return target;
}
