/// SFML key codes to engine keys, and the names recorded input uses for them.
#include "KeyTable.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace vl
{

namespace
{

using SfKey = sf::Keyboard::Key;

// Named keys that are not part of a run (letters, digits and function keys are runs).
struct NamedKey
{
    SfKey sfml;
    Key key;
};

// clang-format off
const NamedKey SINGLE_KEYS[] = {
    {sf::Keyboard::Space, SPACE},              {sf::Keyboard::Enter, ENTER},
    {sf::Keyboard::Escape, ESCAPE},            {sf::Keyboard::Tab, TAB},
    {sf::Keyboard::Left, LEFT_ARROW},          {sf::Keyboard::Right, RIGHT_ARROW},
    {sf::Keyboard::Up, UP_ARROW},              {sf::Keyboard::Down, DOWN_ARROW},
    {sf::Keyboard::Pause, PAUSE},              {sf::Keyboard::Subtract, MINUS},
    {sf::Keyboard::Add, PLUS},                 {sf::Keyboard::Tilde, TILDE},
    {sf::Keyboard::Period, PERIOD},            {sf::Keyboard::Comma, COMMA},
    {sf::Keyboard::Slash, SLASH},              {sf::Keyboard::Equal, EQUAL},
    {sf::Keyboard::Backslash, BACKSLASH},      {sf::Keyboard::Multiply, MULTIPLY},
    {sf::Keyboard::Quote, QUOTE},              {sf::Keyboard::Semicolon, SEMICOLON},
    {sf::Keyboard::LControl, LEFT_CONTROL},    {sf::Keyboard::RControl, RIGHT_CONTROL},
    {sf::Keyboard::LShift, LEFT_SHIFT},        {sf::Keyboard::RShift, RIGHT_SHIFT},
    {sf::Keyboard::Backspace, BACKSPACE}};

// Key names indexed by key value.
const char* const KEY_NAMES[] = {
    "SPACE", "ENTER", "ESCAPE", "TAB", "LEFT_ARROW", "RIGHT_ARROW", "UP_ARROW", "DOWN_ARROW",
    "PAUSE", "MINUS", "PLUS", "TILDE", "PERIOD", "COMMA", "SLASH", "EQUAL", "BACKSLASH",
    "MULTIPLY", "QUOTE", "SEMICOLON", "LEFT_CONTROL", "RIGHT_CONTROL", "LEFT_SHIFT", "RIGHT_SHIFT",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "NUM1", "NUM2", "NUM3", "NUM4", "NUM5", "NUM6", "NUM7", "NUM8", "NUM9", "NUM0",
    "BACKSPACE"};

// The held-key scan, in its order: arrows, other named keys, F1-F10, letters, digits, Backspace.
const std::array<SfKey, KeyTable::HELD_KEY_COUNT> HELD_KEYS = {
    sf::Keyboard::Up, sf::Keyboard::Down, sf::Keyboard::Left, sf::Keyboard::Right,
    sf::Keyboard::Space, sf::Keyboard::Enter, sf::Keyboard::Tab, sf::Keyboard::Escape,
    sf::Keyboard::Pause, sf::Keyboard::Subtract, sf::Keyboard::Add, sf::Keyboard::Tilde,
    sf::Keyboard::Period, sf::Keyboard::Comma, sf::Keyboard::Slash, sf::Keyboard::Equal,
    sf::Keyboard::Backslash, sf::Keyboard::Multiply, sf::Keyboard::Quote, sf::Keyboard::Semicolon,
    sf::Keyboard::LControl, sf::Keyboard::RControl, sf::Keyboard::LShift, sf::Keyboard::RShift,
    sf::Keyboard::F1, sf::Keyboard::F2, sf::Keyboard::F3, sf::Keyboard::F4, sf::Keyboard::F5,
    sf::Keyboard::F6, sf::Keyboard::F7, sf::Keyboard::F8, sf::Keyboard::F9, sf::Keyboard::F10,
    sf::Keyboard::A, sf::Keyboard::B, sf::Keyboard::C, sf::Keyboard::D, sf::Keyboard::E,
    sf::Keyboard::F, sf::Keyboard::G, sf::Keyboard::H, sf::Keyboard::I, sf::Keyboard::J,
    sf::Keyboard::K, sf::Keyboard::L, sf::Keyboard::M, sf::Keyboard::N, sf::Keyboard::O,
    sf::Keyboard::P, sf::Keyboard::Q, sf::Keyboard::R, sf::Keyboard::S, sf::Keyboard::T,
    sf::Keyboard::U, sf::Keyboard::V, sf::Keyboard::W, sf::Keyboard::X, sf::Keyboard::Y,
    sf::Keyboard::Z, sf::Keyboard::Num1, sf::Keyboard::Num2, sf::Keyboard::Num3,
    sf::Keyboard::Num4, sf::Keyboard::Num5, sf::Keyboard::Num6, sf::Keyboard::Num7,
    sf::Keyboard::Num8, sf::Keyboard::Num9, sf::Keyboard::Num0, sf::Keyboard::Backspace};
// clang-format on

const int NAMED_KEY_COUNT = static_cast<int>(sizeof(KEY_NAMES) / sizeof(KEY_NAMES[0]));

// Both ends belong to the run. The test relies on SFML giving the keys of a run consecutive codes.
bool inRun(int code, SfKey first, SfKey last)
{
    return code >= first && code <= last;
}

// Keeps the key's distance from the start of its run, so both enums must list the run in the same
// order. For SFML's C, two after its A, the result is 36 + 2 = 38, the engine's C.
Key offset(Key first, int code, SfKey first_code)
{
    return static_cast<Key>(first + code - first_code);
}

} // namespace

// Tries the runs first, then the table of single keys, then a numeric fallback. keyFromName() uses
// this mapping to decide which numbers are real keys, so a change here also changes what it
// accepts.
Key KeyTable::toKey(int sfml_code)
{
    if (inRun(sfml_code, sf::Keyboard::A, sf::Keyboard::Z))
    {
        return offset(A, sfml_code, sf::Keyboard::A);
    }
    if (inRun(sfml_code, sf::Keyboard::Num1, sf::Keyboard::Num9))
    {
        return offset(NUM1, sfml_code, sf::Keyboard::Num1);
    }
    // SFML puts Num0 before Num1, while the engine puts NUM0 after NUM9, so zero cannot share the
    // offset of the other digits.
    if (sfml_code == sf::Keyboard::Num0)
    {
        return NUM0;
    }
    if (inRun(sfml_code, sf::Keyboard::F1, sf::Keyboard::F12))
    {
        return offset(F1, sfml_code, sf::Keyboard::F1);
    }
    for (const NamedKey& named : SINGLE_KEYS)
    {
        if (named.sfml == sfml_code)
        {
            return named.key;
        }
    }
    // No name matches these values, so game code ignores them.
    return static_cast<Key>(sfml_code + 'a');
}

// The reference is to a constant that lives until the program ends, so a scan copies nothing.
const std::array<sf::Keyboard::Key, KeyTable::HELD_KEY_COUNT>& KeyTable::heldKeys()
{
    return HELD_KEYS;
}

std::string KeyTable::keyName(Key key)
{
    // KEY_NAMES holds 73 names, for values 0 to 72. The check keeps fallback values out of the
    // array: the lowest, from SFML's Unknown (-1), is -1 + 97 = 96 and is written as "96".
    if (key >= 0 && key < NAMED_KEY_COUNT)
    {
        return KEY_NAMES[key];
    }
    return std::to_string(static_cast<int>(key));
}

// Names are tried before numbers, which is unambiguous because no name consists of digits. The key
// is written only on success, so the caller's value survives a false result.
bool KeyTable::keyFromName(const std::string& name, Key& key)
{
    std::string upper = name;
    // toupper() is undefined for negative values other than EOF, and a plain char beyond ASCII can
    // be negative, hence the unsigned char.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // The index found is the key value itself: "left_arrow" becomes "LEFT_ARROW", entry 4.
    for (int value = 0; value < NAMED_KEY_COUNT; value++)
    {
        if (upper == KEY_NAMES[value])
        {
            key = static_cast<Key>(value);
            return true;
        }
    }
    int number = 0;
    const char* end = name.data() + name.size();
    const std::from_chars_result read = std::from_chars(name.data(), end, number);
    // from_chars() accepts no leading space or plus sign and stops at the first character that is
    // not a digit, so requiring it to reach the end rejects "96x". A number too large for an int
    // is reported through ec.
    if (name.empty() || read.ec != std::errc() || read.ptr != end)
    {
        return false;
    }
    // Searches by converting each SFML code, starting at Unknown so that "96" is found. Values of
    // named keys pass as well: "36" is accepted through A. "80" lies between the named values and
    // the fallback ones, so nothing matches it.
    for (int code = sf::Keyboard::Unknown; code < sf::Keyboard::KeyCount; code++)
    {
        if (toKey(code) == number)
        {
            key = static_cast<Key>(number);
            return true;
        }
    }
    return false;
}

} // namespace vl
