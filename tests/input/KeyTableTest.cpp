// SFML key codes to engine keys, the held-key scan and the key names of recorded input.
#include "KeyTable.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace
{

using vl::Key;
using vl::KeyTable;

// Pins down how SFML key codes, engine keys and key names map to each other. The conversion is
// checked against a list of fixed pairs and then for clashes over the whole range of codes. The
// scan order for held keys and the names used in recorded input are checked by converting back to
// engine keys, so those tests build on toKey() being right.
struct Conversion
{
    int sfml_code; // as SFML 2.5 numbers it
    int key;
};

TEST(KeyTableTest, ConvertsSfmlCodesToEngineKeys)
{
    const Conversion cases[] = {
        {57, vl::SPACE},
        {58, vl::ENTER},
        {36, vl::ESCAPE},
        {60, vl::TAB},
        {71, vl::LEFT_ARROW},
        {72, vl::RIGHT_ARROW},
        {73, vl::UP_ARROW},
        {74, vl::DOWN_ARROW},
        {100, vl::PAUSE},
        {68, vl::MINUS},
        {67, vl::PLUS},
        {54, vl::TILDE},
        {50, vl::PERIOD},
        {49, vl::COMMA},
        {52, vl::SLASH},
        {55, vl::EQUAL},
        {53, vl::BACKSLASH},
        {69, vl::MULTIPLY},
        {51, vl::QUOTE},
        {48, vl::SEMICOLON},
        {37, vl::LEFT_CONTROL},
        {41, vl::RIGHT_CONTROL},
        {38, vl::LEFT_SHIFT},
        {42, vl::RIGHT_SHIFT},
        {85, vl::F1},
        {94, vl::F10},
        {95, vl::F11},
        {96, vl::F12},
        {0, vl::A},
        {3, vl::D},
        {25, vl::Z},
        {27, vl::NUM1},
        {35, vl::NUM9},
        {26, vl::NUM0},
        {59, vl::BACKSPACE},
        // Keys without a name: code + 97.
        {56, 153}, // Hyphen
        {-1, 96},  // a key SFML cannot identify
        {39, 136}, // left Alt
        {46, 143}, // left bracket
        {75, 172}, // keypad 0
        {99, 196}, // F15
    };
    for (const Conversion& c : cases)
    {
        SCOPED_TRACE(c.sfml_code);
        EXPECT_EQ(KeyTable::toKey(c.sfml_code), c.key);
    }
}

TEST(KeyTableTest, NoTwoSfmlKeysGiveTheSameEngineKey)
{
    std::set<int> keys;
    // The range starts at Unknown, which is -1, so the code for unidentified keys must not clash
    // with a real key either. insert() reports false in second when the key was already there.
    for (int code = sf::Keyboard::Unknown; code < sf::Keyboard::KeyCount; code++)
    {
        EXPECT_TRUE(keys.insert(KeyTable::toKey(code)).second) << "code " << code;
    }
}

TEST(KeyTableTest, HeldScanCoversEveryNamedKeyButF11AndF12InItsOrder)
{
    // The order matters as well as the content, because held keys are reported in the order of the
    // scan.
    std::vector<int> expected = {
        vl::UP_ARROW,     vl::DOWN_ARROW,    vl::LEFT_ARROW, vl::RIGHT_ARROW, vl::SPACE,
        vl::ENTER,        vl::TAB,           vl::ESCAPE,     vl::PAUSE,       vl::MINUS,
        vl::PLUS,         vl::TILDE,         vl::PERIOD,     vl::COMMA,       vl::SLASH,
        vl::EQUAL,        vl::BACKSLASH,     vl::MULTIPLY,   vl::QUOTE,       vl::SEMICOLON,
        vl::LEFT_CONTROL, vl::RIGHT_CONTROL, vl::LEFT_SHIFT, vl::RIGHT_SHIFT};
    for (int key = vl::F1; key <= vl::F10; key++)
    {
        expected.push_back(key);
    }
    // Counts straight from A through the letters to NUM9, which needs these enum values to follow
    // one another without a gap. NUM0 stands outside that run and is added afterwards.
    for (int key = vl::A; key <= vl::NUM9; key++)
    {
        expected.push_back(key);
    }
    expected.push_back(vl::NUM0);
    expected.push_back(vl::BACKSPACE);

    std::vector<int> scanned;
    for (const sf::Keyboard::Key code : KeyTable::heldKeys())
    {
        scanned.push_back(KeyTable::toKey(code));
    }
    EXPECT_EQ(scanned, expected);
}

TEST(KeyTableTest, NamesReadBackToTheSameKey)
{
    for (int code = sf::Keyboard::Unknown; code < sf::Keyboard::KeyCount; code++)
    {
        const Key key = KeyTable::toKey(code);
        Key read = vl::UNDEFINED_KEY;
        // Keys without a name go through their number: code 56 gives key 153, is written as "153"
        // and must read back as 153.
        ASSERT_TRUE(KeyTable::keyFromName(KeyTable::keyName(key), read)) << KeyTable::keyName(key);
        EXPECT_EQ(read, key);
    }
    EXPECT_EQ(KeyTable::keyName(vl::LEFT_ARROW), "LEFT_ARROW");
    EXPECT_EQ(KeyTable::keyName(static_cast<Key>(153)), "153");
}

TEST(KeyTableTest, ReadsNamesInAnyCaseAndRefusesWhatNoKeyProduces)
{
    Key key = vl::UNDEFINED_KEY;
    EXPECT_TRUE(KeyTable::keyFromName("d", key));
    EXPECT_EQ(key, vl::D);
    EXPECT_TRUE(KeyTable::keyFromName("Left_Arrow", key));
    EXPECT_EQ(key, vl::LEFT_ARROW);

    // Numbers are accepted only for keys that have no name. 97 would be code 0 plus 97, but code 0
    // is A, so no key ever produces it. The others fail on a sign, trailing text, overflow or a
    // leading space, or are simply not key names.
    for (const char* name : {"", "DD", "F13", "97", "-1", "+153", "153x", "99999999999999", " A"})
    {
        // Set again for each name, so that a refused name which still wrote to the output would be
        // noticed.
        key = vl::Z;
        EXPECT_FALSE(KeyTable::keyFromName(name, key)) << name;
        EXPECT_EQ(key, vl::Z) << name;
    }
}

} // namespace
