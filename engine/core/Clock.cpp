/// Clock and time-of-day text.
#include "Clock.h"

#include "Platform.h"

#include <cstdio>
#include <cstring>
#include <ctime>

namespace vl
{

namespace
{

// Differences of 32-bit stamps are taken modulo 2^32, so intervals stay right across a wrap.
int wrappingDifference(std::int32_t later, std::int32_t earlier)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(later) -
                                     static_cast<std::uint32_t>(earlier));
}

} // namespace

Clock::Clock()
    : previous_time(platform::monotonicMicroseconds())
{
}

int Clock::delta()
{
    const std::int32_t now = platform::monotonicMicroseconds();
    const int elapsed = wrappingDifference(now, previous_time);
    previous_time = now;
    return elapsed;
}

int Clock::split() const
{
    return wrappingDifference(platform::monotonicMicroseconds(), previous_time);
}

const char* getTimeString()
{
    // Converting to local time costs far more than writing a line, and the text only changes
    // once a second: convert again only when the second has moved on.
    static char time_str[32];
    static std::time_t shown = static_cast<std::time_t>(-1);
    const std::time_t now = std::time(nullptr);
    if (now == shown && now != static_cast<std::time_t>(-1))
    {
        return time_str;
    }
    std::tm local{};
    if (now == static_cast<std::time_t>(-1) || localtime_r(&now, &local) == nullptr)
    {
        shown = static_cast<std::time_t>(-1);
        std::strcpy(time_str, "(time error)");
        return time_str;
    }
    shown = now;
    std::snprintf(time_str, sizeof(time_str), "%02d:%02d:%02d", local.tm_hour, local.tm_min,
                  local.tm_sec);
    return time_str;
}

} // namespace vl
