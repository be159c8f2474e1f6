// Words one typo apart: added, dropped, replaced and swapped characters, and what is not a typo.
#include "Spelling.h"

#include <gtest/gtest.h>

namespace
{

TEST(SpellingTest, OneTypoApart)
{
    struct Case
    {
        const char* a;
        const char* b;
        bool expected;
    };
    const Case cases[] = {
        {"headles", "headless", true},   // dropped at the end
        {"eadless", "headless", true},   // dropped at the start
        {"headlesss", "headless", true}, // added
        {"heedless", "headless", true},  // replaced
        {"haedless", "headless", true},  // neighbours swapped
        {"headlses", "headless", true},  // neighbours swapped later on
        {"", "a", true},
        {"headless", "headless", false}, // equal
        {"hedles", "headless", false},   // two dropped
        {"haedlses", "headless", false}, // two swaps
        {"hxadlexs", "headless", false}, // two replaced
        {"sselddaeh", "headless", false},
        {"ab", "ba", true},
        {"abc", "cba", false}, // a swap of characters that are not neighbours
        {"", "", false},
        {"", "ab", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(vl::isOneTypoApart(c.a, c.b), c.expected);
        EXPECT_EQ(vl::isOneTypoApart(c.b, c.a), c.expected);
    }
}

} // namespace
