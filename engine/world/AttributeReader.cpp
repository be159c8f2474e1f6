/// Typed lookups in attribute text, and the raw form of a value for readers that need its blanks.
#include "AttributeReader.h"

#include "LogManager.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace vl
{

namespace
{

const char* const WHITE_SPACE = " \t\n\v\f\r"; // what match removes
const char* const SEPARATOR = ": \t\n\v\f\r";  // a run of colons, with the blanks match drops

// Whether text with its white space removed equals key, without building that text.
bool equalsWithoutWhiteSpace(std::string_view text, std::string_view key)
{
    // Counts the key characters matched so far, so blanks inside a written key do not matter: " no
    // _soft " equals "no_soft".
    std::size_t at = 0;
    for (char c : text)
    {
        // The cast is needed because isspace is undefined for negative values, which a plain char
        // can hold for bytes above 127.
        if (std::isspace(static_cast<unsigned char>(c)))
        {
            continue;
        }
        // The size test comes first, so a text longer than the key fails here instead of indexing
        // past the key's end.
        if (at == key.size() || key[at] != c)
        {
            return false;
        }
        at++;
    }
    // Refuses a text that is only the start of the key: "spe" against "speed" stops at 3 of 5.
    return at == key.size();
}

// The log formats print keys with "%.*s", whose precision argument must be an int. The precision
// is needed because a string_view need not end in a null character.
int length(std::string_view text)
{
    return static_cast<int>(text.size());
}

} // namespace

AttributeReader::AttributeReader(std::string text, const char* init_origin)
    : p_parsed(std::make_shared<const KeyValueText>(std::move(text)))
    , origin(init_origin)
{
}

// Copies only the shared pointer, so both readers look at one immutable parse, which lives until
// the last of them is gone.
AttributeReader::AttributeReader(const AttributeReader& other, const char* init_origin)
    : p_parsed(other.p_parsed)
    , origin(init_origin)
{
}

std::string AttributeReader::getValue(std::string_view key) const
{
    return p_parsed->getValue(key);
}

// Walks the given text anew on each call, element by element, and stops at the first one whose key
// matches. In "type: big ship," the key spans 0 to 4 and the value starts at 6, giving "big ship";
// with its white space removed it would be "bigship".
std::string AttributeReader::getRawValue(std::string_view key) const
{
    // The elements, keys and values that match finds, taken from the text before its white
    // space is removed.
    const std::string_view text = p_parsed->getGivenText();
    std::size_t start = 0;
    while (start <= text.size())
    {
        // Without a further comma, find gives npos; min turns that into the text's size, so the
        // last element needs no closing comma. start then becomes size + 1, which ends the loop.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view element = text.substr(start, comma - start);
        start = comma + 1;
        if (element.find_first_not_of(WHITE_SPACE) == std::string_view::npos)
        {
            continue; // empty after white space is removed: skipped
        }
        const std::size_t key_start = element.find_first_not_of(SEPARATOR);
        if (key_start == std::string_view::npos)
        {
            return ""; // an element of colons ends the parse
        }
        const std::size_t key_end = std::min(element.find(':', key_start), element.size());
        // key_start has already skipped leading colons and blanks; the comparison takes care of
        // blanks inside and after the key.
        if (!equalsWithoutWhiteSpace(element.substr(key_start, key_end - key_start), key))
        {
            continue;
        }
        const std::size_t value_start = element.find_first_not_of(SEPARATOR, key_end);
        // The key is there but only colons or blanks follow it, so the search ends with an empty
        // value and later elements with the same key are not looked at.
        if (value_start == std::string_view::npos)
        {
            return "";
        }
        // A further colon ends the value and the rest of the element is dropped: "a:b:c" gives "b"
        // for the key "a".
        const std::size_t value_end = std::min(element.find(':', value_start), element.size());
        return std::string(element.substr(value_start, value_end - value_start));
    }
    return "";
}

bool AttributeReader::readString(std::string_view key, std::string& value) const
{
    const std::string found = getValue(key);
    if (found.empty())
    {
        return false;
    }
    LogManager::getInstance().writeLog(20, "%s: %.*s is %s", origin, length(key), key.data(),
                                       found.c_str());
    // Assigned only after the empty test, so a caller can preload value with a default and ignore
    // the result.
    value = found;
    return true;
}

bool AttributeReader::readQuoted(std::string_view key, std::string& value) const
{
    const std::string found = getValue(key);
    if (found.empty())
    {
        return false;
    }
    LogManager::getInstance().writeLog(20, "%s: %.*s is '%s'", origin, length(key), key.data(),
                                       found.c_str());
    value = found;
    return true;
}

bool AttributeReader::readBool(std::string_view key, bool& value) const
{
    std::string found;
    if (!readString(key, found))
    {
        return false;
    }
    // The match is exact: "TRUE" and "1" both store false, and the read still counts as
    // successful.
    value = found == "true";
    return true;
}

bool AttributeReader::readInt(std::string_view key, int& value, int min, int max) const
{
    const std::string found = getValue(key);
    int number = 0;
    // The conversion goes into a local number, so a refused value leaves the caller's variable as
    // it was.
    if (found.empty() || !toInt(key, found, number, min, max))
    {
        return false;
    }
    LogManager::getInstance().writeLog(20, "%s: %.*s is %d", origin, length(key), key.data(),
                                       number);
    value = number;
    return true;
}

bool AttributeReader::readFloat(std::string_view key, float& value) const
{
    const std::string found = getValue(key);
    float number = 0;
    if (found.empty() || !toFloat(key, found, number))
    {
        return false;
    }
    // A float passed through variable arguments becomes a double in any case; the cast only spells
    // that out.
    LogManager::getInstance().writeLog(20, "%s: %.*s is %.2f", origin, length(key), key.data(),
                                       static_cast<double>(number));
    value = number;
    return true;
}

bool AttributeReader::toInt(
    std::string_view key, const std::string& text, int& value, int min, int max) const
{
    // strtoll sets errno on overflow but does not clear it on success, so an ERANGE left by an
    // earlier call would refuse a good number.
    errno = 0;
    const long long number = std::strtoll(text.c_str(), nullptr, 10);
    // The limits are tested while the number is still a long long, before narrowing. With the
    // default limits and a 32-bit int, "3000000000" parses without ERANGE but is above INT_MAX, so
    // it is refused here. Both limits themselves are accepted.
    if (errno == ERANGE || number < min || number > max)
    {
        LogManager::getInstance().writeLog("%s: Warning! %.*s value '%s' out of range. Ignored.",
                                           origin, length(key), key.data(), text.c_str());
        return false;
    }
    value = static_cast<int>(number);
    return true;
}

bool AttributeReader::toFloat(std::string_view key, const std::string& text, float& value) const
{
    const float number = std::strtof(text.c_str(), nullptr);
    // One test covers both cases: "1e39" overflows a float to infinity, and "nan" or "inf" are
    // spellings strtof accepts.
    if (!std::isfinite(number))
    {
        LogManager::getInstance().writeLog(
            "%s: Warning! %.*s value '%s' not a finite number. Ignored.", origin, length(key),
            key.data(), text.c_str());
        return false;
    }
    value = number;
    return true;
}

} // namespace vl
