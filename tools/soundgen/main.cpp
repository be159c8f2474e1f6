/// vl-soundgen: writes sound effects as WAV files into the folder given on the command line:
/// the named ones, or the game's five (gun, time, whack, switch, woosh) when none is named.
/// Every run writes the same bytes.
#include "Synth.h"
#include "WavFile.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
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

// A quick rise of two bright tones: something picked up (examples/coins).
Samples coin(Synth& synth)
{
    Samples low = synth.buzz(0.06f, 988.0f);
    Synth::envelope(low, SAMPLE_RATE, 0.002f, 0.03f);
    Samples high = synth.buzz(0.3f, 1319.0f);
    Synth::envelope(high, SAMPLE_RATE, 0.002f, 0.09f);
    return Synth::join(low, high);
}

struct Recipe
{
    const char* name; // the file is name.wav
    Samples (*make)(Synth&);
    bool for_game; // written when no sound is named
};

// Each recipe's noise seed is its place here, so a sound's bytes never depend on what else is
// written in the same run: add new recipes at the end.
const Recipe RECIPES[] = {{"gun", gun, true},     {"time", time, true},
                          {"whack", whack, true}, {"switch", switchSound, true},
                          {"woosh", woosh, true}, {"coin", coin, false}};

bool isNamed(const char* name, int argc, char* argv[])
{
    for (int i = 2; i < argc; i++)
    {
        if (std::string(argv[i]) == name)
        {
            return true;
        }
    }
    return false;
}

int usage()
{
    std::fprintf(stderr, "usage: vl-soundgen <output folder> [sound...]\n"
                         "sounds: gun time whack switch woosh (the game's, written when none is "
                         "named), coin\n");
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2)
    {
        return usage();
    }
    for (int i = 2; i < argc; i++)
    {
        const auto known = [&](const Recipe& r) { return std::string(argv[i]) == r.name; };
        if (std::none_of(std::begin(RECIPES), std::end(RECIPES), known))
        {
            return usage();
        }
    }
    int seed = 0;
    for (const Recipe& recipe : RECIPES)
    {
        seed++;
        if (argc > 2 ? !isNamed(recipe.name, argc, argv) : !recipe.for_game)
        {
            continue;
        }
        Synth synth(SAMPLE_RATE, static_cast<std::uint32_t>(seed));
        Samples samples = recipe.make(synth);
        Synth::normalize(samples, 0.9f);
        const std::string path = std::string(argv[1]) + "/" + recipe.name + ".wav";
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
