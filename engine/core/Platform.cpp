/// POSIX implementations of the engine's platform calls.
#include "Platform.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <unistd.h>

namespace vl
{
namespace platform
{

void sleepMilliseconds(int milliseconds)
{
    if (milliseconds <= 0)
    {
        return;
    }
    timespec request{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
    // Resume after signals so that a frame is never cut short.
    while (nanosleep(&request, &request) == -1 && errno == EINTR)
    {
    }
}

int beginTimerResolution()
{
    return 0;
}

int endTimerResolution()
{
    return 0;
}

std::int64_t monotonicTime()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

void sleepUntil(std::int64_t deadline)
{
    const timespec until{static_cast<time_t>(deadline / 1000000),
                         static_cast<long>(deadline % 1000000) * 1000L};
    // An absolute deadline: a signal or a late wake-up does not push later frames back.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR)
    {
    }
}

std::int32_t monotonicMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const std::uint64_t micros = static_cast<std::uint64_t>(now.tv_sec) * 1000000u +
                                 static_cast<std::uint64_t>(now.tv_nsec) / 1000u;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(micros));
}

bool currentDirectory(char* buf, std::size_t size)
{
    return getcwd(buf, size) != nullptr;
}

std::string lastErrorText()
{
    return std::strerror(errno);
}

} // namespace platform
} // namespace vl
