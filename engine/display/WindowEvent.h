/// One thing that happened to the window, as a renderer reports it to the input manager.
#ifndef VL_WINDOW_EVENT_H
#define VL_WINDOW_EVENT_H

namespace vl
{

struct WindowEvent
{
    enum class Type
    {
        CLOSED, // the player asked to close the window
        KEY_PRESSED,
        KEY_RELEASED,
        MOUSE_MOVED,
        BUTTON_PRESSED,
        BUTTON_RELEASED,
        FOCUS_LOST, // keys and buttons released elsewhere will not be reported
        FOCUS_GAINED,
    };

    Type type = Type::CLOSED;
    // Keys: the key's code in SFML's numbering (sf::Keyboard::Key, -1 unknown), which every
    // renderer uses; the input manager turns it into the engine's Key.
    int key = -1;
    // Buttons in SFML's numbering: 0 left, 1 right, 2 middle, 3 and 4 the side buttons.
    int button = 0;
    // The pointer, in window pixels, for pointer and button events.
    int x = 0;
    int y = 0;
};

} // namespace vl

#endif
