// Shapes without a window: defaults, type checks and drawing refused.
#include "Shape.h"

#include "EngineFixture.h"
#include "LogManager.h"

#include <gtest/gtest.h>

namespace
{

using vl::Shape;

class ShapeTest : public vltest::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        ASSERT_EQ(startEngine(), 0);
    }
};

TEST_F(ShapeTest, NewShapeIsAWhiteOpaqueCircleSizedLikeTheCharacters)
{
    const Shape shape;
    EXPECT_EQ(shape.getType(), vl::CIRCLE);
    EXPECT_EQ(shape.getColor(), vl::WHITE);
    EXPECT_EQ(shape.getOpacity(), 255);
    EXPECT_FLOAT_EQ(shape.getSize(), 24.0f); // 2.0 x the 12.8-pixel cell width truncated to 12
}

TEST_F(ShapeTest, SetTypeAcceptsOnlyKnownTypes)
{
    struct Case
    {
        int type;
        int expected;
        bool logged;
    };
    const Case cases[] = {
        {vl::UNDEFINED_SHAPE, vl::UNDEFINED_SHAPE, false},
        {vl::SQUARE, vl::SQUARE, false},
        {vl::TRIANGLE, vl::TRIANGLE, false},
        {3, vl::TRIANGLE, true},
        {-2, vl::TRIANGLE, true},
    };
    Shape shape;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        shape.setType(c.type);
        EXPECT_EQ(shape.getType(), c.expected);
        EXPECT_EQ(logHas("Shape::setType(): Unknown shape type " + std::to_string(c.type) +
                         ". Ignoring."),
                  c.logged);
    }
}

TEST_F(ShapeTest, DrawWithoutWindowLogsAtLevelFive)
{
    vl::LogManager::getInstance().setLogLevel(5);
    Shape shape;
    shape.draw(vl::Vector(3, 3));
    EXPECT_TRUE(logHas("Shape::draw(): DisplayManager window not defined."));
}

} // namespace
