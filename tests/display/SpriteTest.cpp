// Sprite defaults, frame storage and drawing.
#include "Sprite.h"

#include "CaptureFixture.h"
#include "LogManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace
{

using vl::Frame;
using vl::Sprite;
using vl::Vector;

// Covers a sprite as a bounded list of frames plus the colour they are drawn in. The capacity
// given to the constructor limits how many frames can be added, while the frame count tracks those
// stored and decides which numbers can be drawn. Drawing tests read the result back from the
// captured grid through the fixture.
class SpriteTest : public CaptureFixture
{
};

TEST_F(SpriteTest, NewSpriteDefaults)
{
    const Sprite sprite(3);
    EXPECT_EQ(sprite.getFrameCount(), 0);
    EXPECT_EQ(sprite.getWidth(), 0);
    EXPECT_EQ(sprite.getHeight(), 0);
    EXPECT_EQ(sprite.getColor(), vl::WHITE);
    EXPECT_EQ(sprite.getSlowdown(), 1);
    EXPECT_EQ(sprite.getTransparency(), 0);
    EXPECT_EQ(sprite.getLabel(), "[Undefined]");
}

TEST_F(SpriteTest, AddFrameStopsAtTheCapacity)
{
    Sprite sprite(2);
    EXPECT_EQ(sprite.addFrame(Frame(1, 1, "a")), 0);
    EXPECT_EQ(sprite.addFrame(Frame(1, 1, "b")), 0);
    // The refused frame must change nothing: the count stays 2 and the last slot still holds "b".
    EXPECT_EQ(sprite.addFrame(Frame(1, 1, "c")), -1);
    EXPECT_EQ(sprite.getFrameCount(), 2);
    EXPECT_EQ(sprite.getFrame(1).getString(), "b");
}

TEST_F(SpriteTest, HugeCapacityCostsNothingUntilFramesArrive)
{
    // A sprite file may announce any frame count; only frames actually read take memory.
    Sprite sprite(std::numeric_limits<int>::max());
    EXPECT_EQ(sprite.addFrame(Frame(1, 1, "a")), 0);
    EXPECT_EQ(sprite.getFrameCount(), 1);
}

TEST_F(SpriteTest, NegativeCapacityIsLoggedAndHoldsNothing)
{
    Sprite sprite(-4);
    EXPECT_TRUE(logHas("Sprite::Sprite(): Error! Unable to allocate -4 frames."));
    // After the logged error the sprite acts as if its capacity were zero.
    EXPECT_EQ(sprite.addFrame(Frame(1, 1, "a")), -1);
}

TEST_F(SpriteTest, FramesOutsideTheCountAreEmptyAndDrawNothing)
{
    Sprite sprite(5);
    sprite.addFrame(Frame(1, 1, "a"));
    // One frame is stored in room for five: -1 lies below the range, 1 is the first number past
    // the count, and 4 is within the capacity but never filled. Drawing any of them returns 0, not
    // an error.
    for (int number : {-1, 1, 4})
    {
        SCOPED_TRACE(number);
        EXPECT_TRUE(sprite.getFrame(number).getString().empty());
        EXPECT_EQ(sprite.draw(number, Vector(3, 3), 0), 0);
    }
    EXPECT_EQ(drawn(3, 3, 1, 1), (std::vector<std::string>{" "}));
}

TEST_F(SpriteTest, DrawsAFrameInTheSpriteColour)
{
    Sprite sprite(1);
    // The frame is built from a size and characters alone, so the magenta read back from the grid
    // has to come from the sprite.
    sprite.setColor(vl::MAGENTA);
    sprite.addFrame(Frame(1, 1, "q"));
    EXPECT_EQ(sprite.draw(0, Vector(3, 3), 0), 0);
    EXPECT_EQ(drawn(3, 3, 1, 1), (std::vector<std::string>{"q"}));
    EXPECT_EQ(vl::DisplayManager::getInstance().getDrawingGrid().getColor(3, 3),
              vl::colorToRgba(vl::MAGENTA));
}

} // namespace
