/// The time-resume event.
#include "EventStart.h"

EventStart::EventStart()
{
    setType(TS_START_EVENT);
}
