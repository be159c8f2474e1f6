// Objects with random attributes read back from their text form write the same text again.
#include "ResourceManager.h"
#include "WorldTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace
{

using vl::Object;
using vl::Vector;

const char* const SPRITES[] = {"ghost", "imp"};
const char* const TYPES[] = {"(Undefined)", "Hero", "Wall", "Ball_3"};
const char* const INTERESTS[] = {"vl-step", "vl-keyboard",   "vl-mouse",  "vl-custom-network",
                                 "vl-path", "Event_TS_Stop", "Event_Bell"};
// Unit vectors whose six-digit form reads back as the same unit vector. Reading normalizes
// the written direction again, and about one arbitrary direction in forty comes back with
// another sixth digit; directions toward path nodes (setFollowPath) are arbitrary, and come
// back unchanged because the reader turns the object the same way.
const Vector DIRECTIONS[] = {Vector(1, 0),        Vector(0, -1),         Vector(0.6f, 0.8f),
                             Vector(-0.8f, 0.6f), Vector(0.28f, -0.96f), Vector(-0.96f, -0.28f),
                             Vector(0, 0)};
const char* const COLORS[] = {"Black", "Red", "green", "yellow", "Blue", "6", "7", "Magenta"};

class SerializationRoundTripTest : public worldtest::WorldFixture
{
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        // Three frames of 2 by 2 and one frame of 3 by 1.
        std::ofstream(path("ghost.txt")) << "3\n2\n2\n2\nwhite\nab\ncd\nef\ngh\nij\nkl\n";
        std::ofstream(path("imp.txt")) << "1\n3\n1\n1\nred\nxyz\n";
        for (const char* label : SPRITES)
        {
            ASSERT_EQ(vl::ResourceManager::getInstance().loadSprite(
                          path(std::string(label) + ".txt"), label),
                      0);
        }
    }

    // A number the text form carries exactly: at most six significant digits.
    float number(float low, float high)
    {
        const int hundredths = std::uniform_int_distribution<int>(
            static_cast<int>(low * 100), static_cast<int>(high * 100))(rng);
        return static_cast<float>(hundredths) / 100;
    }

    int integer(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }

    bool chance() { return integer(0, 1) == 1; }

    template <typename T, std::size_t N> T pick(T (&choices)[N])
    {
        return choices[integer(0, static_cast<int>(N) - 1)];
    }

    void randomize(Object& o)
    {
        o.setPosition(Vector(number(-200, 200), number(-200, 200)));
        if (integer(0, 2) > 0)
        {
            ASSERT_EQ(o.setSprite(pick(SPRITES)), 0);
            for (int draws = integer(0, 7); draws > 0; draws--)
            {
                o.draw(); // moves the animation on
            }
        }
        if (chance())
        {
            o.setBox(vl::Box(Vector(number(-5, 0), number(-5, 0)), number(0, 10), number(0, 10)));
        }
        Vector velocity = pick(DIRECTIONS);
        velocity.scale(number(0, 4));
        o.setVelocity(velocity);
        o.setAcceleration(Vector(number(-1, 1), number(-1, 1)));
        o.setAltitude(integer(0, vl::MAX_ALTITUDE));
        o.setSolidness(static_cast<vl::Solidness>(integer(vl::HARD, vl::SPECTRAL)));
        o.setNoSoft(chance());
        o.setAvoidCollisions(chance());
        o.setVisible(chance());
        o.setActive(integer(0, 3) > 0);
        o.setType(pick(TYPES));

        std::vector<std::string> interests(std::begin(INTERESTS), std::end(INTERESTS));
        std::shuffle(interests.begin(), interests.end(), rng);
        interests.resize(integer(0, static_cast<int>(interests.size())));
        for (const std::string& interest : interests)
        {
            ASSERT_EQ(o.registerInterest(interest), 0);
        }

        if (chance())
        {
            // A shape is given to an object only through its text.
            o.deserialize("shape:" + std::to_string(integer(vl::CIRCLE, vl::TRIANGLE)) +
                          ",size:" + std::to_string(integer(1, 64)) + ".5,color:" + pick(COLORS) +
                          ",opacity:" + std::to_string(integer(0, 255)) + ",");
        }

        std::vector<Vector> nodes;
        for (int n = integer(0, 8); n > 0; n--)
        {
            nodes.emplace_back(number(-100, 100), number(-100, 100));
        }
        vl::Path path;
        path.setPoints(nodes);
        o.setPath(path);
        // As the path event does: a path is set, then followed or not.
        o.setFollowPath(chance());
    }

    static std::string withoutId(const std::string& text) { return text.substr(text.find(',')); }

    std::mt19937 rng{20261215};
};

TEST_F(SerializationRoundTripTest, ReadingTheTextOfAnyObjectWritesTheSameText)
{
    for (int i = 0; i < 3000; i++)
    {
        Object* p_original = new Object();
        randomize(*p_original);
        const std::string text = p_original->serialize("ALL");
        Object* p_copy = new Object();
        p_copy->deserialize(text);
        ASSERT_EQ(withoutId(p_copy->serialize("ALL")), withoutId(text)) << "object " << i;
        world().markForDelete(p_original);
        world().markForDelete(p_copy);
        world().update();
    }
    EXPECT_TRUE(world().getAllObjects(true).isEmpty());
}

} // namespace
