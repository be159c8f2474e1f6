/// Sent by the hero when stopped time resumes: balls move off, switches and turrets thaw.
#ifndef EVENT_START_H
#define EVENT_START_H

#include "Event.h"

#include <string>

inline const std::string TS_START_EVENT = "Event_TS_Start";

class EventStart : public vl::Event
{
public:
    EventStart();
};

#endif
