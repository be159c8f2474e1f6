// Looking keys up in "key:value," text: element rules, white space, and one parse serving many
// lookups.
#include "Match.h"

#include "KeyValueText.h"

#include <gtest/gtest.h>

namespace
{

struct MatchCase
{
    const char* text;
    const char* key;
    const char* expected;
};

TEST(MatchTest, FollowsTheElementRules)
{
    const MatchCase cases[] = {
        {"a:1,b:2", "b", "2"},
        {"a:1,b:2", "c", ""},
        {"  a : 1 ,\tb:two words\r\n,", "b", "twowords"},
        {"window_title:My Game,", "window_title", "MyGame"},
        {"a:1,::,b:2", "b", ""},  // an element of colons only ends the parse
        {"a:1,::,b:2", "a", "1"}, // ... keeping what came before it
        {"a:1,a:2", "a", "1"},    // the first occurrence wins
        {"b:1,a:2,b:3,a:4,a:5", "a", "2"},
        {"a", "a", ""},             // no colon: a key without a value
        {":x", "x", ""},            // leading colons are skipped
        {"a:b:c", "a", "b"},        // parts after the value are ignored
        {"a::b", "a", "b"},         // a run of colons is one separator
        {",,a:1,,,b:2,", "b", "2"}, // empty elements are skipped
        {"A:1", "a", ""},           // keys are case-sensitive
        {"frame_time:20font_scale:1.5,", "frame_time", "20font_scale"},
        {"frame_time:20font_scale:1.5,", "font_scale", ""},
        {",", "", ""},
    };
    for (const MatchCase& c : cases)
    {
        SCOPED_TRACE(std::string("text '") + c.text + "', key '" + c.key + "'");
        EXPECT_EQ(vl::match(c.text, c.key), c.expected);
    }
}

TEST(MatchTest, NothingIsRememberedBetweenCalls)
{
    EXPECT_EQ(vl::match("a:1,b:2", "b"), "2");
    EXPECT_EQ(vl::match("", "a"), ""); // an empty text holds no pairs
}

TEST(MatchTest, OneParseAnswersEveryKey)
{
    const vl::KeyValueText parsed(" a : 1 ,b:2,,a:3,c,d:x:y,::,e:5");
    const MatchCase cases[] = {
        {"", "a", "1"}, {"", "b", "2"}, {"", "c", ""},
        {"", "d", "x"}, {"", "e", ""}, // after the element of colons
        {"", "", ""},   {"", "x", ""},
    };
    for (const MatchCase& c : cases)
    {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(parsed.getValue(c.key), c.expected);
    }
}

TEST(MatchTest, KeysComeInOrderWithRepeats)
{
    EXPECT_EQ(vl::KeyValueText(" a:1,b : 2,,a:3,c").getKeys(),
              (std::vector<std::string>{"a", "b", "a", "c"}));
    EXPECT_EQ(vl::KeyValueText("a:1,::,b:2").getKeys(), std::vector<std::string>{"a"});
    EXPECT_EQ(vl::KeyValueText("").getKeys(), std::vector<std::string>());
}

TEST(MatchTest, KeyIsComparedUnchanged)
{
    EXPECT_EQ(vl::match("a b:1", "ab"), "1");
    EXPECT_EQ(vl::match("a b:1", "a b"), "");
}

TEST(MatchTest, BinaryBytesAreOrdinaryText)
{
    const char bytes[] = "k\0ey:v\xff\x01,x:1";
    const std::string text(bytes, sizeof(bytes) - 1);
    EXPECT_EQ(vl::match(text, std::string("k\0ey", 4)), "v\xff\x01");
    EXPECT_EQ(vl::match(text, "x"), "1");
}

} // namespace
