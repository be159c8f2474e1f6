// Waiting for a deadline on the monotonic clock.
#include "Platform.h"

#include <gtest/gtest.h>

#include <cstdint>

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

} // namespace
