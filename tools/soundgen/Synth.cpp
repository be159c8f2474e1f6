/// Building blocks for the game's sound effects: tones, noise, envelopes and a simple filter.
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen
{

namespace
{
constexpr double TWO_PI = 6.283185307179586;
}

Synth::Synth(int init_sample_rate, std::uint32_t seed)
    : sample_rate(init_sample_rate)
    , state(seed != 0 ? seed : 1) // xorshift never leaves 0
{
}

// Rounds instead of truncating: 0.012 s at 22050 samples per second is 264.6, which becomes 265
// samples.
std::size_t Synth::count(float seconds) const
{
    return static_cast<std::size_t>(std::lround(seconds * static_cast<float>(sample_rate)));
}

// The frequency starts at f0 and stops just short of f1, because t stays below 1. Going from 180
// to 60 Hz, it is 120 Hz halfway through.
Samples Synth::sweep(float seconds, float f0, float f1) const
{
    Samples out(count(seconds));
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); i++)
    {
        const double t = static_cast<double>(i) / static_cast<double>(out.size());
        // Accumulating the phase keeps the glide free of clicks.
        phase += TWO_PI * (f0 + (f1 - f0) * t) / sample_rate;
        out[i] = static_cast<float>(std::sin(phase));
    }
    return out;
}

Samples Synth::buzz(float seconds, float f) const
{
    Samples out(count(seconds));
    for (std::size_t i = 0; i < out.size(); i++)
    {
        const double phase = TWO_PI * f * static_cast<double>(i) / sample_rate;
        out[i] = static_cast<float>(0.75 * std::sin(phase) + 0.25 * std::sin(3.0 * phase));
    }
    return out;
}

// Each call carries on from the state the last one left, so the samples depend on the seed and on
// how much noise was drawn before.
Samples Synth::noise(float seconds)
{
    Samples out(count(seconds));
    for (float& sample : out)
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Dividing by 2^31 maps the 32-bit state to 0..2, and subtracting 1 centres it on zero: a
        // state of 2^31 gives 0.
        sample = static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
    return out;
}

void Synth::envelope(Samples& samples, int sample_rate, float attack, float decay)
{
    const auto attack_samples = static_cast<std::size_t>(attack * static_cast<float>(sample_rate));
    for (std::size_t i = 0; i < samples.size(); i++)
    {
        const double t = static_cast<double>(i) / sample_rate;
        double gain = std::exp(-t / decay);
        // At 22050 samples per second an attack of 0.002 s covers 44 samples, and sample 22 gets
        // half the gain. With an attack of 0 the branch is never entered, so nothing is divided by
        // zero.
        if (i < attack_samples)
        {
            gain *= static_cast<double>(i) / static_cast<double>(attack_samples);
        }
        samples[i] = static_cast<float>(samples[i] * gain);
    }
}

void Synth::swell(Samples& samples)
{
    for (std::size_t i = 0; i < samples.size(); i++)
    {
        // The angle covers half a turn over the buffer: four samples get gains of 0, 0.5, 1 and
        // 0.5.
        const double s =
            std::sin(TWO_PI * 0.5 * static_cast<double>(i) / static_cast<double>(samples.size()));
        samples[i] = static_cast<float>(samples[i] * s * s);
    }
}

void Synth::lowPass(Samples& samples, int sample_rate, float c0, float c1)
{
    double y = 0.0;
    for (std::size_t i = 0; i < samples.size(); i++)
    {
        const double t = static_cast<double>(i) / static_cast<double>(samples.size());
        const double cutoff = c0 + (c1 - c0) * t;
        // The share of the gap to the input that y closes in one sample. At 22050 samples per
        // second it is about 0.08 for 300 Hz and 0.51 for 2500 Hz, so a higher cutoff follows the
        // input faster.
        const double alpha = 1.0 - std::exp(-TWO_PI * cutoff / sample_rate);
        y += alpha * (samples[i] - y);
        samples[i] = static_cast<float>(y);
    }
}

void Synth::mix(Samples& a, const Samples& b, float gain)
{
    if (b.size() > a.size())
    {
        a.resize(b.size(), 0.0f);
    }
    for (std::size_t i = 0; i < b.size(); i++)
    {
        a[i] += gain * b[i];
    }
}

Samples Synth::join(const Samples& a, const Samples& b)
{
    Samples out(a);
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

void Synth::normalize(Samples& samples, float peak)
{
    float loudest = 0.0f;
    for (float sample : samples)
    {
        loudest = std::max(loudest, std::fabs(sample));
    }
    // A silent or empty buffer is left alone, since scaling it would divide by zero. Otherwise
    // quiet sounds are raised too: a loudest sample of 0.6 and a peak of 0.9 multiply everything
    // by 1.5.
    if (loudest > 0.0f)
    {
        for (float& sample : samples)
        {
            sample *= peak / loudest;
        }
    }
}

} // namespace soundgen
