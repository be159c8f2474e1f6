/// The goal of a level; the hero reacts to touching it. It waves, except while time is stopped.
#ifndef FLAG_H
#define FLAG_H

#include "Freezable.h"

class Flag : public Freezable
{
public:
    explicit Flag(vl::Vector init_position);
};

#endif
