// Looking keys up in "key:value," text: element rules, white space, and one parse serving many
// lookups.
#include "Match.h"

#include "EngineFixture.h"
#include "KeyValueText.h"
#include "LogManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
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

// Every key looked up gives the value of the first pair with an equal key, as a front-to-back
// search finds it, or "": looked up in turn in one parse of text, and as the only lookup of a
// parse of its own (a parse's first lookup is searched otherwise than the later ones).
void expectFirstValues(const std::string& text,
                       const std::vector<std::pair<std::string, std::string>>& pairs,
                       const std::vector<std::string>& keys)
{
    const vl::KeyValueText parsed(text);
    for (const std::string& key : keys)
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
        EXPECT_EQ(vl::KeyValueText(text).getValue(key), expected)
            << "first lookup, key of " << key.size() << " bytes";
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
    std::vector<std::string> wanted;
    for (const auto& pair : pairs)
    {
        wanted.push_back(pair.first);
        wanted.push_back(pair.first + "b"); // mostly absent
        wanted.push_back(pair.first.substr(0, pair.first.size() - 1));
    }
    expectFirstValues(text, pairs, wanted);
}

// match's rules written out plainly, byte by byte: the pairs of text in text order.
std::vector<std::pair<std::string, std::string>> pairsByTheRules(const std::string& text)
{
    std::string kept;
    for (char c : text)
    {
        if (!std::isspace(static_cast<unsigned char>(c)))
        {
            kept.push_back(c);
        }
    }
    std::vector<std::pair<std::string, std::string>> pairs;
    std::vector<std::string> elements(1);
    for (char c : kept)
    {
        if (c == ',')
        {
            elements.emplace_back();
        }
        else
        {
            elements.back().push_back(c);
        }
    }
    for (const std::string& element : elements)
    {
        if (element.empty())
        {
            continue;
        }
        std::vector<std::string> parts; // the runs between colons, empty ones left out
        std::string run;
        for (char c : element + ":")
        {
            if (c != ':')
            {
                run.push_back(c);
            }
            else if (!run.empty())
            {
                parts.push_back(run);
                run.clear();
            }
        }
        if (parts.empty())
        {
            break; // an element of colons only ends the parse
        }
        // The key is the first run, the value the second; later runs are ignored.
        pairs.emplace_back(parts[0], parts.size() > 1 ? parts[1] : "");
    }
    return pairs;
}

// Texts of blanks, separators, zero and high bytes and keys up to twelve bytes long: the parse
// keeps what it was given and finds the pairs and first values that the rules give.
TEST(MatchTest, ParsesEveryTextAsTheRulesSay)
{
    const char bytes[] = {'a', 'a', 'b', ':', ':', ',', ',', ' ', '\t', '\n', '\0', '\xff'};
    unsigned state = 11;
    const auto next = [&state](unsigned below)
    {
        state = state * 1103515245u + 12345u;
        return (state >> 16) % below;
    };
    for (int round = 0; round < 400; round++)
    {
        std::string text;
        for (unsigned length = next(40); length > 0; length--)
        {
            text.push_back(bytes[next(sizeof(bytes))]);
            if (next(8) == 0)
            {
                text += "aaaaaaaa"; // keys alike in their first eight bytes
            }
        }
        SCOPED_TRACE("round " + std::to_string(round));
        const auto expected = pairsByTheRules(text);
        const vl::KeyValueText parsed(text);
        EXPECT_EQ(parsed.getGivenText(), text);
        std::vector<std::string> keys;
        for (const auto& pair : expected)
        {
            keys.push_back(pair.first);
        }
        EXPECT_EQ(parsed.getKeys(), std::vector<std::string_view>(keys.begin(), keys.end()));
        keys.insert(keys.end(), {"", "a", "b", "ab", std::string(1, '\0'), "aaaaaaaaa"});
        expectFirstValues(text, expected, keys);
    }
}

// Every byte value at every place of the first three words of eight bytes: white space of the
// C locale, and nothing else, is removed from keys and values.
TEST(MatchTest, RemovesWhiteSpaceAndNothingElseWhereverItIs)
{
    for (int value = 0; value < 256; value++)
    {
        const char c = static_cast<char>(value);
        if (c == ',' || c == ':')
        {
            continue;
        }
        const bool blank = std::isspace(value) != 0;
        for (std::size_t place = 0; place < 24; place++)
        {
            std::string key(24, 'k');
            key[place] = c;
            const std::string value_text = std::string(place, 'v') + c + "w";
            const std::string text = key + ":" + value_text + ",";
            const auto kept = [blank, c](std::string s)
            {
                if (blank)
                {
                    s.erase(std::remove(s.begin(), s.end(), c), s.end());
                }
                return s;
            };
            SCOPED_TRACE("byte " + std::to_string(value) + " at " + std::to_string(place));
            const std::string kept_key = kept(key);
            const vl::KeyValueText parsed(text);
            EXPECT_EQ(parsed.getGivenText(), text);
            EXPECT_EQ(parsed.getKeys(), std::vector<std::string_view>{kept_key});
            EXPECT_EQ(parsed.getValue(kept_key), kept(value_text));
        }
    }
}

TEST(MatchTest, KeysComeInOrderWithRepeats)
{
    EXPECT_EQ(vl::KeyValueText(" a:1,b : 2,,a:3,c").getKeys(),
              (std::vector<std::string_view>{"a", "b", "a", "c"}));
    EXPECT_EQ(vl::KeyValueText("a:1,::,b:2").getKeys(), std::vector<std::string_view>{"a"});
    EXPECT_EQ(vl::KeyValueText("").getKeys(), std::vector<std::string_view>());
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

using MatchTraceTest = vltest::EngineFixture;

// At the finest level a lookup lists the comparisons a front-to-back search makes: the keys in
// text order up to the first equal one, or all of them.
TEST_F(MatchTraceTest, ALookupListsTheKeysInTextOrderUpToTheOneFound)
{
    ASSERT_EQ(startEngine(), 0);
    vl::LogManager::getInstance().setLogLevel(28);
    const vl::KeyValueText parsed(" zz:1,,a b:2,b:3 , ab:4");
    EXPECT_EQ(parsed.getValue("b"), "3");
    EXPECT_EQ(parsed.getValue("x"), "");
    std::vector<std::string> comparisons;
    for (const std::string& message : logMessages())
    {
        if (message.find(" == ") != std::string::npos)
        {
            comparisons.push_back(message);
        }
    }
    EXPECT_EQ(comparisons, (std::vector<std::string>{"match(): 0: zz == b?", "match(): 1: ab == b?",
                                                     "match(): 2: b == b?", "match(): 0: zz == x?",
                                                     "match(): 1: ab == x?", "match(): 2: b == x?",
                                                     "match(): 3: ab == x?"}));
}

} // namespace
