/// The goal of a level; the hero reacts to touching it.
#ifndef FLAG_H
#define FLAG_H

#include "Object.h"

class Flag : public vl::Object
{
public:
    explicit Flag(vl::Vector position);
};

#endif
