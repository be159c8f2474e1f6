/// Which keys count as held when the keyboard reports only presses and auto-repeats, as a
/// terminal does. A key is held from its press for as long as its repeats keep coming
/// (gaps up to the release time). A key that goes quiet is no longer reported held, but it is
/// released only when no repeat came within the repeat delay either: the first auto-repeat
/// comes that long after the press, and a key still down must not be pressed twice.
#ifndef VL_HELD_KEY_TRACKER_H
#define VL_HELD_KEY_TRACKER_H

#include "EventKeyboard.h"

#include <cstdint>
#include <vector>

namespace vl
{

// Defaults: repeats come every 30-40 ms, the first one after 250-660 ms on common systems.
const int DEFAULT_KEY_RELEASE_MS = 120;
const int DEFAULT_KEY_REPEAT_DELAY_MS = 700;

class HeldKeyTracker
{
public:
    /// No keys down, with the default release time and repeat delay.
    HeldKeyTracker();

    /// Sets the two times in milliseconds (the repeat delay is at least the release time).
    void setTimes(int new_release_ms, int new_repeat_delay_ms);

    /// Forgets every key.
    void clear();

    /// A press or repeat of key at time_ms: true when it is a new press, false for a repeat of a
    /// key that is still down.
    bool press(Key key, std::int64_t time_ms);

    /// Appends the keys whose repeats stopped for the repeat delay at time now_ms (they are
    /// forgotten); call once per frame before that frame's presses.
    void takeReleased(std::int64_t now_ms, std::vector<Key>& released);

    /// Whether key counts as held at now_ms (down, and its last press or repeat within the
    /// release time).
    bool isHeld(Key key, std::int64_t now_ms) const;

private:
    struct Down
    {
        Key key;
        std::int64_t last_ms; // the last press or repeat
    };

    int release_ms;
    int repeat_delay_ms;
    std::vector<Down> down; // few keys at a time: a list is enough
};

} // namespace vl

#endif
