// Which pixels two frames' draw lists may colour differently.
#include "DrawList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace
{

using Box = vl::DrawList::PixelBox;

// Item n covers its own block of pixels, far from the others.
Box boxOf(int n)
{
    return {n * 10, 0, n * 10 + 5, 5};
}

// A list from letters: 'a'..'z' quads, 'A'..'Z' polygons; the same letter is the same item.
vl::DrawList listOf(const std::string& letters)
{
    vl::DrawList list;
    for (char letter : letters)
    {
        const int n = std::tolower(letter) - 'a';
        if (std::isupper(letter))
        {
            list.addPolygon(vl::Polygon{3, 10.0f, static_cast<float>(n), 0, 0, {1, 2, 3, 255}},
                            boxOf(n));
            continue;
        }
        const sf::Vertex corner(sf::Vector2f(static_cast<float>(n), 0.5f), sf::Color::Red);
        list.addQuad({corner, corner, corner, corner, corner, corner}, false, boxOf(n));
    }
    return list;
}

// The letters of the items whose blocks changed (a block changed twice counts once), in order;
// "everything" when too many items changed.
std::string changedLetters(const std::string& before, const std::string& now, std::size_t most)
{
    std::vector<Box> changed;
    if (!listOf(now).changedSince(listOf(before), most, changed))
    {
        return "everything";
    }
    std::string letters;
    for (const Box& box : changed)
    {
        letters += static_cast<char>('a' + box.left / 10);
    }
    std::sort(letters.begin(), letters.end());
    return letters;
}

TEST(DrawListTest, OnlyTheItemsWithoutAnEqualPartnerChangePixels)
{
    const struct
    {
        const char* before;
        const char* now;
        const char* changed;
    } cases[] = {
        {"abcde", "abcde", ""},     // nothing changed
        {"", "", ""},               //
        {"abcde", "abxde", "cx"},   // one item changed in place: where it was and is
        {"abcde", "xbcdy", "aexy"}, // at both ends
        {"abcde", "abxcde", "x"},   // one drawn only now
        {"abcde", "abde", "c"},     // one drawn only before
        {"abcde", "acbde", "c"},    // two swapped in the drawing order: one of them moved
        {"abcde", "", "abcde"},     // to and from an empty frame
        {"", "ab", "ab"},           //
        {"aBcDe", "aBcEe", "de"},   // polygons
        {"abcde", "aBcde", "b"},    // a quad and a polygon are never equal
        {"abcdefghijklmnopqrstu", "abcdefghijklmnopqrstuvwxyz", "vwxyz"},
        {"abcdefghijklmnopqrstuvwxyz", "azbcdefghijklmnopqrstuvwxy", "z"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(changedLetters(c.before, c.now, 100), c.changed)
            << "from \"" << c.before << "\" to \"" << c.now << "\"";
    }
}

TEST(DrawListTest, TooManyChangedItemsAskForTheWholeFrame)
{
    EXPECT_EQ(changedLetters("abcd", "efgh", 8), "abcdefgh");
    EXPECT_EQ(changedLetters("abcd", "efgh", 7), "everything");
    EXPECT_EQ(changedLetters("", "abcdefghi", 8), "everything");
}

TEST(DrawListTest, OverlappingBlocksBecomeOne)
{
    vl::DrawList before;
    vl::DrawList now;
    const sf::Vertex corner(sf::Vector2f(0, 0), sf::Color::Red);
    const sf::Vertex moved(sf::Vector2f(1, 0), sf::Color::Red);
    before.addQuad({corner, corner, corner, corner, corner, corner}, false, {0, 0, 10, 10});
    before.addQuad({corner, corner, corner, corner, corner, corner}, false, {50, 50, 60, 60});
    now.addQuad({moved, moved, moved, moved, moved, moved}, false, {5, 5, 15, 15});
    now.addQuad({moved, moved, moved, moved, moved, moved}, false, {14, 14, 20, 20});
    std::vector<Box> changed;
    ASSERT_TRUE(now.changedSince(before, 10, changed));
    std::vector<std::tuple<int, int, int, int>> blocks;
    for (const Box& box : changed)
    {
        blocks.emplace_back(box.left, box.top, box.right, box.bottom);
    }
    std::sort(blocks.begin(), blocks.end());
    const std::vector<std::tuple<int, int, int, int>> expected{{0, 0, 20, 20}, {50, 50, 60, 60}};
    EXPECT_EQ(blocks, expected);
}

TEST(DrawListTest, ABlockHoldsEveryPixelTheShapeMayTouch)
{
    const Box box = vl::DrawList::around(10.5f, 3.0f, 20.25f, 7.75f);
    EXPECT_EQ(std::make_tuple(box.left, box.top, box.right, box.bottom),
              std::make_tuple(9, 2, 22, 9));
    const float nan = std::nanf("");
    for (const Box& anywhere :
         {vl::DrawList::around(nan, 0, 1, 1), vl::DrawList::around(5, 5, 1, 1),
          vl::DrawList::around(-INFINITY, 0, INFINITY, 1)})
    {
        EXPECT_LE(anywhere.left, -100000);
        EXPECT_GE(anywhere.right, 100000);
        EXPECT_LE(anywhere.top, anywhere.bottom);
    }
}

} // namespace
