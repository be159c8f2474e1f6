/// Streamed music over SFML's music.
#include "Music.h"

#include "AudioOutput.h"
#include "LogManager.h"

namespace vl
{

Music::Music()
    : audio_chosen(AudioOutput::chooseOnce())
    , label("[Undefined]")
{
}

int Music::loadMusic(std::string filename)
{
    return music.openFromFile(filename) ? 0 : -1;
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
    music.setLoop(loop);
    music.play();
}

void Music::stop()
{
    LogManager::getInstance().writeLog(5, "Music::stop(): Stopping music.");
    music.stop();
}

void Music::pause()
{
    LogManager::getInstance().writeLog(5, "Music::pause(): Pausing music.");
    music.pause();
}

sf::SoundSource::Status Music::getStatus() const
{
    return music.getStatus();
}

bool Music::getLoop() const
{
    return music.getLoop();
}

} // namespace vl
