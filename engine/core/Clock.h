/// A microsecond stopwatch for the game loop and the path manager.
#ifndef VL_CLOCK_H
#define VL_CLOCK_H

#include <cstdint>

namespace vl
{

class Clock
{
public:
    /// Starts timing at construction.
    Clock();

    /// Microseconds since construction or the previous delta(); restarts the clock.
    int delta();

    /// Microseconds since construction or the previous delta(); leaves the clock running.
    int split() const;

private:
    std::int32_t previous_time; // stamp of construction or of the last delta(), wrapping
};

/// The local time of day as "hh:mm:ss", or "(time error)"; the buffer is reused by every call.
const char* getTimeString();

} // namespace vl

#endif
