/// A turret: shoots at the hero whenever the hero shoots or stopped time resumes (the hero
/// fires it), and not while time is stopped.
#ifndef TURRET_H
#define TURRET_H

#include "Freezable.h"

class Turret : public Freezable
{
public:
    Turret();
    ~Turret() override;

    int eventHandler(const vl::Event* p_event) override;

    /// The hero position it last aimed at.
    void setTarget(vl::Vector new_target);
    vl::Vector getTarget() const;

private:
    vl::Vector target;
};

#endif
