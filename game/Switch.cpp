/// Switches: pressed by the hero or a ball, they hold their door open for a while.
#include "Switch.h"

#include "CollisionParties.h"
#include "EventRoutes.h"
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

} // namespace

Switch::Switch(Door* p_new_door)
{
    setVelocity(vl::Vector(JITTER, 0));
    countdown = 0;
    p_door = p_new_door;
    setSolidness(vl::SOFT);
    setSprite("switch0");
    setType("Switch");
    setAltitude(0);
    registerInterest(vl::STEP_EVENT);
}

Switch::~Switch() = default;

int Switch::eventHandler(const vl::Event* p_event)
{
    static const EventRoutes<Switch> ROUTES = {
        route(vl::STEP_EVENT, &Switch::step),
        route(vl::COLLISION_EVENT, &Switch::handleCollision),
    };
    return ROUTES.dispatch(*this, p_event) == 1 ? 1 : Freezable::eventHandler(p_event);
}

int Switch::getCountdown() const
{
    return countdown;
}

void Switch::step()
{
    const vl::Vector velocity = getVelocity();
    setVelocity(vl::Vector(-velocity.getX(), velocity.getY()));
    if (isFrozen())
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

void Switch::handleCollision(const vl::EventCollision* p_collision)
{
    if (partyOfType(p_collision, "Hero") != nullptr || partyOfType(p_collision, "Ball") != nullptr)
    {
        press();
    }
}

void Switch::onFreeze()
{
    const vl::LogManager& log_manager = vl::LogManager::getInstance();
    log_manager.writeLog("%s", TS_STOP_EVENT.c_str());
    log_manager.writeLog("Switch Stopped");
}

void Switch::onThaw()
{
    const vl::LogManager& log_manager = vl::LogManager::getInstance();
    log_manager.writeLog("%s", TS_START_EVENT.c_str());
    log_manager.writeLog("Switch Starts To Move...");
}
