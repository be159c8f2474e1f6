// Shapes: defaults, type checks, drawing refused without a window, and the polygons they
// become, read from a fake renderer.
#include "Shape.h"

#include "DisplayManager.h"
#include "EngineFixture.h"
#include "FakeRenderer.h"
#include "LogManager.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

using vl::Shape;

// Checks a shape's state on a running engine, then what it hands to the renderer. The fixture here
// starts the engine for the tests of defaults, type checks and the refused draw. The drawing test
// uses a separate fixture that leaves the start to the test, because its configuration and
// renderer are put in place first. There, one shape is drawn once per table row, and the recorded
// polygons are compared by index afterwards.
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
    // One shape goes through all rows, so order matters: the rejected 3 and -2 must leave the
    // TRIANGLE set by the row before them.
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
    // The level is raised before drawing, since the refusal is expected in the log at level five.
    vl::LogManager::getInstance().setLogLevel(5);
    Shape shape;
    shape.draw(vl::Vector(3, 3));
    EXPECT_TRUE(logHas("Shape::draw(): DisplayManager window not defined."));
}

class ShapeDrawingTest : public vltest::EngineFixture
{
};

TEST_F(ShapeDrawingTest, ShapesBecomePolygonsOfTheirTypeSizeAndColour)
{
    struct Case
    {
        int type;
        float size;
        vl::Color color;
        unsigned char opacity;
        vl::Polygon expected;
    };
    // At world cell (10, 10), pixel (128, 320) with the default 12.8 by 32 pixel cells.
    const Case cases[] = {
        {vl::CIRCLE, 2, vl::RED, 255, {3, 2, 127, 319, 0, {255, 0, 0, 255}}},
        {vl::CIRCLE, 5.7f, vl::GREEN, 255, {5, 5.7f, 125.15f, 317.15f, 0, {0, 255, 0, 255}}},
        {vl::CIRCLE, 24, vl::BLUE, 0, {10, 24, 116, 308, 0, {0, 0, 255, 0}}},
        {vl::SQUARE, 24, vl::WHITE, 255, {4, 12, 140, 320 - 24 / 1.75f, 45, {255, 255, 255, 255}}},
        {vl::TRIANGLE, 24, vl::YELLOW, 128, {3, 12, 116, 308, 0, {255, 255, 0, 128}}},
        {vl::TRIANGLE, 24, vl::CUSTOM, 128, {3, 12, 116, 308, 0, {255, 255, 0, 128}}},
    };
    writeConfig("headless:false,\n");
    // Shared with the fake renderer, so the polygons can still be read after the renderer is moved
    // into the display manager.
    const auto p_screen = std::make_shared<vltest::FakeScreen>();
    vl::DisplayManager::getInstance().setRenderer(std::make_unique<vltest::FakeRenderer>(p_screen));
    ASSERT_EQ(startEngine(), 0);
    Shape shape;
    for (const Case& c : cases)
    {
        shape.setType(c.type);
        shape.setSize(c.size);
        shape.setColor(c.color);
        shape.setOpacity(c.opacity);
        shape.draw(vl::Vector(10, 10));
    }
    // Fatal on a mismatch, because the loop below indexes both lists with the same number.
    ASSERT_EQ(p_screen->polygons.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); i++)
    {
        SCOPED_TRACE(i);
        const vl::Polygon& drawn = p_screen->polygons[i];
        const vl::Polygon& expected = cases[i].expected;
        EXPECT_EQ(drawn.points, expected.points);
        EXPECT_FLOAT_EQ(drawn.radius, expected.radius);
        EXPECT_FLOAT_EQ(drawn.x, expected.x);
        EXPECT_FLOAT_EQ(drawn.y, expected.y);
        EXPECT_FLOAT_EQ(drawn.rotation, expected.rotation);
        EXPECT_EQ(drawn.fill, expected.fill); // CUSTOM keeps the bytes drawn last
    }
}

} // namespace
