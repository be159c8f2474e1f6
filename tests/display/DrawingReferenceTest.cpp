// The display's drawing pixel for pixel: every reference scene (tools/reference) drawn now is
// compared with its committed picture in tests/data/display, captured with the per-cell
// reference drawing. When a scene changes on purpose, capture it again with
// `bash tools/capture-references.sh build SCENE...`.
#include "ReferenceScenes.h"
#include "WindowFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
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

} // namespace
