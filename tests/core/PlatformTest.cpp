// Waiting for a deadline on the monotonic clock, and the priority a thread waits at.
#include "Platform.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sched.h>
#include <thread>

namespace
{

TEST(PlatformTest, SleepUntilReturnsAtTheDeadlineNeverBefore)
{
    ASSERT_EQ(vl::platform::beginTimerResolution(), 0);
    // Past, present, within the last stretch waited on the clock, and far enough to sleep;
    // twice over, so that the second round waits with what the first learnt about wake-ups.
    const std::int64_t offsets[] = {-1000000, 0, 50, 300, 3000, 0, 50, 300, 3000};
    for (std::int64_t offset : offsets)
    {
        const std::int64_t deadline = vl::platform::monotonicTime() + offset;
        vl::platform::sleepUntil(deadline);
        EXPECT_GE(vl::platform::monotonicTime(), deadline) << "offset " << offset;
    }
    EXPECT_EQ(vl::platform::endTimerResolution(), 0);
}

TEST(PlatformTest, TheRaisedPriorityStaysWithTheThreadThatAskedForIt)
{
    if (vl::platform::raiseWakeUpPriority() != 0)
    {
        GTEST_SKIP() << "no real-time priority for this user";
    }
    EXPECT_EQ(sched_getscheduler(0), SCHED_FIFO | SCHED_RESET_ON_FORK);
    // Threads started meanwhile (a driver's or the sound's) work at ordinary priority.
    int started_policy = -1;
    std::thread([&] { started_policy = sched_getscheduler(0); }).join();
    EXPECT_EQ(started_policy, SCHED_OTHER);
    EXPECT_EQ(vl::platform::lowerWakeUpPriority(), 0);
    EXPECT_EQ(sched_getscheduler(0), SCHED_OTHER);
}

} // namespace
