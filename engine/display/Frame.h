/// One picture made of characters: width by height cells, row 0 first.
#ifndef VL_FRAME_H
#define VL_FRAME_H

#include "Color.h"
#include "Vector.h"

#include <string>

namespace vl
{

class Frame
{
public:
    /// The empty frame: "no frame" to every user.
    Frame();

    /// A frame of width by height cells from their characters, row by row (not checked).
    Frame(int new_width, int new_height, std::string new_frame_str);

    /// The frame's size in cells and its characters, row by row.
    int getWidth() const;
    int getHeight() const;
    std::string getString() const;

    /// Draws the frame centred on position, skipping the transparent character (0: none).
    /// 0 when done, -1 at the first character the display could not draw.
    int draw(Vector position, Color color, char transparency) const;

private:
    int width;
    int height;
    std::string frame_str; // width * height characters
};

} // namespace vl

#endif
