// Time and memory of reading large robust sprite files from memory: the cost per line should
// stay flat as files grow (rows are taken from the front of the body one by one).
#include "SpriteReaders.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <sys/resource.h>

namespace
{

// A robust file of the given number of one-row frames of width 8.
std::string robustFile(int frames)
{
    std::string text = "<HEADER>\nframes " + std::to_string(frames) +
                       "\nwidth 8\nheight 1\ncolor red\ntransparency #\nslowdown 1\n</HEADER>\n"
                       "<BODY>\n";
    text.reserve(text.size() + static_cast<std::size_t>(frames) * 13 + 40);
    for (int i = 0; i < frames; i++)
    {
        text += "abcd#fgh\nend\n";
    }
    return text + "</BODY>\n<FOOTER>\nversion 1\n</FOOTER>\n";
}

long peakRssKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main()
{
    std::printf("%10s %10s %12s %14s %14s\n", "frames", "file MB", "time ms", "ns per line",
                "peak RSS MB");
    for (int frames : {1000, 10000, 100000, 1000000})
    {
        const std::string text = robustFile(frames);
        std::istringstream file(text);
        const auto start = std::chrono::steady_clock::now();
        const std::unique_ptr<vl::Sprite> p_sprite(vl::readSpriteFile(file, "bench"));
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        if (!p_sprite || p_sprite->getFrameCount() != frames)
        {
            std::printf("failed to read %d frames\n", frames);
            return 1;
        }
        std::printf("%10d %10.1f %12.1f %14.1f %14.1f\n", frames, text.size() / 1e6, ms,
                    ms * 1e6 / (2.0 * frames), peakRssKb() / 1024.0);
    }

    // A header that claims two billion frames over a body of one: nothing is reserved for
    // the frames that never come.
    const std::string claim = "<HEADER>\nframes 2147483647\nwidth 1\nheight 1\n</HEADER>\n"
                              "<BODY>\na\nend\n</BODY>\n<FOOTER>\nversion 1\n</FOOTER>\n";
    std::istringstream file(claim);
    std::fflush(stdout); // the readers' refusal goes to standard error
    const long before = peakRssKb();
    delete vl::readSpriteFile(file, "claim");
    std::printf("frames 2147483647 with one frame of body: peak RSS grew by %ld kB\n",
                peakRssKb() - before);
    return 0;
}
