/// Screen-fixed objects: drawn relative to the view's corner, with an optional text.
#include "ViewObject.h"

#include "DisplayManager.h"
#include "WorldManager.h"

namespace vl
{

ViewObject::ViewObject()
    : value(0)
    , draw_value(true)
    , color(COLOR_DEFAULT)
{
    // As SPECTRAL it stays out of the scene graph's list of HARD and SOFT objects, so collision
    // queries do not report it.
    setType("ViewObject");
    setSolidness(SPECTRAL);
    setAltitude(MAX_ALTITUDE);
}

int ViewObject::draw()
{
    // Placing it in the world at the view's corner plus its position keeps it still on screen.
    const Vector where = WorldManager::getInstance().getView().getCorner() + getPosition();
    int result = drawAt(where);
    const std::string text = getText();
    // Centres the row of characters: five characters at x 10 start at 10 - 4 * 0.5 = 8 and fill
    // cells 8 to 12. An even count starts on a half cell, so four characters start at 8.5.
    const float first_x = where.getX() - (static_cast<float>(text.size()) - 1) * 0.5f;
    for (std::size_t i = 0; i < text.size(); i++)
    {
        const Vector cell(first_x + static_cast<float>(i), where.getY());
        if (DisplayManager::getInstance().drawChar(cell, text[i], color) != 0)
        {
            // One character that fails does not stop the rest; the failure only shows in the
            // result.
            result = -1;
        }
    }
    return result;
}

void ViewObject::setViewString(std::string new_view_string)
{
    view_string = new_view_string;
}

std::string ViewObject::getViewString() const
{
    return view_string;
}

void ViewObject::setValue(int new_value)
{
    value = new_value;
}

int ViewObject::getValue() const
{
    return value;
}

void ViewObject::setDrawValue(bool new_draw_value)
{
    draw_value = new_draw_value;
}

bool ViewObject::getDrawValue() const
{
    return draw_value;
}

void ViewObject::setColor(Color new_color)
{
    color = new_color;
}

Color ViewObject::getColor() const
{
    return color;
}

std::string ViewObject::getText() const
{
    if (!draw_value)
    {
        return view_string;
    }
    // The blank is added only after a non-empty string: "Score" with 7 gives "Score 7", an empty
    // string gives "7".
    return view_string.empty() ? std::to_string(value) : view_string + " " + std::to_string(value);
}

} // namespace vl
