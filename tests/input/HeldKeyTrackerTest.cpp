// Held keys from presses and auto-repeats alone: a tap, a long hold with the first repeat's
// delay, a release, and the two times.
#include "HeldKeyTracker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

/// Runs frames of 30 ms from 0 to end_ms; presses[i] are the times key D arrives. Returns one
/// letter per frame: P pressed (and held), H held, R released, . nothing.
std::string frames(const std::vector<int>& presses, int end_ms, int release_ms, int delay_ms)
{
    vl::HeldKeyTracker tracker;
    tracker.setTimes(release_ms, delay_ms);
    std::string text;
    std::size_t next = 0;
    for (int now = 0; now <= end_ms; now += 30)
    {
        std::vector<vl::Key> released;
        tracker.takeReleased(now, released);
        char letter = released.empty() ? '.' : 'R';
        for (; next < presses.size() && presses[next] <= now; next++)
        {
            if (tracker.press(vl::D, presses[next]))
            {
                letter = 'P';
            }
        }
        if (letter == '.' && tracker.isHeld(vl::D, now))
        {
            letter = 'H';
        }
        text += letter;
    }
    return text;
}

TEST(HeldKeyTrackerTest, ATapIsHeldForTheReleaseTimeAndReleasedAfterTheRepeatDelay)
{
    EXPECT_EQ(frames({0}, 600, 100, 400), "PHHH..........R......");
}

TEST(HeldKeyTrackerTest, AHoldWaitsForTheFirstRepeatWithoutASecondPress)
{
    // First repeat 400 ms after the press, then every 30 ms until 700; released 400 ms later.
    std::vector<int> presses = {0};
    for (int t = 400; t <= 700; t += 30)
    {
        presses.push_back(t);
    }
    EXPECT_EQ(frames(presses, 1200, 100, 450), "PHHH..........HHHHHHHHHHHHH............R.");
}

TEST(HeldKeyTrackerTest, APressAfterTheReleaseIsANewPress)
{
    EXPECT_EQ(frames({0, 300}, 420, 60, 200), "PHH....R..PHH..");
}

TEST(HeldKeyTrackerTest, TimesAreKeptInOrder)
{
    // A repeat delay shorter than the release time would release a key that counts as held.
    EXPECT_EQ(frames({0}, 300, 200, 50), "PHHHHHHR...");
}

} // namespace
