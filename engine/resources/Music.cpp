/// Streamed music over SFML's music.
#include "Music.h"

#include "AudioOutput.h"
#include "LogManager.h"

#include <memory>

namespace vl
{

// Streams one piece of music through an sf::Music that the first loadMusic creates and later loads
// reuse. Until then p_stream is null: play, stop and pause write just their log line, getStatus
// answers Stopped and getLoop false. Stream exists to fix the order of construction, audio output
// first and SFML object second.
struct Music::Stream
{
    Stream()
        : audio_chosen(AudioOutput::chooseOnce())
    {
    }

    // Made first: the audio output is chosen before the SFML object below opens the device.
    bool audio_chosen;
    sf::Music music;
};

Music::Music()
    : label("[Undefined]")
{
}

// Defined here, where Stream is a complete type that unique_ptr can delete.
Music::~Music() = default;

int Music::loadMusic(std::string filename)
{
    if (p_stream == nullptr)
    {
        p_stream = std::make_unique<Stream>();
    }
    // A failed open keeps the stream object, so a later load can try again with it.
    return p_stream->music.openFromFile(filename) ? 0 : -1;
}

void Music::setLabel(std::string new_label)
{
    label = new_label;
}

std::string Music::getLabel() const
{
    return label;
}

void Music::play(bool loop)
{
    LogManager::getInstance().writeLog(5, "Music::play(): Playing music.");
    if (p_stream != nullptr)
    {
        p_stream->music.setLoop(loop);
        p_stream->music.play();
    }
}

void Music::stop()
{
    LogManager::getInstance().writeLog(5, "Music::stop(): Stopping music.");
    if (p_stream != nullptr)
    {
        p_stream->music.stop();
    }
}

void Music::pause()
{
    LogManager::getInstance().writeLog(5, "Music::pause(): Pausing music.");
    if (p_stream != nullptr)
    {
        p_stream->music.pause();
    }
}

sf::SoundSource::Status Music::getStatus() const
{
    return p_stream != nullptr ? p_stream->music.getStatus() : sf::SoundSource::Stopped;
}

bool Music::getLoop() const
{
    return p_stream != nullptr && p_stream->music.getLoop();
}

} // namespace vl
