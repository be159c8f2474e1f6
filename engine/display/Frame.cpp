/// Drawing a character picture centred on a position.
#include "Frame.h"

#include "DisplayManager.h"

#include <utility>

namespace vl
{

// The empty string is what makes draw treat this as nothing to do.
Frame::Frame()
    : width(0)
    , height(0)
{
}

Frame::Frame(int new_width, int new_height, std::string new_frame_str)
    : width(new_width)
    , height(new_height)
    , frame_str(std::move(new_frame_str))
{
}

int Frame::getWidth() const
{
    return width;
}

int Frame::getHeight() const
{
    return height;
}

std::string Frame::getString() const
{
    return frame_str;
}

int Frame::draw(Vector position, Color color, char transparency) const
{
    // Decided before the display is asked, so an empty frame succeeds even when nothing can be
    // drawn.
    if (frame_str.empty())
    {
        return 0;
    }
    // Half the distance between the first and last cell centres: width 3 gives 1, so columns fall
    // at x - 1, x and x + 1; width 4 gives 1.5.
    const float x_offset = (width - 1) * 0.5f;
    const float y_offset = (height - 1) * 0.5f;
    const DisplayManager& display = DisplayManager::getInstance();
    for (int i = 0; i < height; i++)
    {
        for (int j = 0; j < width; j++)
        {
            // A string shorter than width * height (a reader's mistake) ends the picture early.
            const std::string::size_type index = static_cast<std::string::size_type>(i) * width + j;
            if (index >= frame_str.size())
            {
                return 0;
            }
            const char c = frame_str[index];
            // With 0 the test is off, so even a zero character in the string is passed on to the
            // display.
            if (transparency != 0 && c == transparency)
            {
                continue;
            }
            const Vector cell(position.getX() + j - x_offset, position.getY() + i - y_offset);
            if (display.drawChar(cell, c, color) != 0)
            {
                // Cells drawn before the failure stay drawn.
                return -1;
            }
        }
    }
    return 0;
}

} // namespace vl
