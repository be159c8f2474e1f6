/// The time-stop event.
#include "EventStop.h"

EventStop::EventStop()
{
    setType(TS_STOP_EVENT);
}
