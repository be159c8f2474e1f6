/// A turret: shoots at the hero whenever the hero shoots or stopped time resumes (the hero
/// fires it), and not while time is stopped.
#ifndef TURRET_H
#define TURRET_H

#include "Object.h"

class Turret : public vl::Object
{
public:
    Turret();
    ~Turret() override;

    int eventHandler(const vl::Event* p_event) override;

    bool isFrozen() const;

    /// The hero position it last aimed at.
    void setTarget(vl::Vector new_target);
    vl::Vector getTarget() const;

private:
    vl::Vector target;
    bool frozen; // time is stopped
};

#endif
