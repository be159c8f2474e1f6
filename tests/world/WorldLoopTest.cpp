// The game loop, headless, moving, colliding, deleting and drawing objects for 300 frames.
#include "DisplayManager.h"
#include "EventStep.h"
#include "GameManager.h"
#include "ResourceManager.h"
#include "ViewObject.h"
#include "WorldTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace
{

using vl::Box;
using vl::Vector;
using worldtest::destroyed_ids;
using worldtest::entries;
using worldtest::Probe;

const int FRAMES = 300;

// Ends the game after a number of steps.
class Stopper : public vl::Object
{
public:
    explicit Stopper(int init_stop_after)
        : stop_after(init_stop_after)
    {
        setSolidness(vl::SPECTRAL);
        setVisible(false);
        registerInterest(vl::STEP_EVENT);
    }

    int eventHandler(const vl::Event* p_event) override
    {
        if (p_event->getType() != vl::STEP_EVENT)
        {
            return Object::eventHandler(p_event);
        }
        if (++steps == stop_after)
        {
            vl::GameManager::getInstance().setGameOver();
        }
        return 1;
    }

    int steps = 0;

private:
    int stop_after;
};

class WorldLoopTest : public worldtest::WorldFixture
{
protected:
    std::string configText() const override
    {
        return "headless:true,\nframe_time:1,\nscreen_capture:true,\n";
    }
};

TEST_F(WorldLoopTest, ObjectsMoveCollideLeaveAndAreDrawnFrameAfterFrame)
{
    std::ofstream(path("wall.txt")) << "1\n1\n1\n0\nwhite\n#\n";
    ASSERT_EQ(vl::ResourceManager::getInstance().loadSprite(path("wall.txt"), "wall"), 0);
    world().setBoundary(Box(Vector(), 200, 24));

    // A ball rolls right until a wall stops it; the view follows it and a score counts its hits.
    Probe* p_ball = new Probe(Vector(10, 5));
    p_ball->setVelocity(Vector(0.5f, 0));
    Probe* p_wall = new Probe(Vector(150, 5));
    ASSERT_EQ(p_wall->setSprite("wall"), 0);
    ASSERT_EQ(world().setViewFollowing(p_ball), 0);
    vl::ViewObject* p_score = new vl::ViewObject();
    p_score->setViewString("Hits");
    p_score->setPosition(Vector(10, 0));
    p_ball->on_collision = [p_score](const vl::EventCollision&)
    { p_score->setValue(p_score->getValue() + 1); };

    // A ghost drifts left through a wall and out of the world.
    Probe* p_ghost = new Probe(Vector(40, 12), vl::SPECTRAL);
    p_ghost->setVelocity(Vector(-1, 0));
    Probe* p_ghost_wall = new Probe(Vector(20, 12));

    // A soft bullet flies into a wall and asks to be deleted.
    Probe* p_bullet = new Probe(Vector(100, 12), vl::SOFT);
    p_bullet->setVelocity(Vector(1, 0));
    const int bullet_id = p_bullet->getId();
    int bullet_hits = 0;
    p_bullet->on_collision = [&bullet_hits, p_bullet, this](const vl::EventCollision&)
    {
        bullet_hits++;
        world().markForDelete(p_bullet);
    };
    Probe* p_target = new Probe(Vector(110, 12));

    Stopper* p_stopper = new Stopper(FRAMES);
    vl::GameManager::getInstance().run();
    EXPECT_EQ(p_stopper->steps, FRAMES);

    // 278 frames to reach x = 149, then 22 frames blocked by the wall.
    EXPECT_EQ(p_ball->getPosition(), Vector(149, 5));
    EXPECT_EQ(p_ball->hits.size(), 22u);
    EXPECT_EQ(p_wall->hits.size(), 22u);
    EXPECT_EQ(p_ball->outs, 0);
    EXPECT_EQ(p_score->getValue(), 22);

    EXPECT_EQ(p_ghost->getPosition(), Vector(40 - FRAMES, 12));
    EXPECT_EQ(p_ghost->outs, 1);
    EXPECT_TRUE(p_ghost->hits.empty());
    EXPECT_TRUE(p_ghost_wall->hits.empty());

    EXPECT_EQ(bullet_hits, 1);
    EXPECT_EQ(p_target->hits.size(), 1u);
    EXPECT_EQ(destroyed_ids, std::vector<int>{bullet_id});
    const std::vector<vl::Object*> all = entries(world().getAllObjects(true));
    EXPECT_EQ(std::count(all.begin(), all.end(), p_target), 1);
    EXPECT_EQ(all.size(), 7u);

    // The view keeps the ball in its slack window (a third of 80 cells wide, centred).
    EXPECT_NEAR(world().getView().getCorner().getX(), 149 - 80 / 6.0f - 40, 0.01);
    EXPECT_EQ(world().getView().getCorner().getY(), 0);

    // The last frame's drawing: the wall in view, the score at its window cells.
    const std::vector<std::string> lines =
        vl::DisplayManager::getInstance().getDrawingGrid().getLines();
    EXPECT_EQ(lines.at(5).substr(53, 3), " # ");
    EXPECT_EQ(lines.at(0).substr(6, 9), " Hits 22 ");
}

} // namespace
