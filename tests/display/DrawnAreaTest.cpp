// Where a window holds something drawn: the part of a rectangle that may hold it, or none.
#include "DrawnArea.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using Rectangle = vl::DrawnArea::Rectangle;

// The part of the rectangle that may hold something; the rectangle "none" when no part does.
Rectangle heldPart(const vl::DrawnArea& area, Rectangle rectangle)
{
    return area.narrowToHeld(rectangle) ? rectangle : Rectangle{-1, -1, -1, -1};
}

const Rectangle NONE{-1, -1, -1, -1};

testing::AssertionResult same(const Rectangle& a, const Rectangle& b)
{
    if (a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom)
    {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << a.left << " " << a.top << " " << a.right << " " << a.bottom << " instead of "
           << b.left << " " << b.top << " " << b.right << " " << b.bottom;
}

TEST(DrawnAreaTest, ANewWindowHoldsNothing)
{
    vl::DrawnArea area;
    area.reset(640, 480);
    EXPECT_TRUE(same(heldPart(area, {0, 0, 640, 480}), NONE));
}

TEST(DrawnAreaTest, ARectangleNarrowsToWhatWasDrawnInItWithAPixelAround)
{
    vl::DrawnArea area;
    area.reset(640, 480);
    area.add({100.5f, 200.25f, 117.5f, 228.75f});
    const struct
    {
        Rectangle asked;
        Rectangle part;
    } cases[] = {
        // the same: every edge within a pixel of its own stays
        {{100.5f, 200.25f, 117.5f, 228.75f}, {100.5f, 200.25f, 117.5f, 228.75f}},
        // overlapping its right side: the left edge stays, the others move in
        {{110, 190, 140, 240}, {110, 199.25f, 118.5f, 229.75f}},
        // around it
        {{90, 190, 300, 400}, {99.5f, 199.25f, 118.5f, 229.75f}},
        // within a pixel of its right edge
        {{118.4f, 150, 125, 260}, {118.4f, 199.25f, 118.5f, 229.75f}},
        // just over a pixel from it, in a square it touched
        {{119.6f, 200, 130, 230}, NONE},
        // beside it, a few squares away; below it; far away
        {{140, 200, 150, 230}, NONE},
        {{100, 260, 118, 290}, NONE},
        {{0, 0, 64, 64}, NONE},
    };
    for (const auto& c : cases)
    {
        EXPECT_TRUE(same(heldPart(area, c.asked), c.part))
            << c.asked.left << " " << c.asked.top << " " << c.asked.right << " " << c.asked.bottom;
    }
}

TEST(DrawnAreaTest, EverythingDrawnNearARectangleCounts)
{
    vl::DrawnArea area;
    area.reset(640, 480);
    area.add({10, 10, 20, 20});
    area.add({30, 40, 35, 45});
    EXPECT_TRUE(same(heldPart(area, {0, 0, 100, 100}), {9, 9, 36, 46}));
}

TEST(DrawnAreaTest, BeyondTheWindowNothingIsHeldAndItsEdgesStillCount)
{
    vl::DrawnArea area;
    area.reset(640, 480);
    area.add({-50, -50, -10, -10});
    area.add({700, 100, 800, 200});
    EXPECT_TRUE(same(heldPart(area, {0, 0, 640, 480}), NONE));
    EXPECT_TRUE(same(heldPart(area, {-50, -50, -10, -10}), NONE));
    area.add({630, 470, 700, 500}); // reaches into the corner
    EXPECT_TRUE(same(heldPart(area, {600, 400, 900, 900}), {629, 469, 701, 501}));
    EXPECT_TRUE(same(heldPart(area, {0, 0, 600, 400}), NONE));
}

TEST(DrawnAreaTest, WhatIsNotARectangleOrAShapeMayBeAnywhere)
{
    const float nan = std::nanf("");
    vl::DrawnArea area;
    area.reset(640, 480);
    EXPECT_TRUE(same(heldPart(area, {20, 0, 10, 10}), {20, 0, 10, 10}));
    Rectangle unordered{nan, 0, 10, 10};
    EXPECT_TRUE(area.narrowToHeld(unordered));
    area.add({0, nan, 10, 10});
    EXPECT_TRUE(same(heldPart(area, {300, 300, 310, 310}), {300, 300, 310, 310}));

    vl::DrawnArea shapes;
    shapes.reset(640, 480);
    shapes.addEverywhere();
    EXPECT_TRUE(same(heldPart(shapes, {300, 300, 310, 310}), {300, 300, 310, 310}));
}

TEST(DrawnAreaTest, AResetWindowHoldsNothingAgain)
{
    vl::DrawnArea area;
    area.reset(640, 480);
    area.add({10, 10, 20, 20});
    area.addEverywhere();
    area.reset(640, 480);
    EXPECT_TRUE(same(heldPart(area, {0, 0, 640, 480}), NONE));
    area.reset(0, 0); // no window: nothing to hold
    area.add({0, 0, 10, 10});
    EXPECT_TRUE(same(heldPart(area, {0, 0, 10, 10}), NONE));
}

} // namespace
