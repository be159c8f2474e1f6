// Box tests, ranges, distances, world boxes, view positions and collision normals.
#include "Geometry.h"

#include "EngineFixture.h"
#include "Object.h"
#include "WorldManager.h"

#include <gtest/gtest.h>

namespace
{

// Compares the geometry helpers with boxes, points and normals worked out by hand, where exact
// contact at an edge counts as touching. Functions of plain values are called directly, while
// those that need objects or the view run in a fixture that starts the engine first. The box
// helper keeps the tables short: it takes the corner, then the horizontal and vertical size, so
// box(2, 3, 4, 5) ends at (6, 8).
vl::Box box(float x, float y, float horizontal, float vertical)
{
    return vl::Box(vl::Vector(x, y), horizontal, vertical);
}

TEST(GeometryTest, BoxesIntersectEdgesIncludedInEitherOrder)
{
    struct Case
    {
        vl::Box a;
        vl::Box b;
        bool intersect;
    };
    // A box at 0 of size 1 ends at 1, so a neighbour starting at 1 touches it and one starting at
    // 1.01 does not. In the cross, the first box spans x 0 to 4 and y 0 to 1, the second x 1 to 2
    // and y -2 to 3, so looking only for corners inside the other box would miss it.
    const Case cases[] = {
        {box(0, 0, 1, 1), box(1, 1, 1, 1), true}, // a shared corner point
        {box(0, 0, 1, 1), box(1, 0, 1, 1), true}, // a shared edge
        {box(0, 0, 1, 1), box(1.01f, 0, 1, 1), false},
        {box(0, 0, 1, 1), box(0, 1.01f, 1, 1), false},
        {box(0, 0, 4, 4), box(1, 1, 1, 1), true},  // one inside the other
        {box(0, 0, 4, 1), box(1, -2, 1, 5), true}, // a cross, no corner inside
        {box(2, 2, 0, 0), box(0, 0, 4, 4), true},  // a point inside a box
        {box(5, 5, 0, 0), box(0, 0, 4, 4), false},
        {box(0, 0, 2, 2), box(3, 0.5f, 1, 1), false}, // overlap in y only
        {box(0, 0, 2, 2), box(0.5f, 3, 1, 1), false}, // overlap in x only
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "corner (" << c.b.getCorner().getX() << ","
                                        << c.b.getCorner().getY() << ")");
        EXPECT_EQ(vl::boxIntersectsBox(c.a, c.b), c.intersect);
        EXPECT_EQ(vl::boxIntersectsBox(c.b, c.a), c.intersect);
    }
}

TEST(GeometryTest, BoxContainsPositionEdgesIncluded)
{
    // The box spans x 2 to 6 and y 3 to 8. Each outside point below leaves it by 0.01 across a
    // single side, so every side is checked alone.
    const vl::Box b = box(2, 3, 4, 5);
    struct Case
    {
        vl::Vector p;
        bool inside;
    };
    const Case cases[] = {
        {vl::Vector(2, 3), true},      {vl::Vector(6, 8), true},      {vl::Vector(4, 5), true},
        {vl::Vector(6.01f, 8), false}, {vl::Vector(6, 8.01f), false}, {vl::Vector(1.99f, 3), false},
        {vl::Vector(2, 2.99f), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "(" << c.p.getX() << "," << c.p.getY() << ")");
        EXPECT_EQ(vl::boxContainsPosition(b, c.p), c.inside);
    }
}

TEST(GeometryTest, ValueInRangeIncludesBothEnds)
{
    EXPECT_TRUE(vl::valueInRange(4, 0, 4));
    EXPECT_TRUE(vl::valueInRange(0, 0, 4));
    EXPECT_FALSE(vl::valueInRange(5, 0, 4));
    EXPECT_FALSE(vl::valueInRange(-1, 0, 4));
}

TEST(GeometryTest, Distance)
{
    // The differences are 3 and 4, which gives exactly 5; swapping the points flips their signs
    // and must not change the result.
    EXPECT_FLOAT_EQ(vl::distance(vl::Vector(1, 1), vl::Vector(4, 5)), 5.0f);
    EXPECT_FLOAT_EQ(vl::distance(vl::Vector(4, 5), vl::Vector(1, 1)), 5.0f);
    EXPECT_FLOAT_EQ(vl::distance(vl::Vector(-2, 3), vl::Vector(-2, 3)), 0.0f);
}

// Objects live in the world, so these tests run the engine; it deletes them at shut-down.
class GeometryObjectTest : public vltest::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // A fatal failure here makes the test framework skip the test body, so no object is
        // created without a running engine.
        ASSERT_EQ(startEngine(), 0);
    }

    // An object with a unit box at its position's corner.
    static vl::Object* unitObject(vl::Vector position, vl::Vector velocity = vl::Vector())
    {
        vl::Object* p_o = new vl::Object;
        // The default box is centred on the position; this one starts at it, so an object at (1.5,
        // 0) covers x 1.5 to 2.5.
        p_o->setBox(box(0, 0, 1, 1));
        p_o->setPosition(position);
        p_o->setVelocity(velocity);
        return p_o;
    }
};

TEST_F(GeometryObjectTest, WorldBoxMovesTheBoxByThePosition)
{
    vl::Object* p_o = new vl::Object;
    p_o->setBox(box(-0.5f, -1, 2, 3));
    p_o->setPosition(vl::Vector(10, 20));
    // The corner is 10 - 0.5 = 9.5 and 20 - 1 = 19, and the size stays as it was.
    EXPECT_TRUE(vl::getWorldBox(p_o) == box(9.5f, 19, 2, 3));
    // The position passed in takes the place of the object's own: 1 - 0.5 = 0.5 and 1 - 1 = 0.
    EXPECT_TRUE(vl::getWorldBox(p_o, vl::Vector(1, 1)) == box(0.5f, 0, 2, 3));
}

TEST_F(GeometryObjectTest, WorldToViewIsRelativeToTheViewCorner)
{
    vl::WorldManager::getInstance().setView(box(10, 5, 80, 24));
    // 12 - 10 and 7 - 5 both give 2; the view's size plays no part here.
    const vl::Vector view_pos = vl::worldToView(vl::Vector(12, 7));
    EXPECT_TRUE(view_pos == vl::Vector(2, 2));
}

TEST_F(GeometryObjectTest, NormalNamesTheSideOrCornerTouched)
{
    struct Case
    {
        const char* name;
        vl::Vector position;
        vl::Vector velocity;
        vl::Vector obstacle; // a unit box there
        vl::Vector normal;
    };
    // The normal points from the touched side back towards the mover. In the first row the mover
    // covers x 0 to 1 and a step of 1 carries it past the obstacle's left side at 1.5, giving (-1,
    // 0). y grows downwards, so falling is (0, 1) and the top's normal is (0, -1). In the corner
    // rows the boxes are apart on both axes, so both parts are set and the normal is not scaled to
    // length 1.
    const Case cases[] = {
        {"moving right into its left side", vl::Vector(0, 0), vl::Vector(1, 0), vl::Vector(1.5f, 0),
         vl::Vector(-1, 0)},
        {"moving left into its right side", vl::Vector(3, 0), vl::Vector(-1, 0),
         vl::Vector(1.5f, 0), vl::Vector(1, 0)},
        {"falling onto its top", vl::Vector(0, 0), vl::Vector(0, 1), vl::Vector(0, 1.5f),
         vl::Vector(0, -1)},
        {"rising into its bottom", vl::Vector(0, 3), vl::Vector(0, -1), vl::Vector(0, 1.5f),
         vl::Vector(0, 1)},
        {"coming at its top-left corner", vl::Vector(-1.2f, -1.2f), vl::Vector(1, 1),
         vl::Vector(0, 0), vl::Vector(-1, -1)},
        {"coming at its bottom-right corner", vl::Vector(1.2f, 1.2f), vl::Vector(-1, -1),
         vl::Vector(0, 0), vl::Vector(1, 1)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const vl::Object* p_mover = unitObject(c.position, c.velocity);
        const vl::Object* p_obstacle = unitObject(c.obstacle);
        const vl::Vector normal = vl::getNormal(p_mover, p_obstacle);
        EXPECT_TRUE(normal == c.normal) << "(" << normal.getX() << "," << normal.getY() << ")";
    }
    // Checked once after the loop, this covers the rows together: none of them may have ended in
    // the fallback.
    EXPECT_FALSE(logHas("getNormal(): collision not detected."));
}

TEST_F(GeometryObjectTest, NoNormalForABoxWellInsideTheOther)
{
    // The mover covers 1 to 2 on both axes, and its step to x 2 to 3 still stays inside 0 to 4. No
    // side is crossed, so the result is a zero vector, which callers must be ready for.
    const vl::Object* p_mover = unitObject(vl::Vector(1, 1), vl::Vector(1, 0));
    vl::Object* p_big = new vl::Object;
    p_big->setBox(box(0, 0, 4, 4));
    p_big->setPosition(vl::Vector(0, 0));
    EXPECT_TRUE(vl::getNormal(p_mover, p_big) == vl::Vector(0, 0));
    EXPECT_TRUE(logHas("getNormal(): collision not detected. Returning (0,0)."));
}

} // namespace
