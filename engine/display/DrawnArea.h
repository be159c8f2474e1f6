/// Which parts of a window hold something drawn since it was last cleared, in squares of a few
/// pixels: a cell's background, which is the clear colour, need only be drawn over the part of
/// it where something is.
#ifndef VL_DRAWN_AREA_H
#define VL_DRAWN_AREA_H

#include <vector>

namespace vl
{

class DrawnArea
{
public:
    /// A rectangle of pixels.
    struct Rectangle
    {
        float left = 0;
        float top = 0;
        float right = 0;
        float bottom = 0;
    };

    /// A window of this many pixels, with nothing drawn.
    void reset(int new_width, int new_height);

    /// Something was drawn in the rectangle (beyond the window counts as nothing).
    void add(const Rectangle& drawn);

    /// Something was drawn anywhere.
    void addEverywhere();

    /// Narrows the rectangle to its part that may hold something drawn, with a pixel around it
    /// (edges are rounded to pixels when drawn); an edge that comes within a pixel of the
    /// rectangle's own stays exactly where it was. False, leaving it as it is, when no part
    /// does. An unordered rectangle (not a number) may hold anything.
    bool narrowToHeld(Rectangle& rectangle) const;

private:
    /// A block of squares, first to last inclusive; none when empty.
    struct Squares
    {
        bool empty = true;
        int first_column = 0;
        int first_row = 0;
        int last_column = 0;
        int last_row = 0;
    };

    /// The squares under the rectangle grown by a pixel, clamped to the window.
    Squares squaresOf(const Rectangle& rectangle) const;

    int columns = 0;
    int rows = 0;
    bool everywhere = false;
    // By square, row after row: whether something touching it was drawn, and the smallest
    // rectangle around all that was.
    std::vector<bool> held;
    std::vector<Rectangle> bounds;
};

} // namespace vl

#endif
