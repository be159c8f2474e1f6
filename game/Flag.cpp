/// The level's goal.
#include "Flag.h"

// Freezing needs no code here, since the base class registers for and handles the time events.
Flag::Flag(vl::Vector init_position)
{
    setSprite("flag");
    setType("Flag");
    setSolidness(vl::SOFT);
    setAltitude(0);
    setPosition(init_position);
}
