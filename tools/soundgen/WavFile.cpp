/// Writes sound samples as a 16-bit PCM mono WAV file.
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace soundgen
{

namespace
{

// WAV fields are little-endian whatever the machine.
void put(std::ofstream& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; i++)
    {
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

} // namespace

int writeWav(const std::string& path, const std::vector<float>& samples, int sample_rate)
{
    std::ofstream out(path, std::ios::binary);
    if (!out)
    {
        return -1;
    }
    const std::uint32_t data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    put(out, 36 + data_bytes, 4);
    out.write("WAVE", 4);
    out.write("fmt ", 4);
    put(out, 16, 4);                                          // size of the format block
    put(out, 1, 2);                                           // PCM
    put(out, 1, 2);                                           // mono
    put(out, static_cast<std::uint32_t>(sample_rate), 4);     // samples per second
    put(out, static_cast<std::uint32_t>(sample_rate) * 2, 4); // bytes per second
    put(out, 2, 2);                                           // bytes per sample frame
    put(out, 16, 2);                                          // bits per sample
    out.write("data", 4);
    put(out, data_bytes, 4);
    for (float sample : samples)
    {
        const float clipped = std::clamp(sample, -1.0f, 1.0f);
        const auto value = static_cast<std::int16_t>(std::lround(clipped * 32767.0f));
        put(out, static_cast<std::uint16_t>(value), 2);
    }
    out.close();
    return out ? 0 : -1;
}

} // namespace soundgen
