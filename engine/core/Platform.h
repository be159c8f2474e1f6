/// The few operating-system calls the engine needs, kept in one place.
#ifndef VL_PLATFORM_H
#define VL_PLATFORM_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace vl
{
namespace platform
{

/// Sleeps for the given number of milliseconds (nothing for 0 or less).
void sleepMilliseconds(int milliseconds);

/// Asks for precise timers in the calling thread (on Linux: no timer slack); 0 when granted.
int beginTimerResolution();

/// Gives the precise timers back; 0 when accepted.
int endTimerResolution();

/// Lets the calling thread's wake-ups go ahead of ordinary programs' work: the lowest real-time
/// priority, which threads it starts afterwards do not inherit. 0 when the system grants it (to
/// root, or within the user's real-time priority limit), -1 otherwise.
int raiseWakeUpPriority();

/// Back to ordinary scheduling; 0 when accepted.
int lowerWakeUpPriority();

/// The monotonic clock in microseconds, without wrapping (for deadlines).
std::int64_t monotonicTime();

/// Waits until the monotonic clock reaches the deadline (microseconds of monotonicTime), to the
/// microsecond: asleep until shortly before, then watching the clock (a few hundred
/// microseconds of processor time when wake-ups are punctual); returns at once when it has
/// passed.
void sleepUntil(std::int64_t deadline);

/// A monotonic microsecond count; wraps modulo 2^32 like the engine's time stamps.
std::int32_t monotonicMicroseconds();

/// Writes the current working directory into buf; false when it does not fit.
bool currentDirectory(char* buf, std::size_t size);

/// Lets the process keep up to `bytes` of freed memory for later instead of handing it back to
/// the system at once; 0 when accepted.
int keepFreedMemory(std::size_t bytes);

/// The system's text for the last failed call (errno).
std::string lastErrorText();

} // namespace platform
} // namespace vl

#endif
