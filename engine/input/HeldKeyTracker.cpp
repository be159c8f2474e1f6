/// Held keys from presses and auto-repeats alone.
#include "HeldKeyTracker.h"

#include <algorithm>

namespace vl
{

// Keeps one entry per key that is down, stamped with its last press or repeat, and infers releases
// from silence: press adds or restamps an entry, takeReleased removes it, isHeld just reads it.
HeldKeyTracker::HeldKeyTracker()
    : release_ms(DEFAULT_KEY_RELEASE_MS)
    , repeat_delay_ms(DEFAULT_KEY_REPEAT_DELAY_MS)
{
}

void HeldKeyTracker::setTimes(int new_release_ms, int new_repeat_delay_ms)
{
    release_ms = std::max(new_release_ms, 0);
    // Compared with the clamped release_ms, so a key is not released while isHeld still reports
    // it.
    repeat_delay_ms = std::max(new_repeat_delay_ms, release_ms);
}

void HeldKeyTracker::clear()
{
    down.clear();
}

bool HeldKeyTracker::press(Key key, std::int64_t time_ms)
{
    for (Down& entry : down)
    {
        if (entry.key == key)
        {
            entry.last_ms = time_ms;
            return false;
        }
    }
    down.push_back({key, time_ms});
    return true;
}

void HeldKeyTracker::takeReleased(std::int64_t now_ms, std::vector<Key>& released)
{
    // With the defaults, a key last heard 500 ms ago is no longer held (over 120) but still down
    // (not over 700).
    const auto quiet = [this, now_ms](const Down& entry)
    { return now_ms - entry.last_ms > repeat_delay_ms; };
    for (const Down& entry : down)
    {
        if (quiet(entry))
        {
            released.push_back(entry.key);
        }
    }
    down.erase(std::remove_if(down.begin(), down.end(), quiet), down.end());
}

bool HeldKeyTracker::isHeld(Key key, std::int64_t now_ms) const
{
    for (const Down& entry : down)
    {
        if (entry.key == key)
        {
            return now_ms - entry.last_ms <= release_ms;
        }
    }
    return false;
}

} // namespace vl
