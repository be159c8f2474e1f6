// Configuration files of any content, read by a headless engine that then starts, draws a
// frame and stops: never a crash, a hang, undefined behaviour, memory out of proportion to the
// file, a manager left running or a descriptor left open; frame_time and the display's size
// always within their bounds.
#include "Config.h"
#include "DisplayManager.h"
#include "FuzzRequire.h"
#include "GameManager.h"
#include "InputManager.h"
#include "LogManager.h"
#include "NetworkManager.h"
#include "PathManager.h"
#include "ResourceManager.h"
#include "WorldManager.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <string>

namespace
{

// The file's first line: the first pair of a key wins, so the input cannot open a window or
// record input into a file of its choosing.
const char* const FORCED = "headless:true,input_record:,\n";

std::string config_folder;
std::string config_file;

void removeConfigFile()
{
    std::remove(config_file.c_str());
    std::remove(config_folder.c_str());
}

int openDescriptors()
{
    DIR* p_dir = opendir("/proc/self/fd");
    if (p_dir == nullptr)
    {
        return -1;
    }
    int count = 0;
    while (readdir(p_dir) != nullptr)
    {
        count++;
    }
    closedir(p_dir);
    return count;
}

bool anyManagerStarted()
{
    return vl::GameManager::getInstance().isStarted() ||
           vl::DisplayManager::getInstance().isStarted() ||
           vl::InputManager::getInstance().isStarted() ||
           vl::NetworkManager::getInstance().isStarted() ||
           vl::ResourceManager::getInstance().isStarted() ||
           vl::WorldManager::getInstance().isStarted() ||
           vl::PathManager::getInstance().isStarted();
}

void drawOneFrame()
{
    const int frame_time = vl::Config::getInstance().getFrameTime();
    require(frame_time >= 0 && frame_time <= 1000000, "frame_time out of bounds");
    vl::DisplayManager& display = vl::DisplayManager::getInstance();
    require(display.getHorizontal() >= 1 && display.getHorizontal() <= 1024 &&
                display.getVertical() >= 1 && display.getVertical() <= 1024,
            "display size out of bounds");
    vl::InputManager::getInstance().getInput();
    vl::WorldManager::getInstance().update();
    vl::WorldManager::getInstance().draw();
    display.swapBuffers();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The file is rewritten for every input: in memory (tmpfs) where there is one, since
    // truncating a file on disk costs a wait for the device each time.
    char folder[] = "/dev/shm/vl-config-fuzz-XXXXXX";
    char disk_folder[] = "/tmp/vl-config-fuzz-XXXXXX";
    const char* p_folder = mkdtemp(folder);
    if (p_folder == nullptr)
    {
        p_folder = mkdtemp(disk_folder);
    }
    require(p_folder != nullptr, "temporary folder");
    config_folder = p_folder;
    config_file = config_folder + "/vl-config.txt";
    std::atexit(removeConfigFile);
    setenv("VELLUMAR_CONFIG", config_file.c_str(), 1);
    // Messages are formatted and thrown away. Those written before the log starts go to standard
    // error, unbuffered: buffered, they cost no system calls each.
    setenv("VELLUMAR_LOG", "/dev/null", 1);
    std::setvbuf(stderr, nullptr, _IOFBF, 1 << 16);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    {
        std::ofstream file(config_file, std::ios::binary | std::ios::trunc);
        file << FORCED;
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // The engine's defaults before every input, so that no input depends on those before it
    // (a crash must come back when its input is run alone).
    vl::Config::getInstance().reset();
    // As in the serialization target, one input in sixteen has every level formatted.
    vl::LogManager::getInstance().setLogLevel(size % 16 == 0 ? 30 : 0);
    const int descriptors = openDescriptors();

    vl::GameManager& game = vl::GameManager::getInstance();
    const int result = game.startUp();
    require(result == 0 || result == -1, "start-up result");
    if (result == 0)
    {
        drawOneFrame();
    }
    game.shutDown(); // also after a failed start
    require(!anyManagerStarted(), "a manager still running");
    require(openDescriptors() == descriptors, "a descriptor left open");
    return 0;
}
