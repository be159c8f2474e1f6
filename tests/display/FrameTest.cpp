// Drawing a frame: centring, transparency and what stops it.
#include "Frame.h"

#include "CaptureFixture.h"

#include <gtest/gtest.h>

namespace
{

using vl::Frame;
using vl::Vector;

class FrameTest : public CaptureFixture
{
};

TEST_F(FrameTest, DrawsCentredRowByRow)
{
    const Frame frame(3, 2, "abcdef");
    EXPECT_EQ(frame.draw(Vector(10, 5.5f), vl::YELLOW, 0), 0);
    // Centred on (10, 5.5): a at (9, 5), c at (11, 5), f at (11, 6).
    EXPECT_EQ(drawn(8, 4, 5, 4), (std::vector<std::string>{"     ", " abc ", " def ", "     "}));
    EXPECT_EQ(vl::DisplayManager::getInstance().getDrawingGrid().getColor(9, 5),
              vl::colorToRgba(vl::YELLOW));
}

TEST_F(FrameTest, EvenSizesSitHalfACellOff)
{
    // Columns at 9.5 and 10.5, rows at 4.5 and 5.5: each in the cell its glyph starts in.
    EXPECT_EQ(Frame(2, 2, "abcd").draw(Vector(10, 5), vl::WHITE, 0), 0);
    EXPECT_EQ(drawn(9, 4, 2, 2), (std::vector<std::string>{"ab", "cd"}));
}

TEST_F(FrameTest, TransparentCharacterLeavesWhatIsBeneath)
{
    const Frame under(3, 1, "xxx");
    under.draw(Vector(10, 5), vl::RED, 0);
    EXPECT_EQ(Frame(3, 1, "a b").draw(Vector(10, 5), vl::WHITE, 'b'), 0);
    EXPECT_EQ(drawn(9, 5, 3, 1), (std::vector<std::string>{"a x"}));

    // Without a transparent character a blank is drawn like any other.
    Frame(3, 1, "a b").draw(Vector(10, 5), vl::WHITE, 0);
    EXPECT_EQ(drawn(9, 5, 3, 1), (std::vector<std::string>{"a b"}));
}

TEST_F(FrameTest, EmptyFrameDrawsNothing)
{
    EXPECT_EQ(Frame().draw(Vector(10, 5), vl::WHITE, 0), 0);
    EXPECT_EQ(Frame().getWidth(), 0);
    EXPECT_EQ(Frame().getHeight(), 0);
    EXPECT_EQ(drawn(0, 0, 80, 24), std::vector<std::string>(24, std::string(80, ' ')));
}

TEST_F(FrameTest, StringShorterThanItsSizeStopsAtItsEnd)
{
    EXPECT_EQ(Frame(3, 2, "abcd").draw(Vector(10, 5.5f), vl::WHITE, 0), 0);
    EXPECT_EQ(drawn(9, 5, 3, 2), (std::vector<std::string>{"abc", "d  "}));
}

class FrameHeadlessTest : public vltest::EngineFixture
{
};

TEST_F(FrameHeadlessTest, FailsWhenTheDisplayCannotDraw)
{
    ASSERT_EQ(startEngine(), 0);
    EXPECT_EQ(Frame(1, 1, "a").draw(Vector(1, 1), vl::WHITE, 0), -1);
}

} // namespace
