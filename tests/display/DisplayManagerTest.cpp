// The display manager without a window: headless mode, cell geometry, refused configurations
// and the screen-capture grid.
#include "DisplayManager.h"

#include "Box.h"
#include "EngineFixture.h"
#include "FakeRenderer.h"
#include "GameManager.h"
#include "LogManager.h"
#include "WorldManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{

using vl::DisplayManager;
using vl::Vector;

// Drives the one shared DisplayManager through start-up, drawing, swapping and shutdown, mostly by
// way of start(), which turns a configuration text into a running or refused engine. Where a
// picture or a window is needed, a fake renderer is handed over before the start and its screen
// object is read afterwards. Tests that start the engine more than once shut the GameManager down
// between rounds.
class DisplayManagerTest : public vltest::EngineFixture
{
protected:
    // Hands back the result of startEngine() unchecked, so callers can expect a failure too. The
    // log level rises only after the start, which is too late for messages that start-up itself
    // writes above the level in force.
    int start(const std::string& config)
    {
        writeConfig(config);
        const int result = startEngine();
        vl::LogManager::getInstance().setLogLevel(30);
        return result;
    }

    DisplayManager& display = DisplayManager::getInstance();
};

TEST_F(DisplayManagerTest, HeadlessStartsWithoutWindowAndDrawsNothingQuietly)
{
    writeConfig("headless:true,\nwindow_horizontal_chars:40,\nwindow_vertical_chars:12,\n");
    // Set before the start and without start(), because the message checked below is written
    // during start-up.
    vl::LogManager::getInstance().setLogLevel(1);
    ASSERT_EQ(startEngine(), 0);
    EXPECT_TRUE(logHas("DisplayManager::startUp(): not doing graphics since in headless mode."));
    EXPECT_FALSE(display.hasWindow());
    EXPECT_EQ(display.getHorizontal(), 40);
    EXPECT_EQ(display.getVertical(), 12);
    EXPECT_FALSE(display.isCapturing());

    // Comparing the number of log lines catches a message of whatever wording from the three
    // refused calls.
    const int lines_before = static_cast<int>(logMessages().size());
    EXPECT_EQ(display.drawChar(Vector(1, 1), 'x', vl::RED), -1);
    EXPECT_EQ(display.drawChar(Vector(1, 1), 'x', 1, 2, 3), -1);
    EXPECT_EQ(display.swapBuffers(), -1);
    EXPECT_EQ(static_cast<int>(logMessages().size()), lines_before);
}

TEST_F(DisplayManagerTest, DrawingBeforeStartUpIsRefused)
{
    // Only the log is started, so the refusals can be recorded while the display is still down.
    ASSERT_EQ(vl::LogManager::getInstance().startUp(), 0);
    EXPECT_EQ(display.drawChar(Vector(0, 0), 'x', 1, 2, 3), -1);
    EXPECT_EQ(display.swapBuffers(), -1);
    // One line each from drawChar() and swapBuffers(); saveScreenshot() words its refusal
    // differently and is checked on its own.
    EXPECT_EQ(logCount("DisplayManager not started!"), 2);
    EXPECT_EQ(display.saveScreenshot(path("shot.png")), -1);
    EXPECT_TRUE(logHas("DisplayManager::saveScreenshot(): Error! The display is not started."));
    vl::LogManager::getInstance().shutDown();
}

TEST_F(DisplayManagerTest, SecondStartUpWarns)
{
    ASSERT_EQ(start("headless:true,\n"), 0);
    // The second call fails, but it must not disturb the display that is already running.
    EXPECT_EQ(display.startUp(), -1);
    EXPECT_TRUE(logHas("DisplayManager::startup(): Warning! DisplayManager already started."));
    EXPECT_TRUE(display.isStarted());
}

TEST_F(DisplayManagerTest, DefaultCellsAre12Point8By32Pixels)
{
    ASSERT_EQ(start("headless:true,\n"), 0);
    // The default window is 1024 x 768 pixels with 80 x 24 characters: 1024 / 80 = 12.8 and 768 /
    // 24 = 32.
    EXPECT_FLOAT_EQ(vl::cellWidth(), 12.8f);
    EXPECT_FLOAT_EQ(vl::cellHeight(), 32.0f);

    const Vector pixels = vl::spacesToPixels(Vector(1, 1));
    EXPECT_FLOAT_EQ(pixels.getX(), 12.8f);
    EXPECT_FLOAT_EQ(pixels.getY(), 32.0f);
    EXPECT_TRUE(logHas("spacesToPixels(int): spaces (1.00,1.00) = pixels (12.80,32.00)"));

    // The way back divides by the cell size: 64 / 12.8 = 5 columns and 64 / 32 = 2 rows.
    const Vector spaces = vl::pixelsToSpaces(Vector(64, 64));
    EXPECT_FLOAT_EQ(spaces.getX(), 5.0f);
    EXPECT_FLOAT_EQ(spaces.getY(), 2.0f);
    EXPECT_TRUE(logHas("pixelsToSpaces(): pixels (64.00,64.00) = spaces (5.00,2.00)"));
}

TEST_F(DisplayManagerTest, UnusableWindowSizesFailStartUp)
{
    // Each entry spoils one size and leaves the others at their defaults: zero, negative, or far
    // too large. With 5000 rows in 768 pixels, for example, a row would be only about 0.15 pixels
    // high.
    const char* const configs[] = {
        "window_horizontal_chars:0,",   "window_vertical_chars:0,",
        "window_horizontal_chars:-80,", "window_vertical_pixels:0,",
        "window_horizontal_pixels:-5,", "window_horizontal_pixels:100000,",
        "window_vertical_chars:5000,",
    };
    for (const char* config : configs)
    {
        SCOPED_TRACE(config);
        EXPECT_NE(start(std::string("headless:true,\n") + config + "\n"), 0);
        EXPECT_TRUE(logHas("DisplayManager::startUp(): Error! Window of"));
        EXPECT_FALSE(display.isStarted());
        // Stops what did start (the log), so that the next round starts afresh.
        vl::GameManager::getInstance().shutDown();
    }
}

TEST_F(DisplayManagerTest, NoXDisplaySaysHowToRunAndFails)
{
    // Without this variable the outcome does not depend on whether the machine running the tests
    // has a display.
    unsetenv("DISPLAY");
    EXPECT_NE(start("headless:false,\n"), 0);
    EXPECT_TRUE(logHas("DisplayManager::startUp(): Error! Cannot open the X display"));
    EXPECT_TRUE(logHas("add 'headless:true,' to vl-config.txt"));
    EXPECT_FALSE(display.isStarted());
    EXPECT_FALSE(display.hasWindow());
}

TEST_F(DisplayManagerTest, ARendererPutInPlaceServesOneStartUp)
{
    // The screen is shared between the test and the renderer: the display takes ownership of the
    // renderer, while the test can still read the count of cells after that renderer has been
    // replaced.
    const auto p_screen = std::make_shared<vltest::FakeScreen>();
    display.setRenderer(std::make_unique<vltest::FakeRenderer>(p_screen));
    ASSERT_EQ(start("headless:false,\n"), 0);
    EXPECT_TRUE(display.hasWindow());
    EXPECT_EQ(display.drawChar(Vector(1, 1), 'x', vl::RED), 0);
    EXPECT_EQ(display.swapBuffers(), 0);
    EXPECT_EQ(p_screen->cells, 1);
    vl::GameManager::getInstance().shutDown();

    // The next start-up opens the configured renderer again.
    ASSERT_EQ(start("headless:true,\n"), 0);
    EXPECT_FALSE(display.hasWindow());
    EXPECT_EQ(display.drawChar(Vector(1, 1), 'x', vl::RED), -1);
    // Still 1 from the first run, so the second run's drawChar() did not reach the old fake.
    EXPECT_EQ(p_screen->cells, 1);
}

// Screenshots that cannot be taken: refused at once, saying why, and nothing written.
TEST_F(DisplayManagerTest, ScreenshotsWithoutAPictureOrAWritableFileAreRefused)
{
    // A folder whose name ends in .png passes the check of the ending and fails only when the file
    // is to be written.
    std::filesystem::create_directory(path("folder.png"));
    const struct
    {
        const char* config;
        bool has_picture; // a renderer with a picture (a window), else one without (a terminal)
        std::string file;
        std::string message;
    } cases[] = {
        {"headless:true,\n", false, "shot.png",
         "No window picture to save to '" + path("shot.png") +
             "' (the display is headless or a text terminal)."},
        {"headless:false,\n", false, "shot.png", "No window picture to save to"},
        {"headless:false,\n", true, "shot.bmp",
         "Screenshot file '" + path("shot.bmp") + "' does not end in .png."},
        {"headless:false,\n", true, "no-folder/shot.png",
         "Cannot write screenshot file '" + path("no-folder/shot.png") +
             "': No such file or directory."},
        {"headless:false,\n", true, "folder.png",
         "Cannot write screenshot file '" + path("folder.png") + "': Is a directory."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        auto p_screen = std::make_shared<vltest::FakeScreen>();
        if (c.has_picture)
        {
            // One pixel of four bytes is the smallest picture that gets a request past the "No
            // window picture" refusal.
            p_screen->picture = vl::PixelImage{1, 1, {1, 2, 3, 255}};
        }
        // Needed anew in each round, because a renderer put in place serves a single start-up;
        // without it the "headless:false" rounds would try to open a real window.
        display.setRenderer(std::make_unique<vltest::FakeRenderer>(p_screen));
        ASSERT_EQ(start(c.config), 0);
        EXPECT_EQ(display.saveScreenshot(path(c.file)), -1);
        EXPECT_TRUE(logHas("DisplayManager::saveScreenshot(): Error! " + c.message));
        // An accepted screenshot is written when the frame is shown, so this swap would bring out
        // a refused request that had been kept anyway.
        display.swapBuffers();
        // Asks for a regular file rather than for existence, since folder.png does exist, as a
        // folder.
        EXPECT_FALSE(std::filesystem::is_regular_file(path(c.file)));
        vl::GameManager::getInstance().shutDown();
    }
}

// A screenshot asked for in the last frame is not taken; the empty file made for it goes.
TEST_F(DisplayManagerTest, ScreenshotNotTakenBeforeShutDownLeavesNoFile)
{
    auto p_screen = std::make_shared<vltest::FakeScreen>();
    p_screen->picture = vl::PixelImage{1, 1, {1, 2, 3, 255}};
    display.setRenderer(std::make_unique<vltest::FakeRenderer>(p_screen));
    ASSERT_EQ(start("headless:false,\n"), 0);
    // Accepted, but no swapBuffers() follows, so the picture is still outstanding when the engine
    // shuts down.
    ASSERT_EQ(display.saveScreenshot(path("last.png")), 0);
    vl::GameManager::getInstance().shutDown();
    EXPECT_FALSE(std::filesystem::exists(path("last.png")));
    EXPECT_TRUE(logHas("DisplayManager::saveScreenshot(): Warning! The display stopped before "
                       "the screenshot '" +
                       path("last.png") + "' was taken."));
}

TEST_F(DisplayManagerTest, ResetForgetsARendererPutInPlace)
{
    display.setRenderer(
        std::make_unique<vltest::FakeRenderer>(std::make_shared<vltest::FakeScreen>()));
    display.reset();
    // Makes the two outcomes distinct: a fake still in place would let the start succeed, as in
    // the tests above, while the configured renderer must fail for lack of an X display.
    unsetenv("DISPLAY");
    EXPECT_NE(start("headless:false,\n"), 0);
    EXPECT_TRUE(logHas("DisplayManager::startUp(): Error! Cannot open the X display"));
}

// Screen capture, headless: what drawChar would have put on the screen, as text.
class CaptureTest : public DisplayManagerTest
{
protected:
    // Six columns by three rows keep the whole grid short enough to write out as strings. The blue
    // background differs from the colours drawn, so the colour of an empty cell can be told from
    // that of a character.
    void SetUp() override
    {
        DisplayManagerTest::SetUp();
        ASSERT_EQ(start("headless:true,\nscreen_capture:true,\nwindow_horizontal_chars:6,\n"
                        "window_vertical_chars:3,\nwindow_background_color:blue,\n"),
                  0);
        ASSERT_TRUE(display.isCapturing());
    }
};

TEST_F(CaptureTest, DrawnCharactersAppearInTheirCellsAfterTheSwap)
{
    EXPECT_EQ(display.drawChar(Vector(0, 0), 'a', vl::RED), 0);
    EXPECT_EQ(display.drawChar(Vector(5, 2), 'z', 10, 20, 30), 0);
    // Lands in column 2, row 2: the half in 2.5 is dropped, whereas 1.99999 is close enough to 2
    // to count as 2 and not as row 1.
    EXPECT_EQ(display.drawChar(Vector(2.5f, 1.99999f), 'm', vl::GREEN), 0);
    const std::vector<std::string> drawn = {"a     ", "      ", "  m  z"};
    EXPECT_EQ(display.getDrawingGrid().getLines(), drawn);
    // Drawing and showing use separate grids: until the swap the shown one stays blank, and after
    // it the drawing one is blank again for the next frame.
    EXPECT_EQ(display.getShownGrid().getLines(), std::vector<std::string>(3, "      "));

    EXPECT_EQ(display.swapBuffers(), 0);
    EXPECT_EQ(display.getShownGrid().getLines(), drawn);
    EXPECT_EQ(display.getDrawingGrid().getLines(), std::vector<std::string>(3, "      "));

    const vl::CellGrid& shown = display.getShownGrid();
    EXPECT_EQ(shown.getChar(0, 0), 'a');
    EXPECT_EQ(shown.getColor(0, 0), vl::colorToRgba(vl::RED));
    EXPECT_EQ(shown.getColor(5, 2), (vl::Rgba{10, 20, 30, 255}));
    EXPECT_EQ(shown.getColor(1, 0),
              vl::colorToRgba(vl::BLUE)); // an empty cell shows the background
}

TEST_F(CaptureTest, CharactersOutsideTheWindowAreDroppedButCount)
{
    // Columns run from 0 to 5 and rows from 0 to 2, so 6 and 3 are the first values outside. The
    // -0.5 guards against cutting towards zero, which would put the character in row 0.
    for (const Vector& outside : {Vector(-1, 0), Vector(6, 0), Vector(0, 3), Vector(0, -0.5f)})
    {
        // Success even though nothing is stored: a position outside the window is not an error for
        // the caller.
        EXPECT_EQ(display.drawChar(outside, '#', vl::WHITE), 0);
    }
    EXPECT_EQ(display.getDrawingGrid().getLines(), std::vector<std::string>(3, "      "));
}

TEST_F(CaptureTest, PositionsAreTakenRelativeToTheView)
{
    // The view's corner moves to (10, 5), so world position (12, 7) becomes cell (12 - 10, 7 - 5)
    // = (2, 2), the last row of the grid.
    vl::WorldManager::getInstance().setView(vl::Box(Vector(10, 5), 6, 3));
    display.drawChar(Vector(12, 7), 'v', vl::WHITE);
    EXPECT_EQ(display.getDrawingGrid().getChar(2, 2), 'v');
}

TEST_F(CaptureTest, ShutDownStopsCapturing)
{
    // Shuts down the display alone, directly, while the rest of the engine is still up.
    display.shutDown();
    EXPECT_FALSE(display.isCapturing());
}

} // namespace
