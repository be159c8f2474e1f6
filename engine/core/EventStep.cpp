/// The step event.
#include "EventStep.h"

namespace vl
{

// Carries a frame number, 0 unless given, which setStepCount can replace on an existing event.
EventStep::EventStep(int init_step_count)
    : step_count(init_step_count)
{
    setType(STEP_EVENT);
}

void EventStep::setStepCount(int new_step_count)
{
    step_count = new_step_count;
}

int EventStep::getStepCount() const
{
    return step_count;
}

} // namespace vl
