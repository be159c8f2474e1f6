/// The in-memory cell picture of screen-capture mode.
#include "CellGrid.h"

#include <cmath>

namespace vl
{

namespace
{

// Cell rounding slack, so that a position a float error short of a cell edge lands in the
// cell it is drawn in.
const float CELL_EPSILON = 0.01f;

} // namespace

CellGrid::CellGrid()
    : width(0)
    , height(0)
{
}

// A negative size becomes 0, since a negative int turned into a string or vector length would be
// enormous.
void CellGrid::resize(int new_width, int new_height)
{
    width = new_width > 0 ? new_width : 0;
    height = new_height > 0 ? new_height : 0;
    rows.assign(height, std::string(width, ' '));
    // The cast comes before the multiplication, so the cell count is worked out in size_t and not
    // in int.
    colors.assign(static_cast<std::size_t>(width) * height, Rgba{0, 0, 0, 255});
    filled.assign(colors.size(), 0);
}

void CellGrid::clear(Rgba background)
{
    for (std::string& row : rows)
    {
        row.assign(width, ' ');
    }
    // Only the contents change here: all three stores keep the sizes that resize() gave them,
    // which contains() relies on.
    colors.assign(colors.size(), background);
    filled.assign(filled.size(), 0);
}

void CellGrid::setCell(int x, int y, char ch, Rgba color)
{
    if (!contains(x, y))
    {
        return;
    }
    rows[y][x] = ch;
    // Cells lie row by row: with a width of 80, cell (3, 2) is at 2 * 80 + 3 = 163.
    colors[static_cast<std::size_t>(y) * width + x] = color;
    filled[static_cast<std::size_t>(y) * width + x] = 0;
}

void CellGrid::fillCell(int x, int y, Rgba color)
{
    if (!contains(x, y))
    {
        return;
    }
    rows[y][x] = ' ';
    colors[static_cast<std::size_t>(y) * width + x] = color;
    filled[static_cast<std::size_t>(y) * width + x] = 1;
}

void CellGrid::setCellAt(Vector position, char ch, Rgba color)
{
    // Rounds down instead of casting directly, because a cast would pull -0.5 into column 0, while
    // floor gives -1, which setCell() ignores. With the slack, 2.995 becomes 3.005 and lands in
    // cell 3.
    setCell(static_cast<int>(std::floor(position.getX() + CELL_EPSILON)),
            static_cast<int>(std::floor(position.getY() + CELL_EPSILON)), ch, color);
}

int CellGrid::getWidth() const
{
    return width;
}

int CellGrid::getHeight() const
{
    return height;
}

char CellGrid::getChar(int x, int y) const
{
    return contains(x, y) ? rows[y][x] : '\0';
}

Rgba CellGrid::getColor(int x, int y) const
{
    return contains(x, y) ? colors[static_cast<std::size_t>(y) * width + x] : Rgba{0, 0, 0, 0};
}

bool CellGrid::isFilled(int x, int y) const
{
    return contains(x, y) && filled[static_cast<std::size_t>(y) * width + x] != 0;
}

std::vector<std::string> CellGrid::getLines() const
{
    return rows;
}

bool CellGrid::contains(int x, int y) const
{
    return x >= 0 && x < width && y >= 0 && y < height;
}

} // namespace vl
