/// Colour conversions and names.
#include "Color.h"

#include "LogManager.h"

#include <SFML/Graphics/Color.hpp>

namespace vl
{

namespace
{

// One row of the table: the colour's bytes, the name colorToString() shows and the spelling
// colorFromName() matches.
struct NamedColor
{
    unsigned char r, g, b;
    const char* display_name;
    const char* file_name;
};

// Indexed by Color, BLACK to WHITE.
const NamedColor NAMED_COLORS[] = {
    {0, 0, 0, "Black", "black"},   {255, 0, 0, "Red", "red"},
    {0, 255, 0, "Green", "green"}, {255, 255, 0, "Yellow", "yellow"},
    {0, 0, 255, "Blue", "blue"},   {255, 0, 255, "Magenta", "magenta"},
    {0, 255, 255, "Cyan", "cyan"}, {255, 255, 255, "White", "white"},
};

// Has to hold before a colour is used as an index into NAMED_COLORS. CUSTOM is 8, one past the
// last row, and values cast from plain integers can be anything.
bool isNamed(Color c)
{
    return c >= BLACK && c <= WHITE;
}

} // namespace

bool operator==(Rgba x, Rgba y)
{
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}

bool operator!=(Rgba x, Rgba y)
{
    return !(x == y);
}

Rgba colorToRgba(Color c)
{
    if (!isNamed(c))
    {
        return Rgba{255, 255, 255, 255};
    }
    return Rgba{NAMED_COLORS[c].r, NAMED_COLORS[c].g, NAMED_COLORS[c].b, 255};
}

void colorToRGB(Color c, unsigned char& r, unsigned char& g, unsigned char& b)
{
    // CUSTOM is a valid colour whose bytes belong to the caller, so it returns without the log
    // line that an unknown value gets. Callers must set r, g and b beforehand, as
    // DisplayManager::drawChar() does with white.
    if (c == CUSTOM)
    {
        return;
    }
    if (!isNamed(c))
    {
        LogManager::getInstance().writeLog(5, "colorToRGB(): Color %d not supported.",
                                           static_cast<int>(c));
        return;
    }
    r = NAMED_COLORS[c].r;
    g = NAMED_COLORS[c].g;
    b = NAMED_COLORS[c].b;
}

sf::Color colorToSFML(Color c)
{
    if (c == CUSTOM)
    {
        LogManager::getInstance().writeLog(5, "colorToSFML(): Color is CUSTOM.");
        return sf::Color::White;
    }
    if (!isNamed(c))
    {
        LogManager::getInstance().writeLog(5, "colorToSFML(): Color %d not supported.",
                                           static_cast<int>(c));
        return sf::Color::White;
    }
    // With three arguments SFML sets the opacity to 255.
    return sf::Color(NAMED_COLORS[c].r, NAMED_COLORS[c].g, NAMED_COLORS[c].b);
}

std::string colorToString(Color c)
{
    return isNamed(c) ? NAMED_COLORS[c].display_name : "Unknown color";
}

int colorFromName(const std::string& name, Color& color)
{
    for (int i = BLACK; i <= WHITE; i++)
    {
        // Compares text, not pointers, because name is a std::string. The output is written only
        // on a match, so a caller's default survives a failed lookup.
        if (name == NAMED_COLORS[i].file_name)
        {
            color = static_cast<Color>(i);
            return 0;
        }
    }
    return -1;
}

} // namespace vl
