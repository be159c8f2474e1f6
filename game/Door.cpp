/// Doors: held open by their switch, closing three steps after the doorway is clear.
#include "Door.h"

#include "CollisionParties.h"
#include "EventRoutes.h"
#include "EventStep.h"

namespace
{

// Steps from the switch letting go (or the doorway clearing) to the door shutting.
const int CLOSE_STEPS = 3;

// The door never moves, but the world reports what overlaps it only while it moves: it
// jitters by this much every step.
const float JITTER = 0.00001f;

} // namespace

Door::Door(vl::Vector init_position)
    : close_countdown(0)
{
    setSprite("door0");
    setSolidness(vl::HARD);
    setType("Door");
    setPosition(init_position);
    registerInterest(vl::STEP_EVENT);
    setVelocity(vl::Vector(JITTER, 0));
    // Collisions reach the door without asking; the world refuses the interest with a log
    // line, which the game's logs have always shown.
    registerInterest(vl::COLLISION_EVENT);
}

Door::~Door() = default;

int Door::eventHandler(const vl::Event* p_event)
{
    static const EventRoutes<Door> ROUTES = {
        route(vl::STEP_EVENT, &Door::step),
        route(vl::COLLISION_EVENT, &Door::handleCollision),
    };
    return ROUTES.dispatch(*this, p_event);
}

void Door::open()
{
    setAltitude(0);
    close_countdown = 0;
    setSprite("door1");
    setSolidness(vl::SOFT);
}

void Door::startClosing()
{
    setAltitude(0);
    close_countdown = CLOSE_STEPS;
}

int Door::getCloseCountdown() const
{
    return close_countdown;
}

void Door::handleCollision(const vl::EventCollision* p_collision)
{
    // The hero or a ball in the doorway keeps a closing door open.
    if (close_countdown > 0 && (partyOfType(p_collision, "Hero") != nullptr ||
                                partyOfType(p_collision, "Ball") != nullptr))
    {
        close_countdown = CLOSE_STEPS;
    }
}

void Door::step()
{
    const vl::Vector velocity = getVelocity();
    setVelocity(vl::Vector(-velocity.getX(), velocity.getY()));
    if (close_countdown > 1)
    {
        close_countdown--;
    }
    else if (close_countdown == 1)
    {
        close_countdown = 0;
        setSprite("door0");
        setSolidness(vl::HARD);
    }
}
