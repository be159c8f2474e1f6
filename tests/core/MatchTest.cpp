// Looking keys up in "key:value," text: element rules, white space, and one parse serving many
// lookups.
#include "Match.h"

#include "KeyValueText.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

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

// Keys alike in their first bytes, in length or in all but one byte (zero bytes included), some
// repeated: every lookup gives what a front-to-back search for the first equal key gives.
TEST(MatchTest, LookupsAgreeWithAFrontToBackSearch)
{
    const char alphabet[] = {'a', 'b', '\0'};
    unsigned state = 7;
    const auto next = [&state](unsigned below)
    {
        state = state * 1103515245u + 12345u;
        return (state >> 16) % below;
    };
    std::vector<std::pair<std::string, std::string>> pairs;
    std::string text;
    for (int i = 0; i < 400; i++)
    {
        // Half the keys begin with the same eight bytes.
        std::string key(next(2) == 0 ? 8 : 1 + next(8), 'a');
        for (unsigned tail = next(5); tail > 0; tail--)
        {
            key.push_back(alphabet[next(3)]);
        }
        pairs.emplace_back(key, std::to_string(i));
        text += key + ":" + std::to_string(i) + ",";
    }
    const vl::KeyValueText parsed(text);
    std::vector<std::string> wanted;
    for (const auto& pair : pairs)
    {
        wanted.push_back(pair.first);
        wanted.push_back(pair.first + "b"); // mostly absent
        wanted.push_back(pair.first.substr(0, pair.first.size() - 1));
    }
    for (const std::string& key : wanted)
    {
        std::string expected;
        for (const auto& pair : pairs)
        {
            if (pair.first == key)
            {
                expected = pair.second;
                break;
            }
        }
        EXPECT_EQ(parsed.getValue(key), expected) << "key of " << key.size() << " bytes";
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
