/// The mouse event.
#include "EventMouse.h"

namespace vl
{

// Carries a mouse action, a button and a position as three independent values, so setting one
// leaves the others as they were.
EventMouse::EventMouse()
    : mouse_action(UNDEFINED_MOUSE_ACTION)
    , mouse_button(UNDEFINED_MOUSE_BUTTON)
    , mouse_xy()
{
    setType(MOUSE_EVENT);
}

void EventMouse::setMouseAction(MouseAction new_action)
{
    mouse_action = new_action;
}

MouseAction EventMouse::getMouseAction() const
{
    return mouse_action;
}

void EventMouse::setMouseButton(MouseButton new_button)
{
    mouse_button = new_button;
}

MouseButton EventMouse::getMouseButton() const
{
    return mouse_button;
}

// The position is stored unchanged, so the caller converts to window cells first.
void EventMouse::setMousePosition(Vector new_position)
{
    mouse_xy = new_position;
}

Vector EventMouse::getMousePosition() const
{
    return mouse_xy;
}

} // namespace vl
