// The game in a real window on the tests' Xvfb: the title on screen, F12 saving the picture on
// screen, Space to level 1 with its walls in their cells, and closing the window ending the
// program with exit code 0.
#include "CellGrid.h"
#include "DisplayManager.h"
#include "EventStep.h"
#include "GameFixture.h"
#include "GameManager.h"
#include "GameStart.h"
#include "LogReader.h"
#include "ObjectListIterator.h"
#include "ProgramRunner.h"
#include "ReferenceScenes.h"
#include "ResourceManager.h"
#include "Sprite.h"
#include "WindowFixture.h"
#include "WorldManager.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{

using std::chrono::milliseconds;

sf::Color toSfml(vl::Rgba color)
{
    return sf::Color(color.r, color.g, color.b, color.a);
}

// What the window and the capture grid held at the start of a frame, before it was shown.
struct Snapshot
{
    sf::Image image;
    vl::CellGrid grid;
};

// Drives the game from its step events: takes snapshots, presses Space, closes the window.
class Script : public vl::Object
{
public:
    Script() { vl::GameManager::getInstance().registerInterest(this, vl::STEP_EVENT); }

    ~Script() override { vl::GameManager::getInstance().unregisterInterest(this, vl::STEP_EVENT); }

    int eventHandler(const vl::Event* p_event) override
    {
        if (p_event->getType() != vl::STEP_EVENT)
        {
            return 0;
        }
        const vl::DisplayManager& display = vl::DisplayManager::getInstance();
        const unsigned long window = display.getRenderer()->getWindowHandle();
        const int frame = vl::GameManager::getInstance().getStepCount();
        if (frame == TITLE_FRAME)
        {
            title = {vlref::captureFrame(), display.getDrawingGrid()};
            // Sent to the window itself, so that no other test's window can take the keys.
            const std::string command =
                "xdotool key --window " + std::to_string(window) + " F12 space";
            key_sent = std::system(command.c_str()) == 0;
            std::this_thread::sleep_for(milliseconds(60)); // for the X server's answer
        }
        else if (frame > TITLE_FRAME && frame < LEVEL_FRAME)
        {
            shown.push_back(vlref::captureFrame());
        }
        else if (frame == LEVEL_FRAME)
        {
            level = {vlref::captureFrame(), display.getDrawingGrid()};
            shown.push_back(level.image);
            walls = vl::WorldManager::getInstance().objectsOfType("Wall");
            vltest::requestWindowClose(window);
            std::this_thread::sleep_for(milliseconds(60));
        }
        else if (frame == GIVE_UP_FRAME)
        {
            vl::GameManager::getInstance().setGameOver();
        }
        return 1;
    }

    static const int TITLE_FRAME = 3;
    static const int LEVEL_FRAME = 10;
    static const int GIVE_UP_FRAME = 100;

    Snapshot title;
    Snapshot level;
    std::vector<sf::Image> shown; // the frames shown after the keys were sent
    vl::ObjectList walls;
    bool key_sent = false;
};

class GameWindowTest : public vltest::WindowFixture
{
protected:
    // The cells whose character the window does not show in the grid's colour somewhere in the
    // cell (glyphs are anti-aliased, but their strokes hold the exact colour).
    static std::vector<std::string> cellsNotOnScreen(const Snapshot& snapshot)
    {
        std::vector<std::string> missing;
        for (int y = 0; y < snapshot.grid.getHeight(); y++)
        {
            for (int x = 0; x < snapshot.grid.getWidth(); x++)
            {
                if (snapshot.grid.getChar(x, y) != ' ' &&
                    !cellShows(snapshot.image, x, y, toSfml(snapshot.grid.getColor(x, y))))
                {
                    missing.push_back(std::to_string(x) + "," + std::to_string(y));
                }
            }
        }
        return missing;
    }

    static bool cellShows(const sf::Image& image, int x, int y, sf::Color color)
    {
        const int left = static_cast<int>(std::ceil(x * vl::cellWidth()));
        const int right = static_cast<int>(std::floor((x + 1) * vl::cellWidth()));
        const int top = static_cast<int>(std::ceil(y * vl::cellHeight()));
        const int bottom = static_cast<int>(std::floor((y + 1) * vl::cellHeight()));
        for (int py = top; py < bottom; py++)
        {
            for (int px = left; px < right; px++)
            {
                if (image.getPixel(px, py) == color)
                {
                    return true;
                }
            }
        }
        return false;
    }

    // Whether the cell shows nothing but the black background.
    static bool cellIsBlank(const sf::Image& image, int x, int y)
    {
        for (int py = static_cast<int>(y * vl::cellHeight());
             py < static_cast<int>((y + 1) * vl::cellHeight()); py++)
        {
            for (int px = static_cast<int>(x * vl::cellWidth());
                 px < static_cast<int>((x + 1) * vl::cellWidth()); px++)
            {
                if (image.getPixel(px, py) != sf::Color::Black)
                {
                    return false;
                }
            }
        }
        return true;
    }

    static std::string frameRow(const std::string& label, int row)
    {
        const vl::Sprite* p_sprite = vl::ResourceManager::getInstance().getSprite(label);
        return p_sprite->getFrame(0).getString().substr(row * p_sprite->getWidth(),
                                                        p_sprite->getWidth());
    }
};

TEST_F(GameWindowTest, TheTitleIsOnScreenAndSpaceShowsLevelOnesWalls)
{
    writeConfig(windowConfig() + "screen_capture:true,\nframe_time:20,\n");
    ASSERT_EQ(startEngine(), 0);
    vltest::loadGameResources();
    const GameStart* p_game_start = new GameStart();
    Script* p_script = new Script();
    // F12 saves its screenshot in the working directory, beside an earlier one.
    std::ofstream(path("vellumar-screenshot-1.png")) << "earlier";
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    vl::GameManager::getInstance().run();
    std::filesystem::current_path(before);

    // The screenshot is one of the frames shown after F12, pixel for pixel.
    EXPECT_EQ(vltest::readLines(path("vellumar-screenshot-1.png")),
              std::vector<std::string>{"earlier"});
    sf::Image screenshot;
    ASSERT_TRUE(screenshot.loadFromFile(path("vellumar-screenshot-2.png")));
    EXPECT_TRUE(std::any_of(p_script->shown.begin(), p_script->shown.end(),
                            [&](const sf::Image& frame)
                            {
                                return frame.getSize() == screenshot.getSize() &&
                                       std::equal(frame.getPixelsPtr(),
                                                  frame.getPixelsPtr() +
                                                      4 * frame.getSize().x * frame.getSize().y,
                                                  screenshot.getPixelsPtr());
                            }));
    EXPECT_TRUE(logHas("to '" + path("vellumar-screenshot-2.png") + "'."));

    // Closing the window ended the loop right after the frame that asked for it.
    EXPECT_EQ(vl::GameManager::getInstance().getStepCount(), Script::LEVEL_FRAME + 1);

    // The title, drawn from cell (1, 1), is in the capture grid and the grid is on screen.
    ASSERT_EQ(p_script->title.grid.getHeight(), 24);
    for (int row : {3, 9, 21})
    {
        SCOPED_TRACE(row);
        EXPECT_EQ(p_script->title.grid.getLines()[row + 1].substr(1, 79), frameRow("title", row));
    }
    EXPECT_EQ(cellsNotOnScreen(p_script->title), std::vector<std::string>());

    // Space started level 1: every wall in the window shows in its cell.
    ASSERT_TRUE(p_script->key_sent);
    EXPECT_TRUE(p_game_start->isStarted());
    ASSERT_GT(p_script->walls.getCount(), 0);
    // Where runs cross, a cell holds walls of both kinds and the one drawn last shows.
    std::map<std::pair<int, int>, std::vector<const vl::Sprite*>> walls_at;
    for (vl::ObjectListIterator it(&p_script->walls); !it.isDone(); it.next())
    {
        const vl::Vector at = it.currentObject()->getPosition();
        walls_at[{static_cast<int>(at.getX()), static_cast<int>(at.getY())}].push_back(
            it.currentObject()->getAnimation().getSprite());
    }
    const vl::CellGrid& grid = p_script->level.grid;
    for (const auto& [cell, sprites] : walls_at)
    {
        const auto [x, y] = cell;
        if (y >= grid.getHeight())
        {
            continue; // the border's columns run one cell below the window
        }
        SCOPED_TRACE(testing::Message() << "wall at " << x << "," << y);
        const char glyph = grid.getChar(x, y);
        const auto shown = std::find_if(sprites.begin(), sprites.end(),
                                        [glyph](const vl::Sprite* p)
                                        { return p->getFrame(0).getString()[0] == glyph; });
        ASSERT_NE(shown, sprites.end());
        EXPECT_TRUE(cellShows(p_script->level.image, x, y, vl::colorToSFML((*shown)->getColor())));
    }
    EXPECT_EQ(cellsNotOnScreen(p_script->level), std::vector<std::string>());
    // The doors at (50, 17) and (50, 20) overlap; no glyph of the one behind pokes out right of
    // them.
    EXPECT_TRUE(cellIsBlank(p_script->level.image, 53, 19));
}

// A font that cannot be read is told on standard error, in the log's words, with the log's
// place (SFML adds lines of its own before it).
TEST_F(GameWindowTest, ABrokenFontIsToldOnStandardError)
{
    std::ofstream(path("broken.ttf")) << "not a font\n";
    writeConfig("font_file:" + path("broken.ttf") + ",\n" + windowConfig());
    std::string output;
    EXPECT_EQ(vltest::runProgram("cd " VL_SOURCE_DIR
                                 "/data && ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=0 '" VL_GAME
                                 "' 2>'" +
                                     path("stderr.txt") + "'",
                                 output),
              1);
    const std::vector<std::string> lines = vltest::readLines(path("stderr.txt"));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(),
              "vellumar-game: DisplayManager::startUp(): Unable to load font from file '" +
                  path("broken.ttf") + "'. (log: " + logPath() + ")");
}

// The program as the player starts it: closing its window ends it with exit code 0.
TEST_F(GameWindowTest, ClosingTheGamesWindowExitsWithZero)
{
    const std::string title = "VellumarClose" + std::to_string(getpid());
    writeConfig(windowConfig() + "window_title:" + title + ",\n");
    const pid_t game = fork();
    ASSERT_NE(game, -1);
    if (game == 0)
    {
        // In sanitized builds: Mesa unloads its driver before the leak check at exit, so the
        // driver's own allocations would be reported without a name to suppress. Our code's
        // leaks are checked by the in-process window test.
        const char* p_asan = std::getenv("ASAN_OPTIONS");
        const std::string asan = std::string(p_asan == nullptr ? "" : p_asan) + ":detect_leaks=0";
        setenv("ASAN_OPTIONS", asan.c_str(), 1);
        if (chdir(VL_SOURCE_DIR "/data") == 0)
        {
            execl(VL_GAME, VL_GAME, static_cast<char*>(nullptr));
        }
        _exit(127);
    }

    Display* p_display = XOpenDisplay(nullptr);
    ASSERT_NE(p_display, nullptr);
    Window found = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (found == 0 && std::chrono::steady_clock::now() < deadline)
    {
        Window root = 0, parent = 0;
        Window* p_children = nullptr;
        unsigned int count = 0;
        XQueryTree(p_display, DefaultRootWindow(p_display), &root, &parent, &p_children, &count);
        for (unsigned int i = 0; i < count && found == 0; i++)
        {
            char* p_name = nullptr;
            if (XFetchName(p_display, p_children[i], &p_name) != 0 && p_name != nullptr)
            {
                found = title == p_name ? p_children[i] : 0;
                XFree(p_name);
            }
        }
        XFree(p_children);
        std::this_thread::sleep_for(milliseconds(50));
    }
    EXPECT_NE(found, 0u) << "no window named " << title;
    if (found != 0)
    {
        std::this_thread::sleep_for(milliseconds(500)); // a few frames of the title
        vltest::requestWindowClose(found);
    }
    XCloseDisplay(p_display);

    int status = 0;
    pid_t done = 0;
    while ((done = waitpid(game, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() < deadline + std::chrono::seconds(10))
    {
        std::this_thread::sleep_for(milliseconds(50));
    }
    if (done == 0)
    {
        kill(game, SIGKILL);
        waitpid(game, &status, 0);
        FAIL() << "the game did not end after its window was asked to close";
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(logHas("Error"));
}

} // namespace
