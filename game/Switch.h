/// A floor plate: pressed by the hero or a ball, it holds its door open for 30 steps after the
/// last contact; stopped time pauses that countdown.
#ifndef SWITCH_H
#define SWITCH_H

#include "Door.h"
#include "EventCollision.h"
#include "Freezable.h"

class Switch : public Freezable
{
public:
    /// The door is not owned.
    explicit Switch(Door* p_new_door);
    ~Switch() override;

    int eventHandler(const vl::Event* p_event) override;

    /// Steps until the switch lets go of its door; 0 when released.
    int getCountdown() const;

private:
    void step();
    void handleCollision(const vl::EventCollision* p_collision);
    void press();
    void onFreeze() override;
    void onThaw() override;

    int countdown;
    Door* p_door; // not owned
};

#endif
