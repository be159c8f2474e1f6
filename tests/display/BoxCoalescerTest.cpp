// Joining blocks of changed pixels into a few: still apart, still covering every pixel.
#include "BoxCoalescer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>
#include <vector>

namespace
{

using Box = vl::DrawList::PixelBox;
using Corners = std::tuple<int, int, int, int>;

// Turns the boxes into sorted tuples, which compare with ==, so that two sets of boxes match
// whatever order they are in.
std::vector<Corners> cornersOf(std::vector<Box> boxes)
{
    std::vector<Corners> corners;
    for (const Box& box : boxes)
    {
        corners.emplace_back(box.left, box.top, box.right, box.bottom);
    }
    std::sort(corners.begin(), corners.end());
    return corners;
}

// Boxes of random sizes at random places within the square, none overlapping another.
std::vector<Box> apartBoxes(std::mt19937& random, std::size_t count, int square, int largest)
{
    std::vector<Box> boxes;
    // Draws again until a box fits, so the loop ends only if the square has room for count boxes;
    // callers must keep the number and sizes small for its area.
    while (boxes.size() < count)
    {
        const int left = static_cast<int>(random() % static_cast<unsigned>(square));
        const int top = static_cast<int>(random() % static_cast<unsigned>(square));
        // Sides are 1 to largest pixels long. Only the top left corner is kept inside the square,
        // so a right or bottom edge can reach square + largest - 1.
        const Box box{left, top, left + 1 + static_cast<int>(random() % largest),
                      top + 1 + static_cast<int>(random() % largest)};
        if (std::none_of(boxes.begin(), boxes.end(),
                         [&box](const Box& other) { return vl::overlaps(box, other); }))
        {
            boxes.push_back(box);
        }
    }
    return boxes;
}

TEST(BoxCoalescerTest, JoinsTheBoxesWhoseJointBoxAddsTheFewestPixels)
{
    const struct
    {
        const char* what;
        std::vector<Box> boxes;
        std::size_t most;
        // In "the nearest two", the joint box has 12 x 5 = 60 pixels against 25 + 25 in its parts,
        // so 10 are added, far fewer than with the distant box. Side by side, 10 x 10 twice makes
        // 20 x 10 and adds none.
        std::vector<Box> expected;
    } cases[] = {
        {"few enough: kept as they are",
         {{0, 0, 5, 5}, {100, 0, 105, 5}},
         2,
         {{0, 0, 5, 5}, {100, 0, 105, 5}}},
        {"the nearest two",
         {{0, 0, 5, 5}, {7, 0, 12, 5}, {100, 100, 105, 105}},
         2,
         {{0, 0, 12, 5}, {100, 100, 105, 105}}},
        {"side by side adds nothing",
         {{0, 0, 5, 5}, {50, 0, 60, 10}, {60, 0, 70, 10}},
         2,
         {{0, 0, 5, 5}, {50, 0, 70, 10}}},
        {"the joint box takes in one it reaches over",
         {{0, 0, 4, 4}, {6, 0, 10, 4}, {4, 3, 6, 20}, {200, 200, 201, 201}},
         3,
         {{0, 0, 10, 20}, {200, 200, 201, 201}}},
        {"down to one", {{0, 0, 1, 1}, {9, 9, 10, 10}, {3, 7, 4, 8}}, 1, {{0, 0, 10, 10}}},
        {"none", {}, 4, {}},
    };
    // One coalescer serves all cases in turn, so state left over from an earlier call would show
    // up as a wrong result.
    vl::BoxCoalescer coalescer;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<Box> boxes = c.boxes;
        // The boxes are replaced in place. In the "reaches over" case, joining the first two gives
        // 0,0 to 10,4, which overlaps the third in row 3. That one is absorbed too, leaving two
        // boxes although three are allowed.
        coalescer.coalesce(boxes, c.most);
        EXPECT_EQ(cornersOf(boxes), cornersOf(c.expected));
    }
}

TEST(BoxCoalescerTest, BoxesStayApartWithinTheBoundAndCoverEveryBox)
{
    // A fixed seed gives the same boxes on each run, so a failure can be repeated.
    std::mt19937 random(5);
    vl::BoxCoalescer coalescer;
    for (const std::size_t count : {1, 2, 10, 40, 100, 300})
    {
        for (const std::size_t most : {1, 3, 24})
        {
            SCOPED_TRACE(testing::Message() << count << " boxes to at most " << most);
            const std::vector<Box> boxes = apartBoxes(random, count, 1000, 40);
            std::vector<Box> joined = boxes;
            coalescer.coalesce(joined, most);
            EXPECT_LE(joined.size(), std::max(most, std::size_t{1}));
            // Within the bound nothing may be joined, even where a joint box would add no pixels.
            if (count <= most)
            {
                EXPECT_EQ(cornersOf(joined), cornersOf(boxes));
            }
            for (std::size_t i = 0; i < joined.size(); i++)
            {
                for (std::size_t j = i + 1; j < joined.size(); j++)
                {
                    EXPECT_FALSE(vl::overlaps(joined[i], joined[j])) << i << " and " << j;
                }
            }
            for (const Box& box : boxes)
            {
                // Each input must lie whole inside one joint box. Being covered piecewise by
                // several would give a count of 0 here.
                EXPECT_EQ(std::count_if(joined.begin(), joined.end(),
                                        [&box](const Box& into)
                                        {
                                            return into.left <= box.left && into.top <= box.top &&
                                                   box.right <= into.right &&
                                                   box.bottom <= into.bottom;
                                        }),
                          1);
            }
        }
    }
}

TEST(BoxCoalescerTest, EveryChangedPixelIsInExactlyOneBox)
{
    // Pixel by pixel on a small square: each pixel of an input box is in exactly one joint box,
    // so it is cleared and drawn again once, and no joint box leaves the square of the inputs.
    const int square = 64;
    std::mt19937 random(11);
    vl::BoxCoalescer coalescer;
    for (int round = 0; round < 20; round++)
    {
        SCOPED_TRACE(testing::Message() << "round " << round);
        // Makes 5 to 34 boxes. Corners go up to 55 and sides up to 8, so edges end at 63 at most,
        // inside the square of 64.
        const std::vector<Box> boxes = apartBoxes(random, 5 + random() % 30, square - 8, 8);
        std::vector<Box> joined = boxes;
        coalescer.coalesce(joined, 1 + random() % 8);
        // The scan runs one pixel beyond the square on each side, from -1 to 64, to catch joint
        // boxes that grew too far.
        for (int y = -1; y <= square; y++)
        {
            for (int x = -1; x <= square; x++)
            {
                // Left and top belong to the box, right and bottom do not, so boxes that share an
                // edge have no pixel in common.
                const auto holds = [x, y](const Box& box)
                { return box.left <= x && x < box.right && box.top <= y && y < box.bottom; };
                const auto in_joined = std::count_if(joined.begin(), joined.end(), holds);
                const bool changed = std::any_of(boxes.begin(), boxes.end(), holds);
                // An unchanged pixel may be in one joint box or none, as joining can take in the
                // gaps between boxes; a changed one must be in one.
                EXPECT_LE(in_joined, 1) << "(" << x << ", " << y << ")";
                if (changed)
                {
                    EXPECT_EQ(in_joined, 1) << "(" << x << ", " << y << ")";
                }
                if (x < 0 || y < 0 || x == square || y == square)
                {
                    EXPECT_EQ(in_joined, 0) << "(" << x << ", " << y << ")";
                }
            }
        }
    }
}

} // namespace
