/// Writes sound samples as a 16-bit PCM mono WAV file.
#pragma once

#include <string>
#include <vector>

namespace soundgen
{

// Samples in [-1, 1] (louder ones are clipped); 0 when written, -1 when the file cannot be.
int writeWav(const std::string& path, const std::vector<float>& samples, int sample_rate);

} // namespace soundgen
