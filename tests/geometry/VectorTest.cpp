// Vector arithmetic and Box equality.
#include "Vector.h"

#include "Box.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

TEST(VectorTest, MagnitudeAndNormalize)
{
    struct Case
    {
        vl::Vector v;
        float magnitude;
        vl::Vector normalized;
    };
    // The zero vector has no direction and must stay zero instead of being divided by its length
    // of 0. For (3, 4) the length is 5, which gives 3/5 and 4/5.
    const Case cases[] = {
        {vl::Vector(0, 0), 0.0f, vl::Vector(0, 0)},
        {vl::Vector(3, 4), 5.0f, vl::Vector(0.6f, 0.8f)},
        {vl::Vector(-2, 0), 2.0f, vl::Vector(-1, 0)},
        {vl::Vector(0, 0.5f), 0.5f, vl::Vector(0, 1)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "(" << c.v.getX() << "," << c.v.getY() << ")");
        EXPECT_FLOAT_EQ(c.v.getMagnitude(), c.magnitude);
        // normalize() changes the vector in place, so it works on a copy.
        vl::Vector n = c.v;
        n.normalize();
        EXPECT_FLOAT_EQ(n.getX(), c.normalized.getX());
        EXPECT_FLOAT_EQ(n.getY(), c.normalized.getY());
    }
}

TEST(VectorTest, ArithmeticGivesNewValuesAndScaleWorksInPlace)
{
    const vl::Vector a(1, 2);
    const vl::Vector b(0.5f, -3);
    EXPECT_TRUE(a + b == vl::Vector(1.5f, -1));
    EXPECT_TRUE(a - b == vl::Vector(0.5f, 5));
    EXPECT_TRUE(a == vl::Vector(1, 2));

    vl::Vector c = a;
    c += b;
    EXPECT_TRUE(c == vl::Vector(1.5f, -1));
    // Both parts are multiplied, sign included: 1.5 and -1 times -2 give -3 and 2. These values
    // are exact in binary, so plain equality works.
    c.scale(-2);
    EXPECT_TRUE(c == vl::Vector(-3, 2));
    c.setXY(7, 8);
    c.setY(9);
    EXPECT_TRUE(c == vl::Vector(7, 9));
}

TEST(VectorTest, EqualityFollowsFloatComparison)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const vl::Vector with_nan(nan, 1);
    EXPECT_FALSE(vl::Vector(1, 2) != vl::Vector(1, 2));
    // There is no tolerance: a difference of 0.0001 is enough to make two vectors unequal.
    EXPECT_TRUE(vl::Vector(1, 2) != vl::Vector(1, 2.0001f));
    // The two zeros differ in their bits but compare equal, so a comparison of raw bytes would
    // fail here.
    EXPECT_TRUE(vl::Vector(0.0f, 0) == vl::Vector(-0.0f, 0));
    EXPECT_FALSE(with_nan == with_nan);
    // NaN equals nothing, itself included, so != has to stay the exact opposite of ==.
    EXPECT_TRUE(with_nan != with_nan);
}

TEST(VectorTest, BoxEqualityComparesCornerAndExtents)
{
    const vl::Box box(vl::Vector(1, 2), 3, 4);
    EXPECT_TRUE(box == vl::Box(vl::Vector(1, 2), 3, 4));
    // Each of these three boxes differs from the first in one value only, so leaving that value
    // out of the comparison would show.
    EXPECT_FALSE(box == vl::Box(vl::Vector(1, 2.5f), 3, 4));
    EXPECT_FALSE(box == vl::Box(vl::Vector(1, 2), 3.5f, 4));
    EXPECT_FALSE(box == vl::Box(vl::Vector(1, 2), 3, 4.5f));
    EXPECT_TRUE(vl::Box() == vl::Box(vl::Vector(0, 0), 0, 0));
}

} // namespace
