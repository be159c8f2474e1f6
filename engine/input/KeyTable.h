/// The engine's key values: conversion from SFML key codes, the held-key scan, and key names.
#ifndef VL_KEY_TABLE_H
#define VL_KEY_TABLE_H

#include "EventKeyboard.h"

#include <SFML/Window/Keyboard.hpp>

#include <array>
#include <string>

namespace vl
{

class KeyTable
{
public:
    /// Number of keys the held-key scan polls every frame.
    static const int HELD_KEY_COUNT = 71;

    /// The engine key for an SFML key code; a code without a named key gives code + 97.
    static Key toKey(int sfml_code);

    /// The SFML keys the held-key scan polls, in scan order (F11 and F12 are left out).
    static const std::array<sf::Keyboard::Key, HELD_KEY_COUNT>& heldKeys();

    /// The key's name ("A", "LEFT_ARROW"), or its number for a key without a name.
    static std::string keyName(Key key);

    /// Reads a name or number written by keyName (any letter case); false for anything else,
    /// including numbers that no SFML key converts to.
    static bool keyFromName(const std::string& name, Key& key);
};

} // namespace vl

#endif
