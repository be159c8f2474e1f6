/// A mouse button clicked or held, or the pointer moved; positions in window cells.
#ifndef VL_EVENT_MOUSE_H
#define VL_EVENT_MOUSE_H

#include "Event.h"
#include "Vector.h"

namespace vl
{

inline const std::string MOUSE_EVENT = "vl-mouse";

enum MouseAction : int
{
    UNDEFINED_MOUSE_ACTION = -1,
    CLICKED,
    HELD,
    MOVED,
};

enum MouseButton : int
{
    UNDEFINED_MOUSE_BUTTON = -1,
    LEFT,
    RIGHT,
    MIDDLE,
};

class EventMouse : public Event
{
public:
    /// With undefined action and button at (0,0) until set.
    EventMouse();

    /// Whether a button was clicked or is held, or the pointer moved.
    void setMouseAction(MouseAction new_action);
    MouseAction getMouseAction() const;

    /// The button clicked or held (UNDEFINED_MOUSE_BUTTON for a move).
    void setMouseButton(MouseButton new_button);
    MouseButton getMouseButton() const;

    /// The pointer's position in window cells, not shifted by the view.
    void setMousePosition(Vector new_position);
    Vector getMousePosition() const;

private:
    MouseAction mouse_action;
    MouseButton mouse_button;
    Vector mouse_xy; // window cells, not shifted by the view
};

} // namespace vl

#endif
