/// Picks a silent audio output on machines without a sound device, before SFML opens one.
#ifndef VL_AUDIO_OUTPUT_H
#define VL_AUDIO_OUTPUT_H

namespace vl
{

/// Base of every class that holds SFML audio objects: base classes are built before members,
/// so the choice is made before the first SFML audio object opens the device.
class AudioOutput
{
protected:
    /// Chooses the audio output (once per process) before the derived class's sounds open.
    AudioOutput();

public:
    /// Whether this machine offers a place to play sound: a sound server or a playback device.
    static bool hasSoundDevice();

    /// Without a sound device, and unless the user chose an OpenAL driver, selects OpenAL
    /// Soft's null output, so that sounds load and play silently with their real states
    /// instead of flooding standard error. Runs once per process.
    static void chooseOnce();
};

} // namespace vl

#endif
