/// A short sound effect, loaded whole into memory and played on demand.
#ifndef VL_SOUND_H
#define VL_SOUND_H

#include <SFML/Audio.hpp>

#include <memory>
#include <string>

namespace vl
{

class Sound
{
public:
    /// Labelled "[Undefined]" and silent until loadSound.
    Sound();
    ~Sound();

    // The voice points at this object's own samples, so a copy would share them.
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    /// 0 on success, -1 when the file cannot be loaded. The caller reports failures; this
    /// writes only why a file it refuses (not a regular file, a WAV header claiming more
    /// samples than the file holds, not enough memory for them) could not be taken.
    int loadSound(std::string filename);

    /// The name the resource manager finds the sound by.
    void setLabel(std::string new_label);
    std::string getLabel() const;

    /// Plays from the start (restarting a sound that is playing).
    void play(bool loop = false);

    /// Stops the sound if it plays.
    void stop();

    /// Whether it is stopped, paused or playing, and whether it loops.
    sf::SoundSource::Status getStatus() const;
    bool getLoop() const;

private:
    // The samples and the voice that plays them, made by the first load: the first SFML audio
    // object opens the audio device, so a program that loads no sound never opens it.
    struct Voice;

    std::unique_ptr<Voice> p_voice; // null until a load
    std::string label;              // "[Undefined]" until the resource manager names it
};

} // namespace vl

#endif
