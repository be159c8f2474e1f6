// Shapes on a cell surface: which cells a polygon covers, in a grid of 10 x 10 pixel cells whose
// sample pixels (the middle of each cell's background rectangle) are at (10x + 4.5, 10y + 7.5).
#include "PolygonCells.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{

const vl::Rgba RED{255, 0, 0, 255};

// The grid as text: '#' where a shape covers the cell.
std::vector<std::string> coverage(const vl::CellGrid& grid)
{
    std::vector<std::string> lines;
    for (int y = 0; y < grid.getHeight(); y++)
    {
        std::string line;
        for (int x = 0; x < grid.getWidth(); x++)
        {
            line += grid.isFilled(x, y) ? '#' : grid.getChar(x, y);
        }
        lines.push_back(line);
    }
    return lines;
}

vl::CellGrid emptyGrid()
{
    vl::CellGrid grid;
    grid.resize(8, 4);
    grid.clear(vl::Rgba{0, 0, 0, 255});
    return grid;
}

TEST(PolygonCellsTest, ShapesCoverTheCellsWhoseSamplePixelTheyHold)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float side = 20 / std::sqrt(2.0f); // radius of a square of side 20 when turned by 45
    const std::vector<std::string> none(4, "........");
    const struct
    {
        const char* name;
        vl::Polygon polygon;
        std::vector<std::string> expected;
    } cases[] = {
        // Corners (10, 10) to (30, 30): samples 14.5 and 24.5 across, 17.5 and 27.5 down.
        {"square", {4, side, 20, 0, 45, RED}, {"........", ".##.....", ".##.....", "........"}},
        // Apex (20, 0), base from (2.7, 30) to (37.3, 30).
        {"triangle", {3, 20, 0, 0, 0, RED}, {"........", ".##.....", "####....", "........"}},
        // Turned half round its corner (40, 30): apex (20, 30), base from (2.7, 0) to (37.3, 0).
        {"turned triangle",
         {3, 20, 40, 30, 180, RED},
         {".##.....", ".##.....", "........", "........"}},
        // Centre (50, 20), radius 15, 14.3 to the middle of a side: samples 44.5 and 54.5 across
        // are 13.7 or less away down to 27.5; (34.5, 17.5) and (44.5, 37.5) are 15.7 and 18.3.
        {"ten corners", {10, 15, 35, 5, 0, RED}, {"....##..", "....##..", "....##..", "........"}},
        {"larger than the grid",
         {10, 1000, -900, -900, 0, RED},
         std::vector<std::string>(4, "########")},
        {"half opaque",
         {4, side, 20, 0, 45, vl::Rgba{255, 0, 0, 128}},
         {"........", ".##.....", ".##.....", "........"}},
        {"fainter than half", {4, side, 20, 0, 45, vl::Rgba{255, 0, 0, 127}}, none},
        {"two corners", {2, 100, 0, 0, 0, RED}, none},
        {"outside", {4, side, -50, -50, 45, RED}, none},
        {"not a number", {4, nan, 20, 0, 45, RED}, none},
        {"far away", {4, 1e30f, -1e30f, 1e30f, 0, RED}, none},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        vl::CellGrid grid = emptyGrid();
        for (int y = 0; y < 4; y++)
        {
            for (int x = 0; x < 8; x++)
            {
                grid.setCell(x, y, '.', vl::Rgba{0, 255, 0, 255});
            }
        }
        vl::fillPolygonCells(grid, c.polygon, 10, 10);
        EXPECT_EQ(coverage(grid), c.expected);
    }
}

// Later drawing shows over earlier, as in the window: a shape over characters, a character over
// a shape, and the next frame starts without either.
TEST(PolygonCellsTest, WhatIsDrawnLastShows)
{
    vl::CellGrid grid = emptyGrid();
    vl::fillPolygonCells(grid, vl::Polygon{10, 1000, -900, -900, 0, vl::Rgba{1, 2, 200, 255}}, 10,
                         10);
    grid.setCell(3, 2, '@', RED);
    EXPECT_TRUE(grid.isFilled(0, 0));
    EXPECT_EQ(grid.getColor(0, 0), (vl::Rgba{1, 2, 200, 255})); // opaque in the cell
    EXPECT_EQ(grid.getChar(0, 0), ' ');
    EXPECT_FALSE(grid.isFilled(3, 2));
    EXPECT_EQ(grid.getChar(3, 2), '@');
    grid.clear(vl::Rgba{0, 0, 0, 255});
    EXPECT_EQ(coverage(grid), std::vector<std::string>(4, "        "));
}

} // namespace
