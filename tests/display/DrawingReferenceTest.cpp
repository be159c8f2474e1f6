// The display's drawing pixel for pixel: every reference scene (tools/reference) drawn now is
// compared with its committed picture in tests/data/display, captured with the per-cell
// reference drawing. When a scene changes on purpose, capture it again with
// `bash tools/capture-references.sh build SCENE...`. A run of changing frames, each drawn over
// the one before, is compared with the per-cell drawing of the same frames.
#include "DisplayManager.h"
#include "GameManager.h"
#include "PerCellRenderer.h"
#include "ReferenceScenes.h"
#include "Shape.h"
#include "WindowFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{

std::vector<std::string> sceneNames()
{
    std::vector<std::string> names;
    for (const vlref::Scene& scene : vlref::scenes())
    {
        names.push_back(scene.name);
    }
    return names;
}

// "" when the pictures are the same; else how many pixels differ and the first of them. The
// drawn picture is then kept in /tmp for a look.
std::string differences(const sf::Image& drawn, const sf::Image& expected, const std::string& name)
{
    if (drawn.getSize() != expected.getSize())
    {
        std::ostringstream out;
        out << "size " << drawn.getSize().x << "x" << drawn.getSize().y << " instead of "
            << expected.getSize().x << "x" << expected.getSize().y;
        return out.str();
    }
    int count = 0;
    std::ostringstream first;
    for (unsigned y = 0; y < drawn.getSize().y; y++)
    {
        for (unsigned x = 0; x < drawn.getSize().x; x++)
        {
            if (drawn.getPixel(x, y) != expected.getPixel(x, y) && count++ == 0)
            {
                first << " first at (" << x << ", " << y << ")";
            }
        }
    }
    if (count == 0)
    {
        return "";
    }
    const std::string kept = "/tmp/vl-drawn-" + name + ".png";
    drawn.saveToFile(kept);
    return std::to_string(count) + " pixels differ," + first.str() + "; drawn picture in " + kept;
}

class DrawingReferenceTest : public vltest::WindowFixture,
                             public testing::WithParamInterface<std::string>
{
protected:
    // Starts the engine on the scene's configuration and returns its picture.
    sf::Image draw(const vlref::Scene& scene)
    {
        writeConfig(vlref::sceneConfig(scene, path("vl-font.ttf")));
        if (startEngine() != 0)
        {
            ADD_FAILURE() << "the engine did not start";
            return sf::Image();
        }
        return vlref::drawScene(scene);
    }
};

TEST_P(DrawingReferenceTest, MatchesTheCommittedPicture)
{
    const vlref::Scene* p_scene = vlref::findScene(GetParam());
    ASSERT_NE(p_scene, nullptr);
    sf::Image expected;
    ASSERT_TRUE(expected.loadFromFile(vlref::referenceFolder() + "/" + GetParam() + ".png"));
    EXPECT_EQ(differences(draw(*p_scene), expected, GetParam()), "");
}

INSTANTIATE_TEST_SUITE_P(Scenes,
                         DrawingReferenceTest,
                         testing::ValuesIn(sceneNames()),
                         [](const testing::TestParamInfo<std::string>& param_info)
                         {
                             std::string name = param_info.param;
                             for (char& c : name)
                             {
                                 c = c == '-' ? '_' : c;
                             }
                             return name;
                         });

// One character or shape of a frame, drawn in the frame's order.
struct Thing
{
    bool is_shape;
    float x;
    float y;
    char ch;
    int color;
    int shape_type;
    float shape_size;
    unsigned char opacity;
};

using Things = std::vector<Thing>;

// Frames that differ from the one before as a game's do (things move by fractions of a cell,
// change character or colour, appear, vanish, swap places in the drawing order; shapes move
// over the characters), and also not at all, completely, or to and from an empty frame.
std::vector<Things> changingFrames()
{
    std::mt19937 random(2024);
    const auto below = [&random](int n) { return static_cast<int>(random() % n); };
    const auto between = [&random](float low, float high)
    { return std::uniform_real_distribution<float>(low, high)(random); };
    const auto newThing = [&]()
    {
        if (below(30) == 0)
        {
            return Thing{true,           between(0, 40),
                         between(0, 12), 0,
                         1 + below(7),   below(3),
                         between(2, 60), static_cast<unsigned char>(below(2) * 127 + 128)};
        }
        return Thing{false,
                     between(-1, 40),
                     between(-1, 13),
                     static_cast<char>(33 + below(94)),
                     1 + below(7),
                     0,
                     0,
                     255};
    };
    const auto newFrame = [&]()
    {
        Things things;
        for (int i = 0; i < 160; i++)
        {
            things.push_back(newThing());
        }
        return things;
    };
    std::vector<Things> frames{newFrame()};
    for (int f = 1; f < 40; f++)
    {
        Things things = frames.back();
        if (f % 13 == 0)
        {
            things = newFrame();
        }
        else if (f % 13 == 6)
        {
            things.clear();
        }
        for (int change = f % 13 == 9 ? 0 : below(12); change > 0 && !things.empty(); change--)
        {
            const std::size_t at = static_cast<std::size_t>(below(static_cast<int>(things.size())));
            Thing& thing = things[at];
            switch (below(6))
            {
            case 0:
                thing.x += between(-1.5f, 1.5f);
                thing.y += between(-0.5f, 0.5f);
                break;
            case 1:
                thing.ch = static_cast<char>(33 + below(94));
                thing.color = 1 + below(7);
                break;
            case 2:
                things.erase(things.begin() + static_cast<std::ptrdiff_t>(at));
                break;
            case 3:
                things.insert(things.begin() + static_cast<std::ptrdiff_t>(at), newThing());
                break;
            case 4:
                std::swap(thing, things[(at + 1) % things.size()]);
                break;
            default:
                thing.x = std::floor(thing.x) + below(2) * 0.5f; // onto the cell grid
                thing.y = std::floor(thing.y);
            }
        }
        frames.push_back(things);
    }
    return frames;
}

// Frames in which a hundred or so of many things scattered over the whole window change at
// once (character, colour, a small move), many more blocks than are drawn one by one.
std::vector<Things> manyChangingFrames()
{
    std::mt19937 random(77);
    const auto below = [&random](int n) { return static_cast<int>(random() % n); };
    const auto between = [&random](float low, float high)
    { return std::uniform_real_distribution<float>(low, high)(random); };
    Things things;
    for (int i = 0; i < 500; i++)
    {
        things.push_back(Thing{false, std::floor(between(0, 80)), std::floor(between(0, 24)),
                               static_cast<char>(33 + below(94)), 1 + below(7), 0, 0, 255});
    }
    std::vector<Things> frames{things};
    for (int f = 1; f < 12; f++)
    {
        for (int change = 60 + below(60); change > 0; change--)
        {
            Thing& thing = things[static_cast<std::size_t>(below(static_cast<int>(things.size())))];
            if (below(4) == 0)
            {
                thing.x += between(-0.5f, 0.5f);
                continue;
            }
            thing.ch = static_cast<char>(33 + below(94));
            thing.color = 1 + below(7);
        }
        frames.push_back(things);
    }
    return frames;
}

class DrawingSequenceTest : public vltest::WindowFixture
{
protected:
    // Draws the frames one after another with the renderer, in a window of the configuration
    // given (added to the fixture's), and returns each frame's picture.
    std::vector<sf::Image> drawFrames(std::unique_ptr<vl::Renderer> renderer,
                                      const std::vector<Things>& frames,
                                      const std::string& config)
    {
        writeConfig(windowConfig() + config);
        vl::DisplayManager& display = vl::DisplayManager::getInstance();
        display.setRenderer(std::move(renderer));
        std::vector<sf::Image> pictures;
        if (startEngine() != 0)
        {
            ADD_FAILURE() << "the engine did not start";
            return pictures;
        }
        vl::Shape shape;
        for (const Things& things : frames)
        {
            for (const Thing& thing : things)
            {
                if (thing.is_shape)
                {
                    shape.setType(thing.shape_type);
                    shape.setSize(thing.shape_size);
                    shape.setColor(static_cast<vl::Color>(thing.color));
                    shape.setOpacity(thing.opacity);
                    shape.draw(vl::Vector(thing.x, thing.y));
                }
                else
                {
                    display.drawChar(vl::Vector(thing.x, thing.y), thing.ch,
                                     static_cast<vl::Color>(thing.color));
                }
            }
            pictures.push_back(vlref::captureFrame());
            display.swapBuffers();
        }
        vl::GameManager::getInstance().shutDown();
        return pictures;
    }
};

TEST_F(DrawingSequenceTest, EachFrameDrawnOverTheLastIsThePerCellDrawingOfIt)
{
    const struct
    {
        const char* name;
        std::vector<Things> frames;
        const char* config;
    } sequences[] = {
        {"changing", changingFrames(),
         "window_horizontal_pixels:640,\nwindow_vertical_pixels:416,\nwindow_horizontal_chars:"
         "40,\nwindow_vertical_chars:13,\nwindow_background_color:blue,\n"},
        {"many-changing", manyChangingFrames(), ""},
    };
    for (const auto& sequence : sequences)
    {
        SCOPED_TRACE(sequence.name);
        const std::vector<sf::Image> expected = drawFrames(
            std::make_unique<vlref::PerCellRenderer>(), sequence.frames, sequence.config);
        const std::vector<sf::Image> drawn = drawFrames(nullptr, sequence.frames, sequence.config);
        ASSERT_EQ(drawn.size(), sequence.frames.size());
        ASSERT_EQ(expected.size(), sequence.frames.size());
        for (std::size_t f = 0; f < sequence.frames.size(); f++)
        {
            EXPECT_EQ(differences(drawn[f], expected[f],
                                  std::string(sequence.name) + "-" + std::to_string(f)),
                      "")
                << "frame " << f;
        }
    }
}

} // namespace
