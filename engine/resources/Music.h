/// A piece of music, streamed from its file while it plays.
#ifndef VL_MUSIC_H
#define VL_MUSIC_H

#include "AudioOutput.h"

#include <SFML/Audio.hpp>

#include <string>

namespace vl
{

class Music : private AudioOutput
{
public:
    Music();

    Music(const Music&) = delete;
    Music& operator=(const Music&) = delete;

    /// Opens the file for streaming; 0 on success, -1 when it cannot be read.
    int loadMusic(std::string filename);

    void setLabel(std::string new_label);
    std::string getLabel() const;

    /// Plays from where it was paused, or from the start; loops by default, as music does.
    void play(bool loop = true);
    void stop();
    void pause();

    sf::SoundSource::Status getStatus() const;
    bool getLoop() const;

private:
    sf::Music music;   // the stream
    std::string label; // "[Undefined]" until the resource manager names it
};

} // namespace vl

#endif
