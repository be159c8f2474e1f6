/// Switches: pressed by the hero or a ball, they hold their door open for a while.
#include "Switch.h"

#include "EventCollision.h"
#include "EventStart.h"
#include "EventStep.h"
#include "EventStop.h"
#include "GameResources.h"
#include "LogManager.h"

namespace
{

// Steps a pressed switch holds its door after the last contact.
const int HOLD_STEPS = 30;

// A press renews the countdown every step something stands on the switch; only a press more
// than two steps after the last one is heard.
const int SILENT_ABOVE = HOLD_STEPS - 2;

// Smaller than the door's: from x = 32 on it no longer changes the position (see Door).
const float JITTER = 0.000001f;

bool hasType(const vl::EventCollision* p_collision, const std::string& type)
{
    return p_collision->getObject1()->getType() == type ||
           p_collision->getObject2()->getType() == type;
}

} // namespace

Switch::Switch(Door* p_new_door)
{
    setVelocity(vl::Vector(JITTER, 0));
    countdown = 0;
    p_door = p_new_door;
    frozen = false;
    setSolidness(vl::SOFT);
    setSprite("switch0");
    setType("Switch");
    setAltitude(0);
    registerInterest(vl::STEP_EVENT);
    registerInterest(TS_STOP_EVENT);
    registerInterest(TS_START_EVENT);
}

Switch::~Switch() = default;

int Switch::eventHandler(const vl::Event* p_event)
{
    const std::string type = p_event->getType();
    if (type == vl::STEP_EVENT)
    {
        step();
        return 1;
    }
    if (type == vl::COLLISION_EVENT)
    {
        const auto* p_collision = static_cast<const vl::EventCollision*>(p_event);
        if (hasType(p_collision, "Hero") || hasType(p_collision, "Ball"))
        {
            press();
        }
        return 1;
    }
    if (type != TS_STOP_EVENT && type != TS_START_EVENT)
    {
        return 0;
    }
    const vl::LogManager& log_manager = vl::LogManager::getInstance();
    log_manager.writeLog("%s", type.c_str());
    frozen = type == TS_STOP_EVENT;
    log_manager.writeLog(frozen ? "Switch Stopped" : "Switch Starts To Move...");
    return 1;
}

int Switch::getCountdown() const
{
    return countdown;
}

bool Switch::isFrozen() const
{
    return frozen;
}

void Switch::step()
{
    const vl::Vector velocity = getVelocity();
    setVelocity(vl::Vector(-velocity.getX(), velocity.getY()));
    if (frozen)
    {
        return;
    }
    if (countdown > 1)
    {
        countdown--;
    }
    else if (countdown == 1)
    {
        countdown = 0;
        p_door->startClosing();
        setSprite("switch0");
    }
}

void Switch::press()
{
    if (countdown < SILENT_ABOVE)
    {
        playSound("switch");
    }
    p_door->open();
    setSprite("switch1");
    countdown = HOLD_STEPS;
}
