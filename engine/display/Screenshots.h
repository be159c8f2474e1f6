/// Screenshots asked for while a frame is drawn, saved as PNG files from the renderer's picture
/// just before that frame is shown, so that they hold the whole frame the player sees.
#ifndef VL_SCREENSHOTS_H
#define VL_SCREENSHOTS_H

#include "Renderer.h"

#include <string>
#include <vector>

namespace vl
{

class Screenshots
{
public:
    /// Takes a file name (ending in ".png") for the next picture shown; 0, or -1 after a log
    /// line when the renderer gives no picture or the file cannot be written.
    int add(const std::string& file_name, Renderer& renderer);

    /// Saves the renderer's picture, as it is about to be shown, to every file asked for, and
    /// logs where each went.
    void save(Renderer& renderer);

    /// Forgets the files asked for when no frame will be shown any more, removing the empty
    /// files made for them.
    void drop();

private:
    struct File
    {
        std::string name;
        bool made; // made empty by add(): nothing of the player's is lost by removing it
    };

    std::vector<File> files;
};

} // namespace vl

#endif
