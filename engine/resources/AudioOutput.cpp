/// Detection of a sound device and the fallback to OpenAL Soft's null output.
#include "AudioOutput.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace vl
{

namespace
{

bool exists(const std::string& path)
{
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}

// An ALSA playback device is named pcmC<card>D<device>p.
bool hasAlsaPlayback()
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", error))
    {
        const std::string name = entry.path().filename().string();
        if (name.rfind("pcmC", 0) == 0 && name.back() == 'p')
        {
            return true;
        }
    }
    return false;
}

bool hasSoundServer()
{
    if (std::getenv("PULSE_SERVER") != nullptr)
    {
        return true;
    }
    const char* p_runtime = std::getenv("XDG_RUNTIME_DIR");
    if (p_runtime == nullptr)
    {
        return false;
    }
    const std::string runtime = p_runtime;
    return exists(runtime + "/pulse/native") || exists(runtime + "/pipewire-0");
}

} // namespace

bool AudioOutput::hasSoundDevice()
{
    return hasSoundServer() || hasAlsaPlayback() || exists("/dev/dsp");
}

bool AudioOutput::chooseOnce()
{
    static const bool chosen = []
    {
        if (!hasSoundDevice())
        {
            // Does not overwrite: a driver the user set stays in force.
            setenv("ALSOFT_DRIVERS", "null", 0);
        }
        return true;
    }();
    return chosen;
}

} // namespace vl
