/// A level piece that stopped time freezes (balls, switches, turrets, the flag): it hears the
/// time events, knows whether it is frozen, and holds its picture still meanwhile, so that the
/// player sees which part of the world has stopped.
#ifndef FREEZABLE_H
#define FREEZABLE_H

#include "Object.h"

class Freezable : public vl::Object
{
public:
    /// Not frozen; registers for "Event_TS_Stop" and "Event_TS_Start".
    Freezable();

    /// Freezes on "Event_TS_Stop" and thaws on "Event_TS_Start" (1); 0 for anything else.
    int eventHandler(const vl::Event* p_event) override;

    /// While frozen the current frame is drawn and the animation does not move on.
    int draw() override;

    bool isFrozen() const;

protected:
    /// What a piece does besides: called just after the frozen flag was set or cleared.
    virtual void onFreeze();
    virtual void onThaw();

private:
    bool frozen; // time is stopped
};

#endif
