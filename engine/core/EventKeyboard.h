/// A key pressed, released or held, as the input manager reports it.
#ifndef VL_EVENT_KEYBOARD_H
#define VL_EVENT_KEYBOARD_H

#include "Event.h"

namespace vl
{

inline const std::string KEYBOARD_EVENT = "vl-keyboard";

enum KeyboardAction : int
{
    UNDEFINED_KEYBOARD_ACTION = -1,
    KEY_PRESSED,
    KEY_RELEASED,
    KEY_HELD,
};

// Keys without a name here arrive as other values (see InputManager).
enum Key : int
{
    UNDEFINED_KEY = -1,
    SPACE,
    ENTER,
    ESCAPE,
    TAB,
    LEFT_ARROW,
    RIGHT_ARROW,
    UP_ARROW,
    DOWN_ARROW,
    PAUSE,
    MINUS,
    PLUS,
    TILDE,
    PERIOD,
    COMMA,
    SLASH,
    EQUAL,
    BACKSLASH,
    MULTIPLY,
    QUOTE,
    SEMICOLON,
    LEFT_CONTROL,
    RIGHT_CONTROL,
    LEFT_SHIFT,
    RIGHT_SHIFT,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    NUM1,
    NUM2,
    NUM3,
    NUM4,
    NUM5,
    NUM6,
    NUM7,
    NUM8,
    NUM9,
    NUM0,
    BACKSPACE,
};

class EventKeyboard : public Event
{
public:
    /// With UNDEFINED_KEY and UNDEFINED_KEYBOARD_ACTION until set.
    EventKeyboard();

    /// The key the event is about.
    virtual void setKey(Key new_key);
    virtual Key getKey() const;

    /// Whether the key was pressed, released or is held.
    virtual void setKeyboardAction(KeyboardAction new_action);
    virtual KeyboardAction getKeyboardAction() const;

private:
    Key key_val;
    KeyboardAction keyboard_action;
};

} // namespace vl

#endif
