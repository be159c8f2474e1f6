/// Shapes: filled regular polygons drawn in pixels by the display.
#include "Shape.h"

#include "Config.h"
#include "DisplayManager.h"
#include "LogManager.h"

#include <algorithm>

namespace vl
{

// Keeps a shape's colour, size and opacity and turns them into one filled polygon each time draw
// runs. The setters only store their value, so a change shows from the next draw; setType alone
// checks its argument. A new shape is sized by the shorter side of a cell times the font scale.
Shape::Shape()
    : color(WHITE)
    , r(255)
    , g(255)
    , b(255)
    , type(CIRCLE)
    , size(Config::getInstance().getFontScale() *
           static_cast<float>(static_cast<unsigned>(std::min(cellWidth(), cellHeight()))))
    , opacity(255)
{
}

void Shape::setType(int new_type)
{
    // UNDEFINED_SHAPE passes this test; draw then leaves through its default case with nothing
    // drawn.
    if (new_type < UNDEFINED_SHAPE || new_type > TRIANGLE)
    {
        LogManager::getInstance().writeLog("Shape::setType(): Unknown shape type %d. Ignoring.",
                                           new_type);
        return;
    }
    type = new_type;
}

int Shape::getType() const
{
    return type;
}

void Shape::setColor(Color new_color)
{
    color = new_color;
}

Color Shape::getColor() const
{
    return color;
}

void Shape::setSize(float new_size)
{
    size = new_size;
}

float Shape::getSize() const
{
    return size;
}

void Shape::setOpacity(unsigned char new_opacity)
{
    opacity = new_opacity;
}

unsigned char Shape::getOpacity() const
{
    return opacity;
}

void Shape::draw(Vector position)
{
    const DisplayManager& display = DisplayManager::getInstance();
    if (!display.hasWindow())
    {
        LogManager::getInstance().writeLog(5, "Shape::draw(): DisplayManager window not defined.");
        return;
    }
    // The position is in world cells, so the view's corner is taken off before the change to
    // pixels.
    const Vector pixel =
        spacesToPixels(position - DisplayManager::getInstance().getView().getCorner());
    // CUSTOM uses the bytes already held: those of the last named colour drawn, or the
    // constructor's 255, 255, 255.
    if (color != CUSTOM)
    {
        colorToRGB(color, r, g, b);
    }
    Polygon polygon{0, 0.0f, 0.0f, 0.0f, 0.0f, Rgba{r, g, b, opacity}};
    const float half = size * 0.5f;
    switch (type)
    {
    case CIRCLE:
        // The point count is the size cut to a whole number and held within 3 to 10: size 2 gives
        // 3, 7.9 gives 7, 40 gives 10.
        polygon.points = size < 3 ? 3 : size > 10 ? 10 : static_cast<std::size_t>(size);
        polygon.radius = size;
        polygon.x = pixel.getX() - half;
        polygon.y = pixel.getY() - half;
        break;
    case SQUARE:
        polygon.points = 4;
        polygon.rotation = 45.0f;
        polygon.radius = size / Config::getInstance().getFontScale();
        polygon.x = pixel.getX() + half;
        polygon.y = pixel.getY() - size / 1.75f;
        break;
    case TRIANGLE:
        polygon.points = 3;
        polygon.radius = half;
        polygon.x = pixel.getX() - half;
        polygon.y = pixel.getY() - half;
        break;
    default:
        return;
    }
    LogManager::getInstance().writeLog(20, "Shape::draw(): Drawing at (%.2f, %.2f)", pixel.getX(),
                                       pixel.getY());
    display.drawPolygon(polygon);
}

} // namespace vl
