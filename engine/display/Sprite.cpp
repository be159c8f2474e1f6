/// Sprite storage and drawing.
#include "Sprite.h"

#include "LogManager.h"

#include <utility>

namespace vl
{

// Holds frames in the order they were added, up to a limit fixed at construction, and draws one by
// number in the sprite's colour. Size, slowdown, transparency and label are stored as given, with
// no check against the frames. A negative limit is logged and becomes 0, so addFrame then refuses
// every frame.
Sprite::Sprite(int max_frames)
    : width(0)
    , height(0)
    , max_frame_count(max_frames)
    , color(COLOR_DEFAULT)
    , slowdown(1)
    , transparency(0)
    , label("[Undefined]")
{
    if (max_frames < 0)
    {
        LogManager::getInstance().writeLog("Sprite::Sprite(): Error! Unable to allocate %d frames.",
                                           max_frames);
        max_frame_count = 0;
    }
}

int Sprite::addFrame(Frame new_frame)
{
    // With a limit of 2, the third call returns -1 and the two frames held stay as they are.
    if (getFrameCount() >= max_frame_count)
    {
        return -1;
    }
    frames.push_back(std::move(new_frame));
    return 0;
}

Frame Sprite::getFrame(int frame_number) const
{
    if (frame_number < 0 || frame_number >= getFrameCount())
    {
        return Frame();
    }
    return frames[frame_number];
}

int Sprite::getFrameCount() const
{
    return static_cast<int>(frames.size());
}

int Sprite::getWidth() const
{
    return width;
}

void Sprite::setWidth(int new_width)
{
    width = new_width;
}

int Sprite::getHeight() const
{
    return height;
}

void Sprite::setHeight(int new_height)
{
    height = new_height;
}

Color Sprite::getColor() const
{
    return color;
}

void Sprite::setColor(Color new_color)
{
    color = new_color;
}

int Sprite::getSlowdown() const
{
    return slowdown;
}

void Sprite::setSlowdown(int new_slowdown)
{
    slowdown = new_slowdown;
}

char Sprite::getTransparency() const
{
    return transparency;
}

void Sprite::setTransparency(char new_transparency)
{
    transparency = new_transparency;
}

std::string Sprite::getLabel() const
{
    return label;
}

void Sprite::setLabel(std::string new_label)
{
    label = std::move(new_label);
}

int Sprite::draw(int frame_number, Vector position, char transparent_char) const
{
    // A number out of range draws the empty frame that getFrame returns. The transparent character
    // is the caller's argument; the sprite's own transparency is not read here.
    return getFrame(frame_number).draw(position, color, transparent_char);
}

} // namespace vl
