/// The in-memory cell picture of screen-capture mode.
#include "CellGrid.h"

namespace vl
{

CellGrid::CellGrid()
    : width(0)
    , height(0)
{
}

void CellGrid::resize(int new_width, int new_height)
{
    width = new_width > 0 ? new_width : 0;
    height = new_height > 0 ? new_height : 0;
    rows.assign(height, std::string(width, ' '));
    colors.assign(static_cast<std::size_t>(width) * height, sf::Color::Black);
}

void CellGrid::clear(sf::Color background)
{
    for (std::string& row : rows)
    {
        row.assign(width, ' ');
    }
    colors.assign(colors.size(), background);
}

void CellGrid::setCell(int x, int y, char ch, sf::Color color)
{
    if (!contains(x, y))
    {
        return;
    }
    rows[y][x] = ch;
    colors[static_cast<std::size_t>(y) * width + x] = color;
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

sf::Color CellGrid::getColor(int x, int y) const
{
    return contains(x, y) ? colors[static_cast<std::size_t>(y) * width + x]
                          : sf::Color::Transparent;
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
