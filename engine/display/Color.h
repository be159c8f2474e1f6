/// The engine's colours: eight named colours and CUSTOM, with their conversions and names.
#ifndef VL_COLOR_H
#define VL_COLOR_H

#include <string>

namespace sf
{
class Color;
} // namespace sf

namespace vl
{

enum Color : int
{
    BLACK = 0,
    RED,
    GREEN,
    YELLOW,
    BLUE,
    MAGENTA,
    CYAN,
    WHITE,
    CUSTOM, // the owner's own red, green and blue bytes
};

const Color COLOR_DEFAULT = WHITE;

/// A colour as bytes: red, green, blue and opacity.
struct Rgba
{
    unsigned char r = 0;
    unsigned char g = 0;
    unsigned char b = 0;
    unsigned char a = 255;
};

bool operator==(Rgba x, Rgba y);
bool operator!=(Rgba x, Rgba y);

/// The opaque bytes of a named colour; white for CUSTOM and unknown values, without a log line.
Rgba colorToRgba(Color c);

/// Writes a named colour's bytes; CUSTOM and unknown values leave r, g and b unchanged.
void colorToRGB(Color c, unsigned char& r, unsigned char& g, unsigned char& b);

/// The opaque SFML colour of a named colour; white for CUSTOM and unknown values, with a log
/// line. Callers include <SFML/Graphics/Color.hpp>: this header stays free of SFML.
sf::Color colorToSFML(Color c);

/// "Black" ... "White"; "Unknown color" for CUSTOM and anything else.
std::string colorToString(Color c);

/// Looks up a lower-case name as files spell it ("black" ... "white", exact match):
/// 0 and the colour in color, or -1 with color unchanged.
int colorFromName(const std::string& name, Color& color);

} // namespace vl

#endif
