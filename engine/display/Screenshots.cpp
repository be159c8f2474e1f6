/// Window pictures saved as PNG files.
#include "Screenshots.h"

#include "LogManager.h"

#include <SFML/Graphics/Image.hpp>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace vl
{

namespace
{

bool endsInPng(const std::string& name)
{
    // The stem must hold at least one character: "a.png" passes, while ".png" alone has only four
    // characters, gets an empty tail and is refused.
    const std::string tail = name.size() > 4 ? name.substr(name.size() - 4) : "";
    // Setting bit 0x20 folds an ASCII capital to lower case ('P' 0x50 becomes 'p' 0x70), so ".PNG"
    // passes too.
    return tail.size() == 4 && tail[0] == '.' && (tail[1] | 0x20) == 'p' &&
           (tail[2] | 0x20) == 'n' && (tail[3] | 0x20) == 'g';
}

std::string absoluteName(const std::string& name)
{
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(name, error);
    // Used for the log line only, so a failed lookup falls back to the name as given.
    return error ? name : path.string();
}

} // namespace

int Screenshots::add(const std::string& file_name, Renderer& renderer)
{
    if (!endsInPng(file_name))
    {
        return logFailure(
            "DisplayManager::saveScreenshot(): Error! Screenshot file '%s' does not end "
            "in .png.",
            file_name.c_str());
    }
    // A renderer tells whether it has a picture only by giving one.
    PixelImage probe;
    // The probe's pixels are thrown away; save() captures again, since more may be drawn before
    // the frame is shown.
    if (renderer.capture(probe) != 0)
    {
        return logFailure("DisplayManager::saveScreenshot(): Error! No window picture to save to "
                          "'%s' (the display is headless or a text terminal).",
                          file_name.c_str());
    }
    std::error_code error;
    // Must be asked before the stream below opens, because opening creates a missing file and the
    // answer would then be yes every time.
    const bool existed = std::filesystem::exists(file_name, error);
    // Appending leaves an earlier file as it is until the new picture replaces it.
    std::ofstream test(file_name, std::ios::binary | std::ios::app);
    if (!test)
    {
        return logFailure("DisplayManager::saveScreenshot(): Error! Cannot write screenshot file "
                          "'%s': %s.",
                          file_name.c_str(), std::strerror(errno));
    }
    files.push_back(File{file_name, !existed});
    return 0;
}

void Screenshots::save(Renderer& renderer)
{
    // Leaves before capturing, so a frame nobody asked to save costs no read-back.
    if (files.empty())
    {
        return;
    }
    const LogManager& log = LogManager::getInstance();
    PixelImage picture;
    sf::Image image;
    // create() reads width * height * 4 bytes from the pointer, so a shorter buffer would be read
    // past its end: a 2 x 3 picture needs exactly 24. When a check fails the image stays 0 x 0,
    // which the loop below reports as a failure for each file.
    if (renderer.capture(picture) == 0 && picture.width > 0 && picture.height > 0 &&
        picture.pixels.size() == static_cast<std::size_t>(picture.width) * picture.height * 4)
    {
        image.create(static_cast<unsigned>(picture.width), static_cast<unsigned>(picture.height),
                     picture.pixels.data());
    }
    for (const File& file : files)
    {
        if (image.getSize().x == 0 || !image.saveToFile(file.name))
        {
            log.writeLog("DisplayManager::saveScreenshot(): Error! Could not save the screenshot "
                         "'%s'.",
                         file.name.c_str());
            continue;
        }
        log.writeLog("DisplayManager::saveScreenshot(): saved the window's picture (%u x %u "
                     "pixels) to '%s'.",
                     image.getSize().x, image.getSize().y, absoluteName(file.name).c_str());
    }
    // Failed names go too: a save is tried once, not again on the next frame.
    files.clear();
}

void Screenshots::drop()
{
    for (const File& file : files)
    {
        LogManager::getInstance().writeLog("DisplayManager::saveScreenshot(): Warning! The "
                                           "display stopped before the screenshot '%s' was "
                                           "taken.",
                                           file.name.c_str());
        std::error_code error;
        // A file that existed before add(), or that has gained content since, is kept. The
        // error_code overloads don't throw, and file_size() gives the largest value on failure,
        // not 0, so a file whose size can't be read also stays.
        if (file.made && std::filesystem::is_regular_file(file.name, error) &&
            std::filesystem::file_size(file.name, error) == 0)
        {
            std::filesystem::remove(file.name, error);
        }
    }
    files.clear();
}

} // namespace vl
