/// The level's goal.
#include "Flag.h"

Flag::Flag(vl::Vector position)
{
    setSprite("flag");
    setType("Flag");
    setSolidness(vl::SOFT);
    setAltitude(0);
    setPosition(position);
}
