/// A floor plate: pressed by the hero or a ball, it holds its door open for 30 steps after the
/// last contact; stopped time pauses that countdown.
#ifndef SWITCH_H
#define SWITCH_H

#include "Door.h"
#include "Object.h"

class Switch : public vl::Object
{
public:
    /// The door is not owned.
    explicit Switch(Door* p_new_door);
    ~Switch() override;

    int eventHandler(const vl::Event* p_event) override;

    /// Steps until the switch lets go of its door; 0 when released.
    int getCountdown() const;
    bool isFrozen() const;

private:
    void step();
    void press();

    int countdown;
    Door* p_door; // not owned
    bool frozen;  // time is stopped
};

#endif
