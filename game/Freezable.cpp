/// Pieces that stopped time freezes.
#include "Freezable.h"

#include "EventStart.h"
#include "EventStop.h"

// The two time events flip one flag, which draw reads on each call; the hooks run after the flip,
// so isFrozen already gives the new state inside them.
Freezable::Freezable()
    : frozen(false)
{
    registerInterest(TS_STOP_EVENT);
    registerInterest(TS_START_EVENT);
}

int Freezable::eventHandler(const vl::Event* p_event)
{
    const std::string event_type = p_event->getType();
    if (event_type == TS_STOP_EVENT)
    {
        frozen = true;
        onFreeze();
        return 1;
    }
    if (event_type == TS_START_EVENT)
    {
        frozen = false;
        onThaw();
        return 1;
    }
    // A subclass with its own eventHandler must pass unhandled events on to this one, as Ball
    // does, or it never freezes.
    return 0;
}

int Freezable::draw()
{
    if (!frozen)
    {
        return Object::draw();
    }
    vl::Animation still = getAnimation();
    still.setSlowdownCount(-1); // a copy: the piece's own animation resumes where it stopped
    return still.draw(getPosition());
}

bool Freezable::isFrozen() const
{
    return frozen;
}

void Freezable::onFreeze()
{
}

void Freezable::onThaw()
{
}
