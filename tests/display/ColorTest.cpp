// Colour conversions, display names and the names files use.
#include "Color.h"

#include "EngineFixture.h"
#include "LogManager.h"

#include <SFML/Graphics/Color.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using vl::Color;

// Feeds named, CUSTOM and out-of-range colours to the conversions, and checks what they return,
// what they leave in the caller's variables and what they log. SetUp starts the engine and then
// raises the log level to 5, which the log checks depend on: the last test goes back to level 0
// and finds the same calls silent.
class ColorTest : public vltest::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        ASSERT_EQ(startEngine(), 0);
        vl::LogManager::getInstance().setLogLevel(5);
    }
};

struct NamedCase
{
    Color color;
    unsigned char r, g, b;
    const char* display_name;
    const char* file_name;
};

const NamedCase NAMED[] = {
    {vl::BLACK, 0, 0, 0, "Black", "black"},   {vl::RED, 255, 0, 0, "Red", "red"},
    {vl::GREEN, 0, 255, 0, "Green", "green"}, {vl::YELLOW, 255, 255, 0, "Yellow", "yellow"},
    {vl::BLUE, 0, 0, 255, "Blue", "blue"},    {vl::MAGENTA, 255, 0, 255, "Magenta", "magenta"},
    {vl::CYAN, 0, 255, 255, "Cyan", "cyan"},  {vl::WHITE, 255, 255, 255, "White", "white"},
};

TEST_F(ColorTest, NamedColoursConvertAndNameConsistently)
{
    for (const NamedCase& c : NAMED)
    {
        SCOPED_TRACE(c.display_name);
        // The bytes start at 7, which no row expects, so a channel that is never written shows up:
        // for black, an untouched r would read 7 instead of 0.
        unsigned char r = 7, g = 7, b = 7;
        vl::colorToRGB(c.color, r, g, b);
        EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{c.r, c.g, c.b}));
        EXPECT_EQ(vl::colorToSFML(c.color), sf::Color(c.r, c.g, c.b, 255));
        EXPECT_EQ(vl::colorToRgba(c.color), (vl::Rgba{c.r, c.g, c.b, 255}));
        EXPECT_EQ(vl::colorToString(c.color), c.display_name);
        // CUSTOM is in no row of NAMED, so a match below means that colorFromName() really stored
        // the colour.
        Color from_name = vl::CUSTOM;
        EXPECT_EQ(vl::colorFromName(c.file_name, from_name), 0);
        EXPECT_EQ(from_name, c.color);
    }
    EXPECT_FALSE(logHas("not supported"));
}

TEST_F(ColorTest, CustomKeepsCallerBytesAndIsWhiteForSfml)
{
    unsigned char r = 1, g = 2, b = 3;
    vl::colorToRGB(vl::CUSTOM, r, g, b);
    EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(logHas("colorToRGB"));

    EXPECT_EQ(vl::colorToSFML(vl::CUSTOM), sf::Color::White);
    EXPECT_TRUE(logHas("colorToSFML(): Color is CUSTOM."));
    EXPECT_EQ(vl::colorToString(vl::CUSTOM), "Unknown color");
}

TEST_F(ColorTest, UnknownValuesLeaveBytesAndLogTheirNumber)
{
    for (int value : {9, -1, 42})
    {
        SCOPED_TRACE(value);
        const Color color = static_cast<Color>(value);
        EXPECT_EQ(vl::colorToRgba(color), (vl::Rgba{255, 255, 255, 255})); // silently white
        // Has to come before the two calls below, since both log "Color 9 not supported." for the
        // value 9 and this check would then find it.
        EXPECT_FALSE(logHas("Color " + std::to_string(value)));
        unsigned char r = 1, g = 2, b = 3;
        vl::colorToRGB(color, r, g, b);
        EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{1, 2, 3}));
        EXPECT_TRUE(logHas("colorToRGB(): Color " + std::to_string(value) + " not supported."));
        EXPECT_EQ(vl::colorToSFML(color), sf::Color::White);
        EXPECT_TRUE(logHas("colorToSFML(): Color " + std::to_string(value) + " not supported."));
        EXPECT_EQ(vl::colorToString(color), "Unknown color");
    }
}

TEST_F(ColorTest, FileNamesMatchOnlyExactLowerCase)
{
    for (const char* name : {"Black", "black ", " black", "grey", "default", ""})
    {
        SCOPED_TRACE(name);
        // A refused name must leave the caller's colour alone, so it starts as a real colour that
        // none of these names asks for.
        Color color = vl::CYAN;
        EXPECT_EQ(vl::colorFromName(name, color), -1);
        EXPECT_EQ(color, vl::CYAN);
    }
}

TEST_F(ColorTest, ConversionsAreQuietAtTheDefaultLogLevel)
{
    // At level 5 the tests above find a message for each of these two calls.
    vl::LogManager::getInstance().setLogLevel(0);
    vl::colorToSFML(vl::CUSTOM);
    vl::colorToSFML(static_cast<Color>(42));
    EXPECT_FALSE(logHas("colorToSFML"));
}

} // namespace
