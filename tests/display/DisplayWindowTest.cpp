// The real window under Xvfb: geometry, cell background, glyph colours, shapes (and the cells a
// terminal shows them in), screenshots and refused start-ups that need a display to get that far.
#include "DisplayManager.h"
#include "GameManager.h"
#include "LogReader.h"
#include "PolygonCells.h"
#include "ReferenceScenes.h"
#include "Shape.h"
#include "WindowFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace
{

using vl::DisplayManager;
using vl::Vector;

class DisplayWindowTest : public vltest::WindowFixture
{
protected:
    DisplayManager& display = DisplayManager::getInstance();
};

// Whether some pixel in [x0, x1) x [y0, y1) of the image has exactly the colour.
bool hasColorIn(const sf::Image& image, sf::Color color, int x0, int y0, int x1, int y1)
{
    for (int y = y0; y < y1; y++)
    {
        for (int x = x0; x < x1; x++)
        {
            if (image.getPixel(x, y) == color)
            {
                return true;
            }
        }
    }
    return false;
}

TEST_F(DisplayWindowTest, DefaultWindowHasItsSizeAndCharacterSize)
{
    ASSERT_EQ(startEngine(), 0);
    ASSERT_TRUE(display.hasWindow());
    EXPECT_EQ(vlref::captureFrame().getSize(), sf::Vector2u(1024, 768));
    EXPECT_EQ(display.getCharacterSize(), 25u);
    EXPECT_EQ(display.swapBuffers(), 0);
}

TEST_F(DisplayWindowTest, CellBackgroundSitsATenthLeftAndAFifthBelow)
{
    ASSERT_EQ(startEngine(), 0);
    // A white ten-cornered polygon of radius 300 around (150, 150) covers (0, 0) to (200, 200).
    ASSERT_EQ(display.drawPolygon(vl::Polygon{10, 300, -150, -150, 0, vl::colorToRgba(vl::WHITE)}),
              0);

    // View cell (5, 5) is pixel (64, 160): its background covers x from 62.72 to 75.52 and
    // y from 166.4 to 198.4. A blank draws only that background.
    ASSERT_EQ(display.drawChar(Vector(5, 5), ' ', vl::RED), 0);
    const sf::Image image = vlref::captureFrame();
    const struct
    {
        int x, y;
        sf::Color expected;
    } pixels[] = {
        {63, 167, sf::Color::Black}, {75, 197, sf::Color::Black}, // inside, near its corners
        {62, 180, sf::Color::White}, {76, 180, sf::Color::White}, // left and right of it
        {70, 165, sf::Color::White}, {70, 199, sf::Color::White}, // above and below it
    };
    for (const auto& p : pixels)
    {
        SCOPED_TRACE(testing::Message() << "pixel " << p.x << "," << p.y);
        EXPECT_EQ(image.getPixel(p.x, p.y), p.expected);
    }
}

TEST_F(DisplayWindowTest, GlyphsComeOutInTheirColourInTheirCell)
{
    ASSERT_EQ(startEngine(), 0);
    ASSERT_EQ(display.drawChar(Vector(2, 3), 'M', vl::RED), 0);
    ASSERT_EQ(display.drawChar(Vector(20, 10), 'W', 10, 200, 30), 0);
    const sf::Image image = vlref::captureFrame();

    // A glyph starts at its cell's corner and may overhang into the next cell.
    const sf::Color rgb(10, 200, 30);
    EXPECT_TRUE(hasColorIn(image, sf::Color::Red, 25, 96, 51, 128));
    EXPECT_TRUE(hasColorIn(image, rgb, 256, 320, 282, 352));
    EXPECT_FALSE(hasColorIn(image, sf::Color::Red, 256, 320, 282, 352));
    EXPECT_FALSE(hasColorIn(image, rgb, 0, 0, 200, 200));
}

TEST_F(DisplayWindowTest, CaptureGridFollowsTheWindow)
{
    writeConfig(windowConfig() + "screen_capture:true,\n");
    ASSERT_EQ(startEngine(), 0);
    ASSERT_TRUE(display.hasWindow());
    EXPECT_EQ(display.drawChar(Vector(1, 0), 'k', vl::CYAN), 0);
    EXPECT_EQ(display.swapBuffers(), 0);
    EXPECT_EQ(display.getShownGrid().getLines().at(0).substr(0, 3), " k ");
}

TEST_F(DisplayWindowTest, ShapesFillInTheirColourAndCustomKeepsTheLastBytes)
{
    ASSERT_EQ(startEngine(), 0);
    vl::Shape shape;
    shape.setColor(vl::RED);
    shape.draw(Vector(10, 10)); // circle of radius 24 around pixel (128, 320)
    shape.setColor(vl::CUSTOM);
    shape.setType(vl::SQUARE);
    shape.draw(Vector(40, 10)); // still red: the bytes hold red
    const sf::Image image = vlref::captureFrame();
    EXPECT_EQ(image.getPixel(140, 330), sf::Color::Red);
    EXPECT_TRUE(hasColorIn(image, sf::Color::Red, 512, 280, 600, 360));
}

// A terminal shows a shape in the cells where the window shows it at the middle of the cell's
// background rectangle: the terminal's cells of these polygons against the window's pixels.
TEST_F(DisplayWindowTest, TerminalShapeCellsAreWhereTheWindowShowsTheShapes)
{
    ASSERT_EQ(startEngine(), 0);
    const vl::Polygon polygons[] = {
        {10, 40, 100, 100, 0, vl::colorToRgba(vl::RED)},
        {3, 60, 300, 50, 30, vl::colorToRgba(vl::GREEN)},
        {4, 50, 600, 300, 45, vl::colorToRgba(vl::YELLOW)},
        {5, 80, 800, 400, 72, vl::colorToRgba(vl::BLUE)},
        {6, 30, 200, 500, 10, vl::colorToRgba(vl::MAGENTA)},
        {3, 120, 500, 450, 200, vl::colorToRgba(vl::CYAN)},  // over the square and the pentagon
        {8, 25.5f, 990, 740, 0, vl::colorToRgba(vl::WHITE)}, // out over the corner
    };
    vl::CellGrid cells;
    cells.resize(80, 24);
    cells.clear(vl::colorToRgba(vl::BLACK));
    for (const vl::Polygon& polygon : polygons)
    {
        ASSERT_EQ(display.drawPolygon(polygon), 0);
        vl::fillPolygonCells(cells, polygon, vl::cellWidth(), vl::cellHeight());
    }
    const sf::Image image = vlref::captureFrame();
    int covered = 0;
    for (int y = 0; y < 24; y++)
    {
        for (int x = 0; x < 80; x++)
        {
            SCOPED_TRACE(testing::Message() << "cell " << x << "," << y);
            const vl::Rgba cell = cells.getColor(x, y);
            const sf::Color pixel = image.getPixel(static_cast<unsigned>((x + 0.4f) * 12.8f),
                                                   static_cast<unsigned>((y + 0.7f) * 32));
            EXPECT_EQ(sf::Color(cell.r, cell.g, cell.b), pixel);
            covered += cells.isFilled(x, y) ? 1 : 0;
        }
    }
    EXPECT_GT(covered, 100);
}

// A screenshot is the picture shown, pixel for pixel, taken when the frame is shown; an earlier
// file of the same name stays as it was until then.
TEST_F(DisplayWindowTest, ScreenshotIsTheShownPictureAsPng)
{
    ASSERT_EQ(startEngine(), 0);
    std::ofstream(path("shot.png")) << "earlier";
    ASSERT_EQ(display.drawChar(Vector(2, 3), 'M', vl::RED), 0);
    ASSERT_EQ(display.saveScreenshot(path("shot.png")), 0);
    EXPECT_EQ(vltest::readLines(path("shot.png")), std::vector<std::string>{"earlier"});
    vl::Shape shape;
    shape.setColor(vl::YELLOW);
    shape.draw(Vector(30, 12));
    ASSERT_EQ(display.drawChar(Vector(20, 10), 'W', 10, 200, 30), 0);
    const sf::Image shown = vlref::captureFrame();
    ASSERT_EQ(display.swapBuffers(), 0);

    sf::Image saved;
    ASSERT_TRUE(saved.loadFromFile(path("shot.png")));
    ASSERT_EQ(saved.getSize(), shown.getSize());
    EXPECT_EQ(std::memcmp(saved.getPixelsPtr(), shown.getPixelsPtr(),
                          std::size_t{4} * shown.getSize().x * shown.getSize().y),
              0);
    EXPECT_TRUE(logHas("DisplayManager::saveScreenshot(): saved the window's picture (1024 x 768 "
                       "pixels) to '" +
                       path("shot.png") + "'."));

    // Taken once: the next frame saves nothing over it.
    ASSERT_EQ(display.swapBuffers(), 0);
    ASSERT_TRUE(saved.loadFromFile(path("shot.png")));
    EXPECT_EQ(saved.getPixel(0, 0), shown.getPixel(0, 0));
    EXPECT_EQ(logCount("saved the window's picture"), 1);
}

TEST_F(DisplayWindowTest, RefusedStartUpsCloseTheWindowAndSayWhy)
{
    const struct
    {
        std::string config;
        const char* message;
    } cases[] = {
        {"headless:false,\nfont_file:no-such-font.ttf,\n",
         "Unable to load font from file 'no-such-font.ttf'."},
        {windowConfig() + "font_scale:-1,\n",
         "Error! Font scale -1.00 gives an unusable character size"},
        {windowConfig() + "font_scale:0,\n",
         "Error! Font scale 0.00 gives an unusable character size"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.config);
        writeConfig(c.config);
        EXPECT_NE(startEngine(), 0);
        EXPECT_TRUE(logHas(c.message));
        EXPECT_FALSE(display.isStarted());
        EXPECT_FALSE(display.hasWindow());
        vl::GameManager::getInstance().shutDown(); // the log, for the next round
    }
}

} // namespace
