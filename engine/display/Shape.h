/// A simple filled shape (circle, square or triangle) an object can show beside its sprite.
#ifndef VL_SHAPE_H
#define VL_SHAPE_H

#include "Color.h"
#include "Vector.h"

namespace vl
{

const int UNDEFINED_SHAPE = -1;
const int CIRCLE = 0;
const int SQUARE = 1;
const int TRIANGLE = 2;

class Shape
{
public:
    /// A white, opaque circle sized like the display's characters.
    Shape();

    /// Accepts UNDEFINED_SHAPE to TRIANGLE; logs and keeps the old type otherwise.
    void setType(int new_type);

    /// The kind of shape drawn (UNDEFINED_SHAPE: none).
    int getType() const;

    /// Its fill colour, size in pixels and opacity (0 transparent ... 255 opaque).
    void setColor(Color new_color);
    Color getColor() const;
    void setSize(float new_size);
    float getSize() const;
    void setOpacity(unsigned char new_opacity);
    unsigned char getOpacity() const;

    /// Draws at a position in world cells; logs and does nothing without a window.
    void draw(Vector position);

private:
    Color color;
    // The fill with CUSTOM; every draw in a named colour overwrites them with its bytes.
    unsigned char r, g, b;
    int type;
    float size; // pixels
    unsigned char opacity;
};

} // namespace vl

#endif
