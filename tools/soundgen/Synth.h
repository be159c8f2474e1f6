/// Building blocks for the game's sound effects: tones, noise, envelopes and a simple filter,
/// all as buffers of float samples in [-1, 1].
#pragma once

#include <cstdint>
#include <vector>

namespace soundgen
{

using Samples = std::vector<float>;

class Synth
{
public:
    // The noise generator starts from seed, so every run writes the same files.
    Synth(int init_sample_rate, std::uint32_t seed);

    int getSampleRate() const { return sample_rate; }

    // A sine whose frequency glides linearly from f0 to f1 Hz.
    Samples sweep(float seconds, float f0, float f1) const;

    // A sine at f Hz with its third harmonic, brighter than a plain sine.
    Samples buzz(float seconds, float f) const;

    Samples noise(float seconds);

    // Multiplies by a rise over `attack` seconds followed by an exponential fall with time
    // constant `decay` seconds.
    static void envelope(Samples& samples, int sample_rate, float attack, float decay);

    // Multiplies by one arch of sin^2: silent at both ends, full in the middle.
    static void swell(Samples& samples);

    // One-pole low-pass whose cutoff moves linearly from c0 to c1 Hz.
    static void lowPass(Samples& samples, int sample_rate, float c0, float c1);

    // Adds b (times gain) onto a, lengthening a when b is longer.
    static void mix(Samples& a, const Samples& b, float gain);

    // a followed by b.
    static Samples join(const Samples& a, const Samples& b);

    // Scales so that the loudest sample is peak.
    static void normalize(Samples& samples, float peak);

private:
    std::size_t count(float seconds) const;

    int sample_rate;
    std::uint32_t state; // xorshift32 state of the noise generator
};

} // namespace soundgen
