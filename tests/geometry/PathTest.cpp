// Paths: the current point, advancing and setting the index.
#include "Path.h"

#include <gtest/gtest.h>

namespace
{

vl::Path threePoints()
{
    vl::Path path;
    path.setPoints({vl::Vector(1, 1), vl::Vector(2, 1), vl::Vector(3, 2)});
    return path;
}

// With no points, index 0 equals the number of points and is therefore already the end. For the
// same reason setIndex(0) is refused, and next() has nowhere to go.
TEST(PathTest, NewPathIsEmptyAndAtItsEnd)
{
    vl::Path path;
    EXPECT_EQ(path.getIndex(), 0);
    EXPECT_TRUE(path.isAtEnd());
    EXPECT_TRUE(path.getCurrent() == vl::Vector(0, 0));
    path.next();
    EXPECT_EQ(path.getIndex(), 0);
    EXPECT_EQ(path.setIndex(0), -1);
}

TEST(PathTest, NextWalksToTheEndAndStops)
{
    vl::Path path = threePoints();
    std::vector<vl::Vector> visited;
    for (; !path.isAtEnd(); path.next())
    {
        visited.push_back(path.getCurrent());
    }
    EXPECT_EQ(visited.size(), 3u);
    EXPECT_TRUE(visited[2] == vl::Vector(3, 2));
    // The end is one past the last point, at index 3 for three points, and next() stays there.
    EXPECT_EQ(path.getIndex(), 3);
    path.next();
    EXPECT_EQ(path.getIndex(), 3);
    // Past the end the current point reads as (0, 0), which a real point could also be, so
    // isAtEnd() is what tells them apart.
    EXPECT_TRUE(path.getCurrent() == vl::Vector(0, 0));
}

TEST(PathTest, SetIndexAcceptsOnlyPoints)
{
    vl::Path path = threePoints();
    // Below the range, one past the last point, and far beyond. next() can reach index 3 but
    // setIndex cannot, and a refused call leaves the index alone.
    for (int bad : {-1, 3, 100})
    {
        EXPECT_EQ(path.setIndex(bad), -1);
        EXPECT_EQ(path.getIndex(), 0);
    }
    EXPECT_EQ(path.setIndex(2), 0);
    EXPECT_TRUE(path.getCurrent() == vl::Vector(3, 2));
}

TEST(PathTest, SetPointsKeepsTheIndexAndCopiesAreIndependent)
{
    vl::Path path = threePoints();
    path.setIndex(2);
    const vl::Path copy = path;
    path.setPoints({vl::Vector(5, 5)});
    EXPECT_EQ(path.getIndex(), 2);
    // Index 2 now lies beyond the single point, so the end test must cover larger indexes and not
    // just equality with the size.
    EXPECT_TRUE(path.isAtEnd());
    EXPECT_TRUE(path.getCurrent() == vl::Vector(0, 0));
    EXPECT_EQ(copy.getIndex(), 2);
    EXPECT_TRUE(copy.getCurrent() == vl::Vector(3, 2));
}

} // namespace
