/// An object fixed to the screen, such as a score or a label: drawn every frame in front of
/// the world, wherever the view is.
#ifndef VL_VIEW_OBJECT_H
#define VL_VIEW_OBJECT_H

#include "Color.h"
#include "Object.h"

#include <string>

namespace vl
{

/// Its position is in view cells (0,0 is the window's top-left cell). It is SPECTRAL and at
/// MAX_ALTITUDE, and shows its animation with "view_string value" centred on its position.
class ViewObject : public Object
{
public:
    /// A SPECTRAL object of type "ViewObject" on the top layer, showing its value.
    ViewObject();

    /// Draws the text centred on the position, relative to the view's corner; 0, or -1.
    int draw() override;

    /// The text shown before the value.
    void setViewString(std::string new_view_string);
    std::string getViewString() const;

    /// The number shown after the string.
    void setValue(int new_value);
    int getValue() const;

    /// Whether the value is shown after the string.
    void setDrawValue(bool new_draw_value = true);
    bool getDrawValue() const;

    /// The colour the text is drawn in.
    void setColor(Color new_color);
    Color getColor() const;

    /// The text drawn: the string, then a blank and the value when the value is shown.
    std::string getText() const;

private:
    std::string view_string;
    int value;
    bool draw_value;
    Color color; // of the text
};

} // namespace vl

#endif
