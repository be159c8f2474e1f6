/// The reference scenes and how each is drawn.
#include "ReferenceScenes.h"

#include "DisplayManager.h"
#include "EventStep.h"
#include "Frame.h"
#include "GameManager.h"
#include "GameResources.h"
#include "GameStart.h"
#include "Levels.h"
#include "Shape.h"
#include "StatusLine.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vlref
{

namespace
{

using vl::Color;
using vl::Vector;

void drawText(float x, float y, const std::string& text, Color color)
{
    for (std::size_t i = 0; i < text.size(); i++)
    {
        vl::DisplayManager::getInstance().drawChar(Vector(x + i, y), text[i], color);
    }
}

// Every colour value the engine meets, named or not, and explicit bytes.
void drawColors()
{
    const vl::DisplayManager& display = vl::DisplayManager::getInstance();
    for (int c = -1; c <= 9; c++)
    {
        const Color color = static_cast<Color>(c);
        const float y = static_cast<float>(c + 2);
        drawText(2, y, std::to_string(c), color);
        drawText(6, y, "WMW#@" + vl::colorToString(color), color);
    }
    const unsigned char bytes[][3] = {
        {10, 200, 30}, {1, 2, 3}, {254, 128, 0}, {0, 0, 0}, {255, 255, 255}, {128, 128, 255},
    };
    for (int i = 0; i < 6; i++)
    {
        for (int x = 0; x < 20; x++)
        {
            display.drawChar(Vector(40 + x, 2 + i * 2), static_cast<char>('A' + x), bytes[i][0],
                             bytes[i][1], bytes[i][2]);
        }
    }
}

// All 256 byte values, on whole cells and again shifted by fractions of a cell.
void drawCharset()
{
    const vl::DisplayManager& display = vl::DisplayManager::getInstance();
    for (int i = 0; i < 256; i++)
    {
        const float x = static_cast<float>(8 + i % 64);
        const float y = static_cast<float>(2 + (i / 64) * 5);
        const Color color = static_cast<Color>(1 + i % 7);
        display.drawChar(Vector(x, y), static_cast<char>(i), color);
        display.drawChar(Vector(x + 0.37f, y + 1.5f), static_cast<char>(i), color);
        display.drawChar(Vector(x * 1.01f, y + 3.25f), static_cast<char>(i), vl::WHITE);
    }
}

// Every cell of the window, as the display benchmark draws it.
void drawGrid()
{
    const vl::DisplayManager& display = vl::DisplayManager::getInstance();
    for (int y = 0; y < display.getVertical(); y++)
    {
        for (int x = 0; x < display.getHorizontal(); x++)
        {
            const int n = x + y;
            display.drawChar(Vector(x, y), static_cast<char>('!' + n % 90),
                             static_cast<Color>(1 + n % 7));
        }
    }
}

// 700 cells at fractional positions, many of them overlapping.
void drawScattered()
{
    const vl::DisplayManager& display = vl::DisplayManager::getInstance();
    std::uint32_t state = 12345; // a fixed generator, so the scene is the same everywhere
    const auto next = [&state](int range)
    {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>((state >> 8) % (range * 100)) / 100.0f;
    };
    for (int i = 0; i < 700; i++)
    {
        const float x = next(79);
        const float y = next(23);
        display.drawChar(Vector(x, y), static_cast<char>('a' + i % 26),
                         static_cast<Color>(1 + i % 7));
    }
}

// Sprite frames over each other, with and without transparent characters.
void drawSprites()
{
    const vl::Frame box(5, 3, "+---+|#o#|+---+");
    const vl::Frame ship(3, 3, "#^#<*>#v#");
    const vl::Frame wall(7, 2, "WWWWWWW#######");
    for (int i = 0; i < 24; i++)
    {
        const float x = 6.0f + i * 2.75f;
        const float y = 4.0f + (i % 5) * 3.5f;
        const Color color = static_cast<Color>(1 + i % 7);
        box.draw(Vector(x, y), color, i % 2 == 0 ? '#' : 0);
        ship.draw(Vector(x + 1.5f, y + 0.5f), static_cast<Color>(7 - i % 7), '#');
        wall.draw(Vector(x + 0.25f, y + 1.0f), color, '#');
    }
}

// Cells, then shapes over them, then cells over the shapes.
void drawShapes()
{
    drawText(2, 10, std::string(76, 'X'), vl::GREEN);
    drawText(2, 16, std::string(76, 'M'), vl::YELLOW);
    const struct
    {
        int type;
        float size;
        Color color;
        unsigned char opacity;
        float x, y;
    } shapes[] = {
        {vl::CIRCLE, 24, vl::RED, 255, 8, 10},      {vl::CIRCLE, 2, vl::BLUE, 255, 16, 10},
        {vl::CIRCLE, 5.7f, vl::WHITE, 255, 20, 10}, {vl::SQUARE, 24, vl::YELLOW, 255, 28, 10},
        {vl::TRIANGLE, 24, vl::CYAN, 128, 36, 10},  {vl::CIRCLE, 40, vl::MAGENTA, 0, 44, 10},
        {vl::SQUARE, 30, vl::CUSTOM, 200, 52, 16},  {vl::TRIANGLE, 50, vl::RED, 100, 60, 16},
        {vl::CIRCLE, 300, vl::BLUE, 60, 70, 12},
    };
    vl::Shape shape;
    for (const auto& s : shapes)
    {
        shape.setType(s.type);
        shape.setSize(s.size);
        shape.setColor(s.color);
        shape.setOpacity(s.opacity);
        shape.draw(Vector(s.x, s.y));
    }
    drawText(6, 10, "OOOOOOOOOOOOOOOOOOOOOOOOOOOOOO", vl::WHITE);
    drawText(50, 16, "ooooooooooooooooooo", vl::MAGENTA);
}

// Glyphs that overhang their neighbours, on a background that is not black.
void drawBackground()
{
    for (int row = 0; row < 6; row++)
    {
        const float y = 3.0f + row * 3;
        drawText(4, y, "WMWMWMWMWMWMWMWMWMWM@@@@####", static_cast<Color>(row + 1));
        drawText(4.5f, y + 1.25f, "mwmwmwmwmwmwmwmwmwmw", static_cast<Color>(6 - row));
    }
    vl::Shape shape;
    shape.setColor(vl::WHITE);
    shape.draw(Vector(40, 6));
    drawText(38, 6, "#####", vl::RED);
}

const std::string SOURCE_DIR = VL_SOURCE_DIR;

const std::vector<Scene> SCENES = {
    {"colors", "", drawColors, 0},
    {"charset", "", drawCharset, 0},
    {"grid", "", drawGrid, 0},
    {"scattered", "", drawScattered, 0},
    {"sprites", "", drawSprites, 0},
    {"shapes", "", drawShapes, 0},
    {"background", "window_background_color:blue,\n", drawBackground, 0},
    {"small-cells",
     "window_horizontal_pixels:640,\nwindow_vertical_pixels:480,\nwindow_horizontal_chars:100,\n"
     "window_vertical_chars:40,\nfont_scale:1.5,\n",
     drawGrid, 0},
    {"title", "", nullptr, 10},
    {"level1", "", nullptr, 62},
};

// Captures the picture of one frame of the game, then ends the loop.
class FrameCapture : public vl::Object
{
public:
    explicit FrameCapture(int new_frame)
        : frame(new_frame)
    {
        registerInterest(vl::STEP_EVENT); // dropped again when the world deletes the object
        setVisible(false);
        setSolidness(vl::SPECTRAL);
    }

    int eventHandler(const vl::Event* p_event) override
    {
        if (p_event->getType() != vl::STEP_EVENT)
        {
            return 0;
        }
        // At the start of a frame the window still holds the frame before, not yet shown.
        if (static_cast<const vl::EventStep*>(p_event)->getStepCount() == frame + 1)
        {
            image = captureFrame();
            vl::GameManager::getInstance().setGameOver();
        }
        return 1;
    }

    sf::Image image;

private:
    int frame;
};

sf::Image runGame(int frame)
{
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(SOURCE_DIR + "/data");
    loadResources();
    std::filesystem::current_path(before);
    // As the game's main sets it up: the levels' world and the status line under it.
    fitWorldToLevels();
    new StatusLine(new GameStart());
    const FrameCapture* p_capture = new FrameCapture(frame);
    vl::GameManager::getInstance().run();
    return p_capture->image;
}

} // namespace

const std::vector<Scene>& scenes()
{
    return SCENES;
}

const Scene* findScene(const std::string& name)
{
    for (const Scene& scene : SCENES)
    {
        if (scene.name == name)
        {
            return &scene;
        }
    }
    return nullptr;
}

std::string sceneConfig(const Scene& scene, const std::string& font_file)
{
    // The first value of a key counts: the scene's lines come before the game's.
    std::string config = "headless:false,\nscreen_capture:false,\nfont_file:" + font_file + ",\n";
    config += scene.config;
    if (scene.draw == nullptr)
    {
        std::ifstream game_config(SOURCE_DIR + "/data/vl-config.txt");
        std::stringstream text;
        text << game_config.rdbuf();
        config += "random_seed:1,\nframe_time:1,\ninput_replay:" + SOURCE_DIR +
                  "/tests/game/data/finish-game.txt,\n" + text.str();
    }
    return config;
}

sf::Image drawScene(const Scene& scene)
{
    if (scene.draw == nullptr)
    {
        return runGame(scene.game_frame);
    }
    scene.draw();
    return captureFrame();
}

sf::Image captureFrame()
{
    sf::Image image;
    vl::PixelImage pixels;
    vl::Renderer* p_renderer = vl::DisplayManager::getInstance().getRenderer();
    if (p_renderer != nullptr && p_renderer->capture(pixels) == 0)
    {
        image.create(pixels.width, pixels.height, pixels.pixels.data());
    }
    return image;
}

std::string referenceFolder()
{
    return SOURCE_DIR + "/tests/data/display";
}

} // namespace vlref
