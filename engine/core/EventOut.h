/// Handed by the world manager to an object that leaves the world boundary.
#ifndef VL_EVENT_OUT_H
#define VL_EVENT_OUT_H

#include "Event.h"

namespace vl
{

inline const std::string OUT_EVENT = "vl-out";

class EventOut : public Event
{
public:
    EventOut();
};

} // namespace vl

#endif
