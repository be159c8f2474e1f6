// The game as tools/run.sh starts it, plus one object that writes the picture the display has
// just shown to the file named by `frame_file:`, so that a test can compare the terminal's
// text with the screen capture of the same frame.
#include "Config.h"
#include "DisplayManager.h"
#include "GameManager.h"
#include "GameResources.h"
#include "GameStart.h"
#include "LogManager.h"
#include "Object.h"

#include <cstdio>
#include <string>

namespace
{

class FrameWriter : public vl::Object
{
public:
    explicit FrameWriter(std::string new_path)
        : path(std::move(new_path))
    {
        setType("FrameWriter");
        setSolidness(vl::SPECTRAL);
    }

    // Drawing comes after the frame's swap, so the shown picture is what the terminal shows
    // until the next swap. Written aside and renamed, so a reader never sees half a frame.
    int draw() override
    {
        const std::string part = path + ".part";
        std::FILE* p_file = std::fopen(part.c_str(), "w");
        if (p_file == nullptr)
        {
            return -1;
        }
        std::fprintf(p_file, "frame %d\n", vl::GameManager::getInstance().getStepCount());
        for (const std::string& line : vl::DisplayManager::getInstance().getShownGrid().getLines())
        {
            std::fprintf(p_file, "%s\n", line.c_str());
        }
        std::fclose(p_file);
        return std::rename(part.c_str(), path.c_str());
    }

private:
    std::string path;
};

} // namespace

int main()
{
    vl::Config::getInstance().addKey("frame_file");
    vl::GameManager& game_manager = vl::GameManager::getInstance();
    if (game_manager.startUp() != 0)
    {
        game_manager.shutDown();
        return 1;
    }
    vl::LogManager::getInstance().setFlush(true);
    loadResources();
    new GameStart();
    new FrameWriter(vl::Config::getInstance().getValue("frame_file"));
    game_manager.run();
    game_manager.shutDown();
    return 0;
}
