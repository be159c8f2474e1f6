/// Shapes drawn in pixels through one shared SFML circle.
#include "Shape.h"

#include "Config.h"
#include "DisplayManager.h"
#include "LogManager.h"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/RenderWindow.hpp>

#include <algorithm>

namespace vl
{

namespace
{

// Every shape is a reconfigured regular polygon: no allocation per draw.
sf::CircleShape& sharedCircle()
{
    static sf::CircleShape circle(0.0f, 30);
    return circle;
}

} // namespace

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
    sf::RenderWindow* p_window = DisplayManager::getInstance().getWindow();
    if (p_window == nullptr)
    {
        LogManager::getInstance().writeLog(5, "Shape::draw(): DisplayManager window not defined.");
        return;
    }
    const Vector pixel =
        spacesToPixels(position - DisplayManager::getInstance().getView().getCorner());
    if (color != CUSTOM)
    {
        colorToRGB(color, r, g, b);
    }
    sf::CircleShape& circle = sharedCircle();
    circle.setFillColor(sf::Color(r, g, b, opacity));
    circle.setRotation(0.0f);
    const float half = size * 0.5f;
    switch (type)
    {
    case CIRCLE:
        circle.setPointCount(size < 3 ? 3 : size > 10 ? 10 : static_cast<std::size_t>(size));
        circle.setRadius(size);
        circle.setPosition(pixel.getX() - half, pixel.getY() - half);
        break;
    case SQUARE:
        circle.setPointCount(4);
        circle.setRotation(45.0f);
        circle.setRadius(size / Config::getInstance().getFontScale());
        circle.setPosition(pixel.getX() + half, pixel.getY() - size / 1.75f);
        break;
    case TRIANGLE:
        circle.setPointCount(3);
        circle.setRadius(half);
        circle.setPosition(pixel.getX() - half, pixel.getY() - half);
        break;
    default:
        return;
    }
    LogManager::getInstance().writeLog(20, "Shape::draw(): Drawing at (%.2f, %.2f)", pixel.getX(),
                                       pixel.getY());
    p_window->draw(circle);
}

} // namespace vl
