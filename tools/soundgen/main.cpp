/// vl-soundgen: writes the game's five sound effects (gun, time, whack, switch, woosh) as WAV
/// files into the folder given on the command line. Every run writes the same bytes.
#include "Synth.h"
#include "WavFile.h"

#include <cstdio>
#include <string>

using soundgen::Samples;
using soundgen::Synth;

namespace
{

constexpr int SAMPLE_RATE = 22050;

// A sharp crack of noise over a short falling thump.
Samples gun(Synth& synth)
{
    Samples crack = synth.noise(0.16f);
    Synth::envelope(crack, SAMPLE_RATE, 0.002f, 0.025f);
    Samples thump = synth.sweep(0.16f, 180.0f, 60.0f);
    Synth::envelope(thump, SAMPLE_RATE, 0.002f, 0.05f);
    Synth::mix(crack, thump, 0.8f);
    return crack;
}

// A long wobbling fall in pitch: the world winding down.
Samples time(Synth& synth)
{
    Samples fall = synth.sweep(0.55f, 1100.0f, 140.0f);
    Samples wobble = synth.sweep(0.55f, 13.0f, 5.0f);
    for (std::size_t i = 0; i < fall.size(); i++)
    {
        fall[i] *= 0.65f + 0.35f * wobble[i];
    }
    Synth::mix(fall, synth.sweep(0.55f, 550.0f, 70.0f), 0.4f);
    Synth::envelope(fall, SAMPLE_RATE, 0.02f, 0.3f);
    return fall;
}

// A dull knock: a low falling tone with a click of noise at its start.
Samples whack(Synth& synth)
{
    Samples knock = synth.sweep(0.2f, 120.0f, 70.0f);
    Synth::envelope(knock, SAMPLE_RATE, 0.001f, 0.045f);
    Samples click = synth.noise(0.012f);
    Synth::envelope(click, SAMPLE_RATE, 0.0f, 0.004f);
    Synth::mix(knock, click, 0.6f);
    return knock;
}

// Two short rising blips.
Samples switchSound(Synth& synth)
{
    Samples low = synth.buzz(0.05f, 660.0f);
    Synth::envelope(low, SAMPLE_RATE, 0.002f, 0.02f);
    Samples high = synth.buzz(0.07f, 990.0f);
    Synth::envelope(high, SAMPLE_RATE, 0.002f, 0.025f);
    return Synth::join(low, high);
}

// Air rushing past: noise through a filter that opens and closes, swelling and fading.
Samples woosh(Synth& synth)
{
    Samples air = synth.noise(0.5f);
    Synth::lowPass(air, SAMPLE_RATE, 300.0f, 2500.0f);
    Synth::swell(air);
    return air;
}

struct Recipe
{
    const char* file;
    Samples (*make)(Synth&);
};

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: vl-soundgen <output folder>\n");
        return 1;
    }
    const Recipe recipes[] = {{"gun.wav", gun},
                              {"time.wav", time},
                              {"whack.wav", whack},
                              {"switch.wav", switchSound},
                              {"woosh.wav", woosh}};
    int seed = 1;
    for (const Recipe& recipe : recipes)
    {
        Synth synth(SAMPLE_RATE, static_cast<std::uint32_t>(seed++));
        Samples samples = recipe.make(synth);
        Synth::normalize(samples, 0.9f);
        const std::string path = std::string(argv[1]) + "/" + recipe.file;
        if (soundgen::writeWav(path, samples, SAMPLE_RATE) != 0)
        {
            std::fprintf(stderr, "vl-soundgen: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s: %.3f s\n", path.c_str(),
                    static_cast<double>(samples.size()) / SAMPLE_RATE);
    }
    return 0;
}
