// The microsecond stopwatch and the time-of-day text.
#include "Clock.h"

#include "LogReader.h"
#include "Platform.h"

#include <gtest/gtest.h>

namespace
{

// Sleeps for a known time and reads the stopwatch through split and delta, checking order and
// lower bounds because a sleep may run long; the time text is checked by its form alone.
TEST(ClockTest, SplitKeepsRunningAndDeltaRestarts)
{
    vl::Clock clock;
    vl::platform::sleepMilliseconds(20);
    const int first = clock.split();
    const int second = clock.split();
    // 20 ms slept is at least 20000 microseconds.
    EXPECT_GE(first, 20000);
    EXPECT_GE(second, first);

    const int elapsed = clock.delta();
    EXPECT_GE(elapsed, second);
    EXPECT_LT(clock.split(), elapsed); // counting from the restart
}

TEST(ClockTest, TimeStringIsHoursMinutesSeconds)
{
    EXPECT_TRUE(vltest::isTimeOfDay(vl::getTimeString())) << vl::getTimeString();
}

} // namespace
