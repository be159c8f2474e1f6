/// A numbered sequence of equally sized frames with one colour, slowdown and transparency.
#ifndef VL_SPRITE_H
#define VL_SPRITE_H

#include "Color.h"
#include "Frame.h"
#include "Vector.h"

#include <string>
#include <vector>

namespace vl
{

class Sprite
{
public:
    /// A sprite that accepts up to max_frames frames (none for a negative count).
    explicit Sprite(int max_frames);

    /// 0, or -1 (frame dropped) when the sprite already holds max_frames frames.
    int addFrame(Frame new_frame);

    /// A copy of the frame, or the empty frame for a number outside 0 .. frame count - 1.
    Frame getFrame(int frame_number) const;

    /// The number of frames held.
    int getFrameCount() const;

    /// The frames' size in cells.
    int getWidth() const;
    void setWidth(int new_width);
    int getHeight() const;
    void setHeight(int new_height);

    /// The colour the frames are drawn in.
    Color getColor() const;
    void setColor(Color new_color);

    /// Game frames each frame is shown.
    int getSlowdown() const;
    void setSlowdown(int new_slowdown);

    /// The character not drawn; 0 for none.
    char getTransparency() const;
    void setTransparency(char new_transparency);

    /// The name the resource manager finds the sprite by.
    std::string getLabel() const;
    void setLabel(std::string new_label);

    /// Draws one frame in the sprite's colour (nothing for a bad number); as Frame::draw.
    int draw(int frame_number, Vector position, char transparent_char) const;

private:
    int width;
    int height;
    int max_frame_count;
    Color color;
    int slowdown;      // game frames each frame is shown
    char transparency; // character not drawn; 0 for none
    // Grows as frames are added, so a file that announces a huge frame count costs nothing
    // until its frames are actually read.
    std::vector<Frame> frames;
    std::string label;
};

} // namespace vl

#endif
