/// Turrets: the hero makes them shoot; they only keep track of stopped time.
#include "Turret.h"

#include "EventStart.h"
#include "EventStep.h"
#include "EventStop.h"

Turret::Turret()
    : target(0, 0)
    , frozen(false)
{
    setSprite("turret");
    setType("Turret");
    registerInterest(vl::STEP_EVENT);
    registerInterest(TS_STOP_EVENT);
    registerInterest(TS_START_EVENT);
}

Turret::~Turret() = default;

int Turret::eventHandler(const vl::Event* p_event)
{
    const std::string type = p_event->getType();
    if (type == TS_STOP_EVENT)
    {
        frozen = true;
        return 1;
    }
    if (type == TS_START_EVENT)
    {
        frozen = false;
        return 1;
    }
    return type == vl::STEP_EVENT ? 1 : 0;
}

bool Turret::isFrozen() const
{
    return frozen;
}

void Turret::setTarget(vl::Vector new_target)
{
    target = new_target;
}

vl::Vector Turret::getTarget() const
{
    return target;
}
