// Screen-fixed objects: drawn at the same window cells wherever the view is.
#include "ViewObject.h"

#include "DisplayManager.h"
#include "WorldTestSupport.h"

#include <gtest/gtest.h>

namespace
{

using vl::Box;
using vl::Vector;

class ViewObjectTest : public worldtest::WorldFixture
{
protected:
    std::string configText() const override { return "headless:true,\nscreen_capture:true,\n"; }

    std::string row(int y) const
    {
        // The use of at() makes a row outside the grid throw and fail the test instead of reading
        // past the end.
        return vl::DisplayManager::getInstance().getDrawingGrid().getLines().at(y);
    }
};

TEST_F(ViewObjectTest, IsASpectralObjectOnTheTopLayer)
{
    const vl::ViewObject* p_label = new vl::ViewObject();
    EXPECT_EQ(p_label->getSolidness(), vl::SPECTRAL);
    EXPECT_EQ(p_label->getAltitude(), vl::MAX_ALTITUDE);
    EXPECT_EQ(p_label->getType(), "ViewObject");
    // A new label has an empty string and shows its value, which is 0.
    EXPECT_EQ(p_label->getText(), "0");
}

TEST_F(ViewObjectTest, TextIsTheStringAndTheValueWhenShown)
{
    const struct
    {
        const char* view_string;
        int value;
        bool draw_value;
        const char* text;
    } cases[] = {
        {"Score", 12, true, "Score 12"},
        {"Level", 3, false, "Level"},
        {"", -5, true, "-5"},
        {"", 5, false, ""},
    };
    // The same label is used for all cases, which works because each case sets all three
    // properties. The blank between string and value appears when both are there: an empty string
    // with -5 gives "-5".
    vl::ViewObject* p_label = new vl::ViewObject();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        p_label->setViewString(c.view_string);
        p_label->setValue(c.value);
        p_label->setDrawValue(c.draw_value);
        EXPECT_EQ(p_label->getText(), c.text);
    }
}

TEST_F(ViewObjectTest, StaysOnTheSameWindowCellsWhenTheViewMoves)
{
    // The world is twice the view in each direction, so the corner (80, 24) is the furthest at
    // which an 80 by 24 view still fits.
    world().setBoundary(Box(Vector(), 160, 48));
    vl::ViewObject* p_score = new vl::ViewObject();
    p_score->setViewString("Hi");
    p_score->setValue(7);
    p_score->setPosition(Vector(5, 2));

    for (const Vector& corner : {Vector(0, 0), Vector(20, 6), Vector(80, 24)})
    {
        SCOPED_TRACE(testing::Message() << corner.getX() << "," << corner.getY());
        world().setView(Box(corner, 80, 24));
        world().draw();
        // "Hi 7" with a blank on each side is six characters long. Centered on column 5 it fills
        // columns 2 to 7.
        EXPECT_EQ(row(2).substr(2, 6), " Hi 7 ");
        // The row is read before the swap, so that the next view is checked on a fresh drawing.
        vl::DisplayManager::getInstance().swapBuffers();
    }
}

} // namespace
