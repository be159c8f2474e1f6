// vl-sprite FILE...: checks sprite files for game makers. Loads each file with the engine's
// readers, which write every message (all levels) to standard error, and prints a good file's
// header values and frames. Exit status 0 when every file loads, 1 otherwise.
#include "LogManager.h"
#include "SpriteReaders.h"

#include <cstdio>
#include <memory>
#include <string>

namespace
{

void printSprite(const vl::Sprite& sprite)
{
    const char transparency = sprite.getTransparency();
    std::printf("frames %d, width %d, height %d, slowdown %d, color %s, transparency %s\n",
                sprite.getFrameCount(), sprite.getWidth(), sprite.getHeight(), sprite.getSlowdown(),
                vl::colorToString(sprite.getColor()).c_str(),
                transparency == 0 ? "none" : ("'" + std::string(1, transparency) + "'").c_str());
    const std::size_t width = static_cast<std::size_t>(sprite.getWidth());
    for (int i = 0; i < sprite.getFrameCount(); i++)
    {
        std::printf("frame %d:\n", i + 1);
        const std::string frame_str = sprite.getFrame(i).getString();
        // Bars around each row show where blanks begin and end.
        for (std::size_t start = 0; start < frame_str.size(); start += width)
        {
            std::printf("  |%s|\n", frame_str.substr(start, width).c_str());
        }
    }
}

// 0 when the file loads.
int checkFile(const char* filename)
{
    std::printf("== %s\n", filename);
    std::fflush(stdout); // keep the report in step with the readers' messages on stderr
    const std::unique_ptr<vl::Sprite> p_sprite(vl::readSpriteFile(filename, filename));
    if (!p_sprite)
    {
        std::printf("NOT loaded\n");
        return -1;
    }
    printSprite(*p_sprite);
    std::printf("loaded\n");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: vl-sprite FILE...\n");
        return 1;
    }
    // The log is not started, so its messages go to standard error.
    vl::LogManager::getInstance().setLogLevel(30);
    int failed = 0;
    for (int i = 1; i < argc; i++)
    {
        failed += checkFile(argv[i]) != 0;
    }
    std::fflush(stdout);
    return failed == 0 ? 0 : 1;
}
