/// A piece of music, streamed from its file while it plays.
#ifndef VL_MUSIC_H
#define VL_MUSIC_H

#include <SFML/Audio.hpp>

#include <memory>
#include <string>

namespace vl
{

class Music
{
public:
    /// Labelled "[Undefined]" and with no file until loadMusic.
    Music();
    ~Music();

    Music(const Music&) = delete;
    Music& operator=(const Music&) = delete;

    /// Opens the file for streaming; 0 on success, -1 when it cannot be read.
    int loadMusic(std::string filename);

    /// The name the resource manager finds the music by.
    void setLabel(std::string new_label);
    std::string getLabel() const;

    /// Plays from where it was paused, or from the start; loops by default, as music does.
    void play(bool loop = true);

    /// Stops (back to the start) or pauses the music, if it plays.
    void stop();
    void pause();

    /// Whether it is stopped, paused or playing, and whether it loops.
    sf::SoundSource::Status getStatus() const;
    bool getLoop() const;

private:
    // The stream, made by the first load: the first SFML audio object opens the audio device,
    // so a program that loads no music never opens it.
    struct Stream;

    std::unique_ptr<Stream> p_stream; // null until a load
    std::string label;                // "[Undefined]" until the resource manager names it
};

} // namespace vl

#endif
