/// Sent by the hero when it stops time: balls, switches and turrets freeze.
#ifndef EVENT_STOP_H
#define EVENT_STOP_H

#include "Event.h"

#include <string>

inline const std::string TS_STOP_EVENT = "Event_TS_Stop";

class EventStop : public vl::Event
{
public:
    EventStop();
};

#endif
