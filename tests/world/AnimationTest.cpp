// Animation stepping, freezing, sprite changes and extent.
#include "Animation.h"

#include "CaptureFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using vl::Animation;
using vl::Frame;
using vl::Sprite;
using vl::Vector;

// Steps an animation by drawing it again and again on one cell and reading that cell back from the
// drawing grid. Because makeSprite gives every frame a single letter, the string drawTimes returns
// records which frame each draw showed, so timing, freezing and wrapping can be compared as plain
// text. The last test uses a fixture without screen capture to cover draws that fail.
class AnimationTest : public CaptureFixture
{
protected:
    // A sprite whose frames are the single characters of letters, one per frame.
    static Sprite makeSprite(const std::string& letters, int slowdown)
    {
        Sprite sprite(static_cast<int>(letters.size()));
        sprite.setWidth(1);
        sprite.setHeight(1);
        sprite.setSlowdown(slowdown);
        sprite.setLabel("letters");
        for (char letter : letters)
        {
            sprite.addFrame(Frame(1, 1, std::string(1, letter)));
        }
        return sprite;
    }

    // The characters shown by successive draws, read back from the screen.
    std::string drawTimes(Animation& animation, int draws)
    {
        std::string shown;
        for (int i = 0; i < draws; i++)
        {
            // The character is read right after its own draw, because the animation may already
            // have moved its index on to the next frame.
            EXPECT_EQ(animation.draw(Vector(1, 1)), 0);
            shown += vl::DisplayManager::getInstance().getDrawingGrid().getChar(1, 1);
        }
        return shown;
    }
};

TEST_F(AnimationTest, EachFrameShowsForSlowdownDraws)
{
    Sprite sprite = makeSprite("AB", 4);
    Animation animation;
    animation.setSprite(&sprite);
    // Slowdown 4 holds A for draws 1 to 4 and B for draws 5 to 8; the ninth draw shows the wrap
    // back to A.
    EXPECT_EQ(drawTimes(animation, 9), "AAAABBBBA");
}

TEST_F(AnimationTest, SlowdownZeroOrOneAdvancesEveryDraw)
{
    for (int slowdown : {0, 1})
    {
        SCOPED_TRACE(slowdown);
        Sprite sprite = makeSprite("ABC", slowdown);
        Animation animation;
        animation.setSprite(&sprite);
        EXPECT_EQ(drawTimes(animation, 4), "ABCA");
    }
}

TEST_F(AnimationTest, SlowdownCountMinusOneFreezes)
{
    Sprite sprite = makeSprite("ABC", 1);
    Animation animation;
    animation.setSprite(&sprite);
    // The index is set after the sprite, since setSprite puts it back to 0.
    animation.setIndex(1);
    animation.setSlowdownCount(-1);
    EXPECT_EQ(drawTimes(animation, 5), "BBBBB");
    EXPECT_EQ(animation.getIndex(), 1);
    EXPECT_EQ(animation.getSlowdownCount(), -1);
}

TEST_F(AnimationTest, SetSpriteTakesItsLabelAndRestartsButKeepsTheCount)
{
    Sprite sprite = makeSprite("ABCD", 5);
    Animation animation;
    animation.setSprite(&sprite);
    animation.setIndex(3);
    animation.setSlowdownCount(2);
    // Setting the very same sprite again is not a no-op: index 3 drops to 0 while the count of 2
    // survives.
    animation.setSprite(&sprite);
    EXPECT_EQ(animation.getIndex(), 0);
    EXPECT_EQ(animation.getSlowdownCount(), 2);
    EXPECT_EQ(animation.getName(), "letters");
    EXPECT_EQ(animation.getSprite(), &sprite);

    animation.setSprite(nullptr);
    EXPECT_EQ(animation.getSprite(), nullptr);
    EXPECT_EQ(animation.getName(), "letters");
    // With no sprite there is nothing to show, and draw reports success, not an error.
    EXPECT_EQ(animation.draw(Vector(1, 1)), 0);
}

TEST_F(AnimationTest, BoxIsTheSpriteCentredOnTheOrigin)
{
    Sprite sprite(1);
    sprite.setWidth(5);
    sprite.setHeight(3);
    Animation animation;
    EXPECT_EQ(animation.getBox(), vl::Box(Vector(-0.5f, -0.5f), 0.99f, 0.99f));
    animation.setSprite(&sprite);
    // The corner is minus half the size: 5 wide gives -2.5 and 3 high gives -1.5.
    EXPECT_EQ(animation.getBox(), vl::Box(Vector(-2.5f, -1.5f), 5, 3));
}

class AnimationHeadlessTest : public vltest::EngineFixture
{
};

TEST_F(AnimationHeadlessTest, AdvancesEvenWhenDrawingFails)
{
    ASSERT_EQ(startEngine(), 0);
    Sprite sprite(2);
    sprite.addFrame(Frame(1, 1, "A"));
    sprite.addFrame(Frame(1, 1, "B"));
    Animation animation;
    animation.setSprite(&sprite);
    // A failed draw still counts as a step, so the index goes from 0 to 1 although -1 comes back.
    EXPECT_EQ(animation.draw(Vector(1, 1)), -1);
    EXPECT_EQ(animation.getIndex(), 1);
}

} // namespace
