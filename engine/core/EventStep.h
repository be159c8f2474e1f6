/// Sent once per frame by the game manager to objects interested in "vl-step".
#ifndef VL_EVENT_STEP_H
#define VL_EVENT_STEP_H

#include "Event.h"

namespace vl
{

inline const std::string STEP_EVENT = "vl-step";

class EventStep : public Event
{
public:
    /// The step event of frame init_step_count.
    explicit EventStep(int init_step_count = 0);

    /// The game loop's frame number, counted from 0 at run().
    void setStepCount(int new_step_count);
    int getStepCount() const;

private:
    int step_count; // the game loop's frame number
};

} // namespace vl

#endif
