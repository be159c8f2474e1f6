/// The cells under a filled polygon.
#include "PolygonCells.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vl
{

namespace
{

struct Point
{
    double x;
    double y;
};

// The corners as the window places them: the first straight above the middle of the circle,
// the rest clockwise, the whole turned clockwise around (x, y).
std::vector<Point> corners(const Polygon& polygon)
{
    const double pi = std::acos(-1.0);
    const double turn = polygon.rotation * pi / 180.0;
    const double radius = polygon.radius;
    std::vector<Point> points;
    for (std::size_t i = 0; i < polygon.points; i++)
    {
        const double angle = static_cast<double>(i) * 2.0 * pi / polygon.points - pi / 2.0;
        const double x = radius + std::cos(angle) * radius;
        const double y = radius + std::sin(angle) * radius;
        points.push_back(Point{polygon.x + x * std::cos(turn) - y * std::sin(turn),
                               polygon.y + x * std::sin(turn) + y * std::cos(turn)});
    }
    return points;
}

// Even-odd crossing test; a regular polygon is convex, so inside is inside.
bool contains(const std::vector<Point>& points, Point at)
{
    bool inside = false;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
    {
        const Point& a = points[i];
        const Point& b = points[j];
        if ((a.y > at.y) != (b.y > at.y) && at.x < (b.x - a.x) * (at.y - a.y) / (b.y - a.y) + a.x)
        {
            inside = !inside;
        }
    }
    return inside;
}

// The cells whose sample may fall in [low, high] pixels, clamped to the grid's [0, cells).
void cellRange(double low, double high, double cell, int cells, int& first, int& last)
{
    first = static_cast<int>(std::clamp(std::floor(low / cell) - 1.0, 0.0, cells - 1.0));
    last = static_cast<int>(std::clamp(std::floor(high / cell) + 1.0, 0.0, cells - 1.0));
}

} // namespace

void fillPolygonCells(CellGrid& grid, const Polygon& polygon, float cell_width, float cell_height)
{
    if (polygon.points < 3 || polygon.fill.a < 128 || grid.getWidth() == 0 ||
        grid.getHeight() == 0 || !(cell_width > 0) || !(cell_height > 0))
    {
        return;
    }
    const std::vector<Point> points = corners(polygon);
    double left = points[0].x, right = points[0].x, top = points[0].y, bottom = points[0].y;
    for (const Point& p : points)
    {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    if (!std::isfinite(left) || !std::isfinite(right) || !std::isfinite(top) ||
        !std::isfinite(bottom))
    {
        return;
    }
    int first_x = 0, last_x = 0, first_y = 0, last_y = 0;
    cellRange(left, right, cell_width, grid.getWidth(), first_x, last_x);
    cellRange(top, bottom, cell_height, grid.getHeight(), first_y, last_y);
    const Rgba color{polygon.fill.r, polygon.fill.g, polygon.fill.b, 255};
    for (int y = first_y; y <= last_y; y++)
    {
        // The middle of the pixel the window draws at the middle of the cell's rectangle.
        const double sample_y = std::floor((y + 0.7) * cell_height) + 0.5;
        for (int x = first_x; x <= last_x; x++)
        {
            const double sample_x = std::floor((x + 0.4) * cell_width) + 0.5;
            if (contains(points, Point{sample_x, sample_y}))
            {
                grid.fillCell(x, y, color);
            }
        }
    }
}

} // namespace vl
