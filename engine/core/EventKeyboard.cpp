/// The keyboard event.
#include "EventKeyboard.h"

namespace vl
{

// Carries a key and what happened to it, both undefined (-1) until their setters run, while the
// type name is already set at construction.
EventKeyboard::EventKeyboard()
    : key_val(UNDEFINED_KEY)
    , keyboard_action(UNDEFINED_KEYBOARD_ACTION)
{
    setType(KEYBOARD_EVENT);
}

void EventKeyboard::setKey(Key new_key)
{
    key_val = new_key;
}

Key EventKeyboard::getKey() const
{
    return key_val;
}

void EventKeyboard::setKeyboardAction(KeyboardAction new_action)
{
    keyboard_action = new_action;
}

KeyboardAction EventKeyboard::getKeyboardAction() const
{
    return keyboard_action;
}

} // namespace vl
