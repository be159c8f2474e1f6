/// Sound effects over SFML's sound and sound buffer.
#include "Sound.h"

#include "AudioOutput.h"
#include "LogManager.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <system_error>

namespace vl
{

namespace
{

// A little-endian 32-bit number from four bytes of a RIFF file.
std::uint32_t readLittle32(const unsigned char* p_bytes)
{
    return static_cast<std::uint32_t>(p_bytes[0]) | static_cast<std::uint32_t>(p_bytes[1]) << 8 |
           static_cast<std::uint32_t>(p_bytes[2]) << 16 |
           static_cast<std::uint32_t>(p_bytes[3]) << 24;
}

// A WAV file's samples are read whole, in a buffer as large as its header says: a header that
// claims more sample bytes than the file holds is refused before anything is allocated. Files
// of other kinds, and WAV files too broken to find the samples in, are left to the decoder.
// 0, or -1 after the message.
int checkDeclaredSize(const std::string& filename)
{
    std::error_code error;
    if (!std::filesystem::exists(filename, error))
    {
        return 0;
    }
    if (!std::filesystem::is_regular_file(filename, error))
    {
        return logFailure("Sound::loadSound(): Error! '%s' is not a regular file.",
                          filename.c_str());
    }
    const auto file_size = static_cast<std::uintmax_t>(std::filesystem::file_size(filename, error));
    std::ifstream file(filename, std::ios::binary);
    unsigned char header[12] = {};
    if (error || !file.read(reinterpret_cast<char*>(header), sizeof(header)) ||
        std::string(reinterpret_cast<char*>(header), 4) != "RIFF" ||
        std::string(reinterpret_cast<char*>(header) + 8, 4) != "WAVE")
    {
        return 0;
    }
    std::uintmax_t at = sizeof(header);
    unsigned char chunk[8] = {};
    while (file.seekg(static_cast<std::streamoff>(at)) &&
           file.read(reinterpret_cast<char*>(chunk), sizeof(chunk)))
    {
        const std::uint32_t size = readLittle32(chunk + 4);
        at += sizeof(chunk);
        if (std::string(reinterpret_cast<char*>(chunk), 4) != "data")
        {
            at += size + (size & 1); // chunks are padded to an even length
            continue;
        }
        if (size > file_size - at)
        {
            return logFailure(
                "Sound::loadSound(): Error! '%s' declares %lu bytes of samples but holds "
                "only %lu.",
                filename.c_str(), static_cast<unsigned long>(size),
                static_cast<unsigned long>(file_size - at));
        }
        return 0;
    }
    return 0;
}

} // namespace

struct Sound::Voice
{
    Voice()
        : audio_chosen(AudioOutput::chooseOnce())
    {
    }

    // Made first: the audio output is chosen before the SFML objects below open the device.
    bool audio_chosen;
    sf::SoundBuffer samples;
    sf::Sound sound; // destroyed first, so it lets go of the samples before they go
};

Sound::Sound()
    : label("[Undefined]")
{
}

Sound::~Sound() = default;

int Sound::loadSound(std::string filename)
{
    if (checkDeclaredSize(filename) != 0)
    {
        return -1;
    }
    try
    {
        if (p_voice == nullptr)
        {
            p_voice = std::make_unique<Voice>();
        }
        if (!p_voice->samples.loadFromFile(filename))
        {
            return -1;
        }
    }
    catch (const std::bad_alloc&)
    {
        // The decoder allocates all the samples at once; a failure must not end the game.
        return logFailure("Sound::loadSound(): Error! Not enough memory for the samples of '%s'.",
                          filename.c_str());
    }
    p_voice->sound.setBuffer(p_voice->samples);
    return 0;
}

void Sound::setLabel(std::string new_label)
{
    label = new_label;
}

std::string Sound::getLabel() const
{
    return label;
}

void Sound::play(bool loop)
{
    LogManager::getInstance().writeLog(5, "Sound::play(): Playing sound.");
    if (p_voice != nullptr)
    {
        p_voice->sound.play();
        p_voice->sound.setLoop(loop);
    }
}

void Sound::stop()
{
    if (p_voice != nullptr)
    {
        p_voice->sound.stop();
    }
}

sf::SoundSource::Status Sound::getStatus() const
{
    return p_voice != nullptr ? p_voice->sound.getStatus() : sf::SoundSource::Stopped;
}

bool Sound::getLoop() const
{
    return p_voice != nullptr && p_voice->sound.getLoop();
}

} // namespace vl
