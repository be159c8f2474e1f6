/// Picks a silent audio output on machines without a sound device, before SFML opens one.
#ifndef VL_AUDIO_OUTPUT_H
#define VL_AUDIO_OUTPUT_H

namespace vl
{

/// Every class that holds SFML audio objects calls chooseOnce() from its first member's
/// initialiser: members are built in order, so the choice is made before they open the device.
class AudioOutput
{
public:
    /// Whether this machine offers a place to play sound: a sound server or a playback device.
    static bool hasSoundDevice();

    /// Without a sound device, and unless the user chose an OpenAL driver, selects OpenAL
    /// Soft's null output, so that sounds load and play silently with their real states
    /// instead of flooding standard error. Runs once per process; returns true, so that a
    /// class can make the call its first member.
    static bool chooseOnce();
};

} // namespace vl

#endif
