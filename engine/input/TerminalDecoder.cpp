/// Terminal bytes to key presses and mouse reports.
#include "TerminalDecoder.h"

#include <algorithm>

namespace vl
{

namespace
{

const char ESC = '\x1b';

// Longer than any sequence a terminal sends for a key or the mouse: a longer one is noise.
const std::size_t MAX_SEQUENCE = 32;

// Mouse coordinates past this are clamped, so that no number in the input can overflow.
const int MAX_MOUSE_CELL = 100000;

struct CharKey
{
    const char* chars;
    sf::Keyboard::Key key;
};

// Punctuation as the key that types it on a US keyboard; '-', '+' and '*' are the named keys
// (MINUS, PLUS, MULTIPLY) a game is likely to ask for.
const CharKey CHAR_KEYS[] = {
    {"-_", sf::Keyboard::Subtract},  {"+", sf::Keyboard::Add},
    {"=", sf::Keyboard::Equal},      {"`~", sf::Keyboard::Tilde},
    {".>", sf::Keyboard::Period},    {",<", sf::Keyboard::Comma},
    {"/?", sf::Keyboard::Slash},     {"\\|", sf::Keyboard::Backslash},
    {"*", sf::Keyboard::Multiply},   {"'\"", sf::Keyboard::Quote},
    {";:", sf::Keyboard::Semicolon}, {"[{", sf::Keyboard::LBracket},
    {"]}", sf::Keyboard::RBracket},  {")", sf::Keyboard::Num0},
    {"!", sf::Keyboard::Num1},       {"@", sf::Keyboard::Num2},
    {"#", sf::Keyboard::Num3},       {"$", sf::Keyboard::Num4},
    {"%", sf::Keyboard::Num5},       {"^", sf::Keyboard::Num6},
    {"&", sf::Keyboard::Num7},       {"(", sf::Keyboard::Num9},
    {" ", sf::Keyboard::Space},      {"\r\n", sf::Keyboard::Enter},
    {"\t", sf::Keyboard::Tab},       {"\x7f\b", sf::Keyboard::Backspace},
};

/// The key a plain byte types, or Unknown.
sf::Keyboard::Key byteKey(unsigned char byte)
{
    if (byte >= 'a' && byte <= 'z')
    {
        return static_cast<sf::Keyboard::Key>(sf::Keyboard::A + (byte - 'a'));
    }
    if (byte >= 'A' && byte <= 'Z')
    {
        return static_cast<sf::Keyboard::Key>(sf::Keyboard::A + (byte - 'A'));
    }
    if (byte >= '0' && byte <= '9')
    {
        return static_cast<sf::Keyboard::Key>(sf::Keyboard::Num0 + (byte - '0'));
    }
    for (const CharKey& entry : CHAR_KEYS)
    {
        for (const char* p = entry.chars; *p != '\0'; p++)
        {
            if (static_cast<unsigned char>(*p) == byte)
            {
                return entry.key;
            }
        }
    }
    return sf::Keyboard::Unknown;
}

/// The key of "ESC [ n ~" (the number n).
sf::Keyboard::Key tildeKey(int number)
{
    switch (number)
    {
    case 1:
    case 7:
        return sf::Keyboard::Home;
    case 2:
        return sf::Keyboard::Insert;
    case 3:
        return sf::Keyboard::Delete;
    case 4:
    case 8:
        return sf::Keyboard::End;
    case 5:
        return sf::Keyboard::PageUp;
    case 6:
        return sf::Keyboard::PageDown;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
        return static_cast<sf::Keyboard::Key>(sf::Keyboard::F1 + (number - 11));
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
        return static_cast<sf::Keyboard::Key>(sf::Keyboard::F6 + (number - 17));
    case 23:
    case 24:
    case 25:
    case 26:
        return static_cast<sf::Keyboard::Key>(sf::Keyboard::F11 + (number - 23));
    case 28:
        return sf::Keyboard::F15;
    default:
        return sf::Keyboard::Unknown;
    }
}

/// The key of a final letter shared by "ESC [ x" and "ESC O x" (arrows, Home, End, F1-F4).
sf::Keyboard::Key letterKey(char final)
{
    switch (final)
    {
    case 'A':
        return sf::Keyboard::Up;
    case 'B':
        return sf::Keyboard::Down;
    case 'C':
        return sf::Keyboard::Right;
    case 'D':
        return sf::Keyboard::Left;
    case 'H':
        return sf::Keyboard::Home;
    case 'F':
        return sf::Keyboard::End;
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
        return static_cast<sf::Keyboard::Key>(sf::Keyboard::F1 + (final - 'P'));
    default:
        return sf::Keyboard::Unknown;
    }
}

/// The key of the numeric keypad in application mode ("ESC O x").
sf::Keyboard::Key keypadKey(char final)
{
    if (final >= 'p' && final <= 'y')
    {
        return static_cast<sf::Keyboard::Key>(sf::Keyboard::Numpad0 + (final - 'p'));
    }
    switch (final)
    {
    case 'M':
        return sf::Keyboard::Enter;
    case 'j':
        return sf::Keyboard::Multiply;
    case 'k':
        return sf::Keyboard::Add;
    case 'm':
        return sf::Keyboard::Subtract;
    case 'n':
        return sf::Keyboard::Period;
    case 'o':
        return sf::Keyboard::Divide;
    case 'X':
        return sf::Keyboard::Equal;
    default:
        return letterKey(final);
    }
}

/// Reads up to three ';'-separated numbers (missing ones are 0, large ones clamped); false if
/// anything else is in the text.
bool readNumbers(const std::string& text, int numbers[3], int& count)
{
    count = 0;
    numbers[0] = numbers[1] = numbers[2] = 0;
    bool in_number = false;
    for (const char c : text)
    {
        if (c == ';')
        {
            if (++count >= 3)
            {
                return false;
            }
            in_number = false;
            continue;
        }
        if (c < '0' || c > '9')
        {
            return false;
        }
        in_number = true;
        numbers[count] = std::min(numbers[count] * 10 + (c - '0'), MAX_MOUSE_CELL);
    }
    if (in_number || count > 0)
    {
        count++;
    }
    return true;
}

TerminalDecoder::Report keyReport(sf::Keyboard::Key key)
{
    return {TerminalDecoder::Report::KEY, key, UNDEFINED_MOUSE_BUTTON, 0, 0};
}

} // namespace

TerminalDecoder::TerminalDecoder()
    : dropped(0)
    , discarding(false)
{
}

void TerminalDecoder::feed(const char* bytes, std::size_t count, std::vector<Report>& reports)
{
    for (std::size_t i = 0; i < count; i++)
    {
        if (discarding)
        {
            // The rest of an overlong sequence, up to its final byte.
            dropped++;
            discarding = bytes[i] < 0x40 || bytes[i] > 0x7e;
            continue;
        }
        if (pending.empty())
        {
            decodeByte(static_cast<unsigned char>(bytes[i]), reports);
            continue;
        }
        if (bytes[i] == ESC && pending.size() == 1)
        {
            // Escape pressed twice, or Escape then a sequence: the first one is the key.
            reports.push_back(keyReport(sf::Keyboard::Escape));
            continue;
        }
        pending += bytes[i];
        std::size_t unknown_length = 0;
        const int length = decodeEscape(reports, unknown_length);
        if (length > 0)
        {
            pending.clear();
        }
        else if (length == 0 && pending.size() >= MAX_SEQUENCE)
        {
            dropped += static_cast<int>(pending.size());
            pending.clear();
            discarding = true;
        }
        else if (length < 0)
        {
            dropped += static_cast<int>(unknown_length);
            const std::string rest = pending.substr(unknown_length);
            pending.clear();
            feed(rest.data(), rest.size(), reports);
        }
    }
}

void TerminalDecoder::flush(std::vector<Report>& reports)
{
    if (pending.size() == 1)
    {
        reports.push_back(keyReport(sf::Keyboard::Escape));
    }
    else
    {
        dropped += static_cast<int>(pending.size());
    }
    pending.clear();
    discarding = false;
}

int TerminalDecoder::takeDropped()
{
    const int count = dropped;
    dropped = 0;
    return count;
}

void TerminalDecoder::decodeByte(unsigned char byte, std::vector<Report>& reports)
{
    if (byte == static_cast<unsigned char>(ESC))
    {
        pending.assign(1, ESC);
        return;
    }
    const sf::Keyboard::Key key = byteKey(byte);
    if (key == sf::Keyboard::Unknown)
    {
        dropped++; // other control characters, and bytes of characters beyond ASCII
        return;
    }
    reports.push_back(keyReport(key));
}

int TerminalDecoder::decodeEscape(std::vector<Report>& reports, std::size_t& unknown_length)
{
    if (pending[1] == '[')
    {
        return decodeCsi(reports, unknown_length);
    }
    if (pending[1] == 'O')
    {
        const int length = decodeSs3(reports);
        unknown_length = 3;
        return length;
    }
    // Alt with a key: the terminal puts an escape byte in front of it.
    const sf::Keyboard::Key key = byteKey(static_cast<unsigned char>(pending[1]));
    if (key == sf::Keyboard::Unknown)
    {
        unknown_length = 2;
        return -1;
    }
    reports.push_back(keyReport(key));
    return 2;
}

int TerminalDecoder::decodeCsi(std::vector<Report>& reports, std::size_t& unknown_length)
{
    if (pending.size() < 3)
    {
        return 0;
    }
    if (pending[2] == 'M')
    {
        return decodeOldMouse(reports);
    }
    if (pending[2] == '[')
    {
        // The Linux console's F1 to F5: ESC [ [ A ... E.
        if (pending.size() < 4)
        {
            return 0;
        }
        unknown_length = 4;
        if (pending[3] < 'A' || pending[3] > 'E')
        {
            return -1;
        }
        reports.push_back(
            keyReport(static_cast<sf::Keyboard::Key>(sf::Keyboard::F1 + (pending[3] - 'A'))));
        return 4;
    }
    const std::size_t last = pending.size() - 1;
    const char final = pending[last];
    if (final >= 0x20 && final <= 0x3f)
    {
        return 0; // parameters and intermediates: the final byte is still to come
    }
    if (final < 0x40 || final > 0x7e)
    {
        unknown_length = last; // the byte that broke the sequence is read again on its own
        return -1;
    }
    unknown_length = pending.size();
    std::string parameters = pending.substr(2, last - 2);
    const bool sgr_mouse = !parameters.empty() && parameters[0] == '<';
    if (sgr_mouse)
    {
        parameters.erase(0, 1);
    }
    int numbers[3];
    int count = 0;
    if (!readNumbers(parameters, numbers, count))
    {
        return -1;
    }
    if (sgr_mouse)
    {
        if ((final != 'M' && final != 'm') || count != 3 || numbers[1] < 1 || numbers[2] < 1)
        {
            return -1;
        }
        addMouse(numbers[0], numbers[1] - 1, numbers[2] - 1, final == 'm', reports);
        return static_cast<int>(pending.size());
    }
    sf::Keyboard::Key key = sf::Keyboard::Unknown;
    if (final == '~')
    {
        key = tildeKey(numbers[0]);
    }
    else if (final == 'Z')
    {
        key = sf::Keyboard::Tab; // Shift+Tab
    }
    else
    {
        key = letterKey(final); // modifiers ("1;5A") are left out: keys only
    }
    if (key == sf::Keyboard::Unknown)
    {
        return -1;
    }
    reports.push_back(keyReport(key));
    return static_cast<int>(pending.size());
}

int TerminalDecoder::decodeSs3(std::vector<Report>& reports)
{
    if (pending.size() < 3)
    {
        return 0;
    }
    const sf::Keyboard::Key key = keypadKey(pending[2]);
    if (key == sf::Keyboard::Unknown)
    {
        return -1;
    }
    reports.push_back(keyReport(key));
    return 3;
}

int TerminalDecoder::decodeOldMouse(std::vector<Report>& reports)
{
    // ESC [ M and three bytes: button + 32, column + 33, row + 33.
    if (pending.size() < 6)
    {
        return 0;
    }
    const int code = static_cast<unsigned char>(pending[3]) - 32;
    const int column = static_cast<unsigned char>(pending[4]) - 33;
    const int row = static_cast<unsigned char>(pending[5]) - 33;
    if (code < 0 || column < 0 || row < 0)
    {
        dropped += 6;
        return 6;
    }
    addMouse(code, column, row, false, reports);
    return 6;
}

void TerminalDecoder::addMouse(
    int code, int column, int row, bool released, std::vector<Report>& reports)
{
    if ((code & 64) != 0 && (code & 128) == 0)
    {
        return; // the wheel means nothing to the engine, as in the window
    }
    Report report = {Report::POINTER, sf::Keyboard::Unknown, UNDEFINED_MOUSE_BUTTON, column, row};
    if ((code & 32) != 0)
    {
        reports.push_back(report);
        return;
    }
    const int low = code & 3;
    if ((code & 128) == 0 && low != 3)
    {
        const MouseButton buttons[] = {LEFT, MIDDLE, RIGHT};
        report.button = buttons[low];
    }
    report.kind =
        released || ((code & 128) == 0 && low == 3) ? Report::BUTTON_UP : Report::BUTTON_DOWN;
    reports.push_back(report);
}

} // namespace vl
