/// Owns the game window and draws the world as a grid of character cells.
#ifndef VL_DISPLAY_MANAGER_H
#define VL_DISPLAY_MANAGER_H

#include "Manager.h"

namespace vl
{

class DisplayManager : public Manager
{
public:
    static DisplayManager& getInstance();

    int startUp() override;
    void shutDown() override;

    /// Shows what was drawn this frame and clears for the next; -1 without a window.
    int swapBuffers();

    int getHorizontal() const;
    int getVertical() const;

private:
    DisplayManager();
    DisplayManager(const DisplayManager&) = delete;
    void operator=(const DisplayManager&) = delete;

    int window_horizontal_chars;
    int window_vertical_chars;
};

} // namespace vl

#endif
