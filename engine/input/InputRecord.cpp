/// Recorded input lines: writing an event as text and reading it back.
#include "InputRecord.h"

#include "KeyTable.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <vector>

namespace vl
{

namespace
{

// Converts between one recorded input and one line of text. toLine writes the frame number, the
// kind and the event's details; parse splits a line into words, checks them and passes the details
// to parseKey or parseMouse. Both directions share the word lists below, whose positions are cast
// to and from the engine's enums, so their order must match the enums. Parsing reports problems as
// a message and success as null.
const char* const KEY_ACTIONS[] = {"pressed", "released", "held"}; // by KeyboardAction
const char* const MOUSE_ACTIONS[] = {"clicked", "held", "moved"};  // by MouseAction
const char* const MOUSE_BUTTONS[] = {"LEFT", "RIGHT", "MIDDLE"};   // by MouseButton
const size_t MAX_WORDS = 7; // the longest line: frame F mouse ACTION BUTTON X Y

// The index of the word in the list (compared without regard to letter case), or -1.
template <size_t N> int indexOf(const char* const (&list)[N], const std::string& word)
{
    for (size_t i = 0; i < N; i++)
    {
        const std::string entry = list[i];
        // The sizes must be compared first: std::equal reads as many characters from word as entry
        // has and would run past the end of a shorter one.
        if (entry.size() == word.size() &&
            std::equal(entry.begin(), entry.end(), word.begin(),
                       [](char a, char b)
                       {
                           // tolower is undefined for negative values, which a plain char can
                           // hold, hence the casts.
                           return std::tolower(static_cast<unsigned char>(a)) ==
                                  std::tolower(static_cast<unsigned char>(b));
                       }))
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

template <size_t N> const char* nameOf(const char* const (&list)[N], int index)
{
    // The "undefined" fallback is in none of the lists, so parse rejects a line that contains it.
    return index >= 0 && index < static_cast<int>(N) ? list[index] : "undefined";
}

// Splits at white space; false when there are more words than any line has.
bool splitWords(const std::string& line, std::vector<std::string>& words)
{
    size_t i = 0;
    while (i < line.size())
    {
        if (std::isspace(static_cast<unsigned char>(line[i])))
        {
            i++;
            continue;
        }
        // Tested when a further word begins, so white space after the seventh word is still
        // accepted.
        if (words.size() == MAX_WORDS)
        {
            return false;
        }
        const size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
        {
            i++;
        }
        words.push_back(line.substr(start, i - start));
    }
    return true;
}

template <typename T> bool readNumber(const std::string& word, T& value)
{
    const char* end = word.data() + word.size();
    const std::from_chars_result read = std::from_chars(word.data(), end, value);
    // The whole word must be used up: "12x" stops at the x and fails. A number too large for T
    // sets read.ec and fails as well.
    return !word.empty() && read.ec == std::errc() && read.ptr == end;
}

// Floats written so that reading them back gives the same value.
std::string floatText(float value)
{
    char text[32];
    const std::to_chars_result written = std::to_chars(text, text + sizeof(text), value);
    // to_chars writes no terminating zero, so the string is built from the range it filled.
    return std::string(text, written.ptr);
}

} // namespace

InputRecord::InputRecord()
    : frame(0)
    , kind(QUIT)
{
}

// The type name decides the cast, so an event carrying one of these names must really be of that
// class. An event of another type leaves the record a QUIT.
InputRecord::InputRecord(int init_frame, const Event& event)
    : frame(init_frame)
    , kind(QUIT)
{
    if (event.getType() == KEYBOARD_EVENT)
    {
        kind = KEYBOARD;
        keyboard = static_cast<const EventKeyboard&>(event);
    }
    else if (event.getType() == MOUSE_EVENT)
    {
        kind = MOUSE;
        mouse = static_cast<const EventMouse&>(event);
    }
}

InputRecord InputRecord::quit(int frame)
{
    InputRecord record;
    record.frame = frame;
    return record;
}

const char* InputRecord::parse(const std::string& line)
{
    std::vector<std::string> words;
    if (!splitWords(line, words))
    {
        return "too many words";
    }
    // At least three words are needed before words[2] can be read below.
    if (words.size() < 3 || indexOf({"frame"}, words[0]) != 0)
    {
        return "expected 'frame F quit', 'frame F key ...' or 'frame F mouse ...'";
    }
    // Filled in place of this object, which is replaced once the whole line has proved good; a bad
    // line leaves it unchanged.
    InputRecord read;
    if (!readNumber(words[1], read.frame) || read.frame < 0)
    {
        return "the frame is not a number from 0 to 2147483647";
    }
    const char* error = nullptr;
    switch (indexOf({"quit", "key", "mouse"}, words[2]))
    {
    case 0:
        error = words.size() == 3 ? nullptr : "words after 'quit'";
        break;
    case 1:
        read.kind = KEYBOARD;
        error = words.size() == 5 ? read.parseKey(words[3], words[4])
                                  : "a key line is 'frame F key ACTION KEY'";
        break;
    case 2:
        read.kind = MOUSE;
        // With 3 to 7 words in the line the count passed is 0 to 4; parseMouse checks it before
        // touching a word.
        error = read.parseMouse(words.data() + 3, static_cast<int>(words.size()) - 3);
        break;
    default:
        error = "the third word is not 'quit', 'key' or 'mouse'";
    }
    if (error == nullptr)
    {
        *this = read;
    }
    return error;
}

const char* InputRecord::parseKey(const std::string& action, const std::string& name)
{
    const int action_index = indexOf(KEY_ACTIONS, action);
    if (action_index < 0)
    {
        return "the key action is not 'pressed', 'released' or 'held'";
    }
    Key key = UNDEFINED_KEY;
    if (!KeyTable::keyFromName(name, key))
    {
        return "unknown key";
    }
    // Set after both words have been checked; the index is the enum value because KEY_ACTIONS
    // follows KeyboardAction.
    keyboard.setKeyboardAction(static_cast<KeyboardAction>(action_index));
    keyboard.setKey(key);
    return nullptr;
}

const char* InputRecord::parseMouse(const std::string* words, int count)
{
    const char* const usage = "a mouse line is 'frame F mouse ACTION [BUTTON] X Y'";
    if (count != 3 && count != 4)
    {
        return usage;
    }
    const int action_index = indexOf(MOUSE_ACTIONS, words[0]);
    if (action_index < 0)
    {
        return "the mouse action is not 'clicked', 'held' or 'moved'";
    }
    mouse.setMouseAction(static_cast<MouseAction>(action_index));
    // Four words mean that a button is named; with three, the mouse event keeps the button it was
    // constructed with.
    if (count == 4)
    {
        const int button = indexOf(MOUSE_BUTTONS, words[1]);
        if (button < 0)
        {
            return "the mouse button is not LEFT, RIGHT or MIDDLE";
        }
        mouse.setMouseButton(static_cast<MouseButton>(button));
    }
    float x = 0;
    float y = 0;
    // Counting from the end finds X and Y with or without a button. The isfinite tests are needed
    // because from_chars also accepts "inf" and "nan".
    if (!readNumber(words[count - 2], x) || !readNumber(words[count - 1], y) || !std::isfinite(x) ||
        !std::isfinite(y))
    {
        return "the position is not two numbers";
    }
    mouse.setMousePosition(Vector(x, y));
    return nullptr;
}

std::string InputRecord::toLine() const
{
    const std::string start = "frame " + std::to_string(frame);
    switch (kind)
    {
    case KEYBOARD:
        return start + " key " + nameOf(KEY_ACTIONS, keyboard.getKeyboardAction()) + " " +
               KeyTable::keyName(keyboard.getKey());
    case MOUSE:
    {
        std::string line = start + " mouse " + nameOf(MOUSE_ACTIONS, mouse.getMouseAction());
        // An undefined button is left out, giving the shorter form that parseMouse reads with
        // three words.
        if (mouse.getMouseButton() != UNDEFINED_MOUSE_BUTTON)
        {
            line += std::string(" ") + nameOf(MOUSE_BUTTONS, mouse.getMouseButton());
        }
        const Vector position = mouse.getMousePosition();
        return line + " " + floatText(position.getX()) + " " + floatText(position.getY());
    }
    case QUIT:
        break;
    }
    return start + " quit";
}

int InputRecord::getFrame() const
{
    return frame;
}

InputRecord::Kind InputRecord::getKind() const
{
    return kind;
}

// The pointer leads into this record, so it is valid while the record lives, and a later
// successful parse changes what it points to. It is null for QUIT, so callers check the kind
// first.
const Event* InputRecord::getEvent() const
{
    switch (kind)
    {
    case KEYBOARD:
        return &keyboard;
    case MOUSE:
        return &mouse;
    case QUIT:
        break;
    }
    return nullptr;
}

} // namespace vl
