/// An in-memory picture of the window's character cells: one character and colour per cell.
/// The display keeps two of them in screen-capture mode so that tests and tools can read
/// what the player would see without a window.
#ifndef VL_CELL_GRID_H
#define VL_CELL_GRID_H

#include "Color.h"
#include "Vector.h"

#include <string>
#include <vector>

namespace vl
{

class CellGrid
{
public:
    /// An empty grid of 0 by 0 cells.
    CellGrid();

    /// Resizes to width by height cells, all cleared.
    void resize(int new_width, int new_height);

    /// Every cell becomes a blank in the given colour.
    void clear(Rgba background);

    /// Records a character; cells outside the grid are ignored.
    void setCell(int x, int y, char ch, Rgba color);

    /// Records a cell covered by a shape: a solid block of the colour, without a character,
    /// until a character is drawn over it. Cells outside the grid are ignored.
    void fillCell(int x, int y, Rgba color);

    /// Records a character drawn at a position in cells, in the cell its glyph starts in (a
    /// position a float error short of a cell edge counts as past it).
    void setCellAt(Vector position, char ch, Rgba color);

    /// The grid's size in cells.
    int getWidth() const;
    int getHeight() const;

    /// The character of a cell, or 0 outside the grid.
    char getChar(int x, int y) const;

    /// The colour of a cell's character (the background colour for a cleared cell), or
    /// transparent black outside the grid.
    Rgba getColor(int x, int y) const;

    /// Whether a shape covers the cell (fillCell); false outside the grid.
    bool isFilled(int x, int y) const;

    /// One string per row, top row first, each exactly width characters long (a blank for a
    /// filled cell).
    std::vector<std::string> getLines() const;

private:
    bool contains(int x, int y) const;

    int width;
    int height;
    std::vector<std::string> rows;
    std::vector<Rgba> colors;          // row by row
    std::vector<unsigned char> filled; // row by row: 1 where a shape covers the cell
};

} // namespace vl

#endif
