/// Writes small WAV files for sound and music tests, so no binary fixture is needed.
#ifndef VL_TEST_WAV_FILE_H
#define VL_TEST_WAV_FILE_H

#include <cstdint>
#include <fstream>
#include <string>

namespace vltest
{

/// A mono 16-bit 44.1 kHz WAV file of the given length, a quiet square wave.
inline void writeWav(const std::string& path, int milliseconds)
{
    const std::uint32_t rate = 44100;
    const std::uint32_t samples = rate * static_cast<std::uint32_t>(milliseconds) / 1000;
    const std::uint32_t data_bytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    auto put32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    put32(36 + data_bytes);
    out.write("WAVEfmt ", 8);
    put32(16); // format chunk size
    put16(1);  // PCM
    put16(1);  // channels
    put32(rate);
    put32(rate * 2); // bytes per second
    put16(2);        // bytes per frame
    put16(16);       // bits per sample
    out.write("data", 4);
    put32(data_bytes);
    for (std::uint32_t i = 0; i < samples; i++)
    {
        put16((i / 50) % 2 == 0 ? 1000 : static_cast<std::uint16_t>(-1000));
    }
}

} // namespace vltest

#endif
