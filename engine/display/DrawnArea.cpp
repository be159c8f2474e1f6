/// Which squares of the window hold something drawn since the last clear, and what.
#include "DrawnArea.h"

#include <algorithm>
#include <cmath>

namespace vl
{

namespace
{

const int SQUARE_PIXELS = 8;

// A pixel's square; the caller has clamped the pixel to the window.
int squareOf(float pixel)
{
    // The clamp keeps the pixel from being negative, so the division rounds down: 17.6 becomes 17
    // and lands in square 2.
    return static_cast<int>(std::floor(pixel)) / SQUARE_PIXELS;
}

// Comparisons with not-a-number are false, so a rectangle with such an edge counts as unordered,
// just like one with swapped edges.
bool isOrdered(const DrawnArea::Rectangle& r)
{
    return r.left <= r.right && r.top <= r.bottom;
}

} // namespace

void DrawnArea::reset(int new_width, int new_height)
{
    // Rounded up so that a partly covered square at the far edge has an entry too: 100 pixels give
    // 107 / 8 = 13 columns. A size of zero or less gives none.
    columns = std::max(0, (new_width + SQUARE_PIXELS - 1) / SQUARE_PIXELS);
    rows = std::max(0, (new_height + SQUARE_PIXELS - 1) / SQUARE_PIXELS);
    everywhere = false;
    const std::size_t squares = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
    held.assign(squares, false);
    // Old rectangles may stay in here; an entry means something only where held is true, and add
    // overwrites it on the square's first hit.
    bounds.resize(squares);
}

void DrawnArea::add(const Rectangle& drawn)
{
    if (!isOrdered(drawn))
    {
        // No squares can be worked out for it, so until the next reset narrowToHeld leaves
        // rectangles whole.
        everywhere = true;
        return;
    }
    const Squares squares = squaresOf(drawn);
    // An empty block still has 0 as its first and last row, so the empty test is what keeps the
    // loop off square 0.
    for (int row = squares.first_row; !squares.empty && row <= squares.last_row; row++)
    {
        for (int column = squares.first_column; column <= squares.last_column; column++)
        {
            const std::size_t at =
                static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                static_cast<std::size_t>(column);
            Rectangle& around = bounds[at];
            if (!held[at])
            {
                held[at] = true;
                // Kept whole, not cut to the square, so a square's bounds can reach far beyond it.
                around = drawn;
                continue;
            }
            around.left = std::min(around.left, drawn.left);
            around.top = std::min(around.top, drawn.top);
            around.right = std::max(around.right, drawn.right);
            around.bottom = std::max(around.bottom, drawn.bottom);
        }
    }
}

void DrawnArea::addEverywhere()
{
    everywhere = true;
}

bool DrawnArea::narrowToHeld(Rectangle& rectangle) const
{
    if (everywhere || !isOrdered(rectangle))
    {
        return true;
    }
    const Squares squares = squaresOf(rectangle);
    bool any = false;
    Rectangle around;
    for (int row = squares.first_row; !squares.empty && row <= squares.last_row; row++)
    {
        for (int column = squares.first_column; column <= squares.last_column; column++)
        {
            const std::size_t at =
                static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                static_cast<std::size_t>(column);
            if (!held[at])
            {
                continue;
            }
            const Rectangle& drawn = bounds[at];
            // The first held square sets the edges; merging with the initial zeros would stretch
            // the result to the window's corner.
            around.left = any ? std::min(around.left, drawn.left) : drawn.left;
            around.top = any ? std::min(around.top, drawn.top) : drawn.top;
            around.right = any ? std::max(around.right, drawn.right) : drawn.right;
            around.bottom = any ? std::max(around.bottom, drawn.bottom) : drawn.bottom;
            any = true;
        }
    }
    // Sharing a square is not yet touching: something drawn from 6 to 7 shares square 0 with a
    // rectangle from 0 to 3, but 6 - 1 is past 3.
    if (!any || around.right + 1 < rectangle.left || around.left - 1 > rectangle.right ||
        around.bottom + 1 < rectangle.top || around.top - 1 > rectangle.bottom)
    {
        return false;
    }
    // An edge moves in only when it ends up more than a pixel inside the rectangle.
    if (around.left - 1 > rectangle.left + 1)
    {
        // With a left edge of 0, something drawn from 10 moves it to 9; drawn from 2 it would give
        // 1, so the edge stays.
        rectangle.left = around.left - 1;
    }
    if (around.top - 1 > rectangle.top + 1)
    {
        rectangle.top = around.top - 1;
    }
    if (around.right + 1 < rectangle.right - 1)
    {
        rectangle.right = around.right + 1;
    }
    if (around.bottom + 1 < rectangle.bottom - 1)
    {
        rectangle.bottom = around.bottom + 1;
    }
    return true;
}

DrawnArea::Squares DrawnArea::squaresOf(const Rectangle& r) const
{
    Squares squares;
    const float width = static_cast<float>(columns * SQUARE_PIXELS);
    const float height = static_cast<float>(rows * SQUARE_PIXELS);
    // Each edge below is clamped on one side only, so rectangles wholly outside must leave here or
    // they would give squares off the grid.
    if (columns == 0 || rows == 0 || r.right + 1 < 0 || r.bottom + 1 < 0 || r.left - 1 >= width ||
        r.top - 1 >= height)
    {
        return squares;
    }
    squares.empty = false;
    squares.first_column = squareOf(std::max(0.0f, r.left - 1));
    squares.first_row = squareOf(std::max(0.0f, r.top - 1));
    // The last pixel is width - 1: with 13 columns, 103 / 8 gives column 12, while 104 would give
    // 13.
    squares.last_column = squareOf(std::min(width - 1, r.right + 1));
    squares.last_row = squareOf(std::min(height - 1, r.bottom + 1));
    return squares;
}

} // namespace vl
