/// One-typo comparison of words.
#include "Spelling.h"

#include <cstddef>

namespace vl
{

namespace
{

// Whether the longer word is the shorter one with one character added (lengths differ by one).
bool isOneInsertionApart(std::string_view shorter, std::string_view longer)
{
    std::size_t i = 0;
    while (i < shorter.size() && shorter[i] == longer[i])
    {
        i++;
    }
    return shorter.compare(i, std::string_view::npos, longer, i + 1, std::string_view::npos) == 0;
}

// Whether two words of the same length differ by one replaced character or one swap of
// neighbours.
bool isOneChangeApart(std::string_view a, std::string_view b)
{
    std::size_t i = 0;
    while (i < a.size() && a[i] == b[i])
    {
        i++;
    }
    if (i == a.size())
    {
        return false; // equal
    }
    if (a.compare(i + 1, std::string_view::npos, b, i + 1, std::string_view::npos) == 0)
    {
        return true; // replaced
    }
    return i + 1 < a.size() && a[i] == b[i + 1] && a[i + 1] == b[i] &&
           a.compare(i + 2, std::string_view::npos, b, i + 2, std::string_view::npos) == 0;
}

} // namespace

bool isOneTypoApart(std::string_view a, std::string_view b)
{
    if (a.size() == b.size())
    {
        return isOneChangeApart(a, b);
    }
    if (a.size() + 1 == b.size())
    {
        return isOneInsertionApart(a, b);
    }
    if (b.size() + 1 == a.size())
    {
        return isOneInsertionApart(b, a);
    }
    return false;
}

} // namespace vl
