/// POSIX implementations of the engine's platform calls.
#include "Platform.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <malloc.h>
#include <sched.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace vl
{
namespace platform
{

namespace
{

// The last stretch before a deadline is waited for on the clock, not asleep: it is as long as
// wake-ups have recently been late (half as much again, and a little more), at least MIN and at
// most MAX microseconds. It follows a late wake-up at once and shrinks by a 32nd per sleep.
const std::int64_t MIN_SPIN = 100;
const std::int64_t MAX_SPIN = 500;
const std::int64_t SPIN_EXTRA = 50;
thread_local std::int64_t spin_margin = 300;

} // namespace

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
    // Linux lets a sleeping thread's timer fire up to its slack (50 us by default) late, to
    // group wake-ups; the game loop wants its deadlines kept.
    return prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL) == 0 ? 0 : -1;
}

int endTimerResolution()
{
    return prctl(PR_SET_TIMERSLACK, 0UL, 0UL, 0UL, 0UL) == 0 ? 0 : -1; // back to the default
}

int raiseWakeUpPriority()
{
    // Under ordinary scheduling a thread that wakes up at its deadline may wait milliseconds
    // for another program's time slice to end; a real-time thread runs at once.
    const sched_param lowest{sched_get_priority_min(SCHED_FIFO)};
    return sched_setscheduler(0, SCHED_FIFO | SCHED_RESET_ON_FORK, &lowest) == 0 ? 0 : -1;
}

int lowerWakeUpPriority()
{
    const sched_param ordinary{0};
    return sched_setscheduler(0, SCHED_OTHER, &ordinary) == 0 ? 0 : -1;
}

int keepFreedMemory(std::size_t bytes)
{
    // The C library hands the free top of its heap back to the system once it passes 128 KiB,
    // and a later allocation there takes a fresh page fault for every page.
    const int most = static_cast<int>(std::min<std::size_t>(bytes, INT_MAX));
    return mallopt(M_TRIM_THRESHOLD, most) == 1 ? 0 : -1;
}

std::int64_t monotonicTime()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

void sleepUntil(std::int64_t deadline)
{
    const std::int64_t wake_up = deadline - spin_margin;
    if (monotonicTime() < wake_up)
    {
        const timespec until{static_cast<time_t>(wake_up / 1000000),
                             static_cast<long>(wake_up % 1000000) * 1000L};
        // An absolute time: a signal or a late wake-up does not push later frames back.
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR)
        {
        }
        const std::int64_t late = std::max<std::int64_t>(monotonicTime() - wake_up, 0);
        spin_margin =
            std::clamp(std::max(spin_margin - spin_margin / 32, late + late / 2 + SPIN_EXTRA),
                       MIN_SPIN, MAX_SPIN);
    }
    // No pause instruction in the loop: a virtual machine's host may take a spinning processor
    // away for a while when it sees one.
    while (monotonicTime() < deadline)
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
