// Sprite files of any content: loading must end in a sprite or a refusal, never in a crash,
// a hang, undefined behaviour or memory out of proportion to the file.
#include "LogManager.h"
#include "SpriteReaders.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Every message is formatted (all levels) and thrown away.
    setenv("VELLUMAR_LOG", "/dev/null", 1);
    vl::LogManager::getInstance().startUp();
    vl::LogManager::getInstance().setLogLevel(30);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);

    std::istringstream file(text);
    delete vl::readSpriteFile(file, "fuzz");

    // Each reader also meets files the choice of format would never hand it.
    std::istringstream simple(text);
    delete vl::loadSimpleSprite(simple);

    std::istringstream robust(text);
    delete vl::loadRobustSprite(robust);
    return 0;
}
