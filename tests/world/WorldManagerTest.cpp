// Movement with collisions, out events, deferred deletion, the view and drawing.
#include "GameManager.h"
#include "LogManager.h"
#include "ViewObject.h"
#include "WorldTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

using vl::Box;
using vl::Vector;
using worldtest::destroyed_ids;
using worldtest::drawn_ids;
using worldtest::entries;
using worldtest::Probe;

// Drives the world manager one call at a time and reads the outcome from return values, the log
// and what the probes record. WorldFixture starts the engine and empties the shared id lists
// before a test, so the ids and hits found belong to that test alone. The objects are built with
// new and handed back through markForDelete() followed by update(), or left to the world's
// shutdown. Build order matters where hits or draws are compared in sequence.
class WorldManagerTest : public worldtest::WorldFixture
{
};

// A screen-fixed object that records its draws like the probes.
class Label : public vl::ViewObject
{
public:
    // Records the id in the probes' list, so that view objects and probes can be compared as one
    // drawing sequence.
    int draw() override
    {
        drawn_ids.push_back(getId());
        return ViewObject::draw();
    }
};

// One row of the collision table. The first fields after the name set up the two objects, the last
// two give the expected outcome.
struct MoveCase
{
    const char* name;
    vl::Solidness mover;
    bool no_soft;
    vl::Solidness other;
    bool other_active;
    // True when moveObject() returns 0 and the mover ends at the target; false when it returns -1
    // and the mover stays.
    bool moves;
    // Independent of moves: a blocked move still sends its collision, and a soft overlap sends one
    // without blocking.
    bool events;
};

// In the table, a move is blocked when both objects are hard, or when a mover with no_soft set
// meets a soft one. A spectral or inactive partner neither blocks nor causes events.
TEST_F(WorldManagerTest, MoveObjectBlocksBySolidnessAndSendsCollisionsToBoth)
{
    const MoveCase cases[] = {
        {"hard into hard", vl::HARD, false, vl::HARD, true, false, true},
        {"hard into soft", vl::HARD, false, vl::SOFT, true, true, true},
        {"hard no_soft into soft", vl::HARD, true, vl::SOFT, true, false, true},
        {"hard no_soft into hard", vl::HARD, true, vl::HARD, true, false, true},
        {"soft into hard", vl::SOFT, false, vl::HARD, true, true, true},
        {"soft into soft", vl::SOFT, false, vl::SOFT, true, true, true},
        {"soft no_soft into soft", vl::SOFT, true, vl::SOFT, true, false, true},
        {"spectral into hard", vl::SPECTRAL, false, vl::HARD, true, true, false},
        {"hard into spectral", vl::HARD, false, vl::SPECTRAL, true, true, false},
        {"hard into inactive hard", vl::HARD, false, vl::HARD, false, true, false},
    };
    for (const MoveCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Probe* p_mover = new Probe(Vector(10, 10), c.mover);
        p_mover->setNoSoft(c.no_soft);
        Probe* p_other = new Probe(Vector(12, 10), c.other);
        p_other->setActive(c.other_active);

        // Half a cell short of the other object, so the boxes overlap while the target still
        // differs from both objects' positions. The position check on the hits can then tell the
        // attempted place from either of them.
        const Vector target(11.5f, 10);
        EXPECT_EQ(world().moveObject(p_mover, target), c.moves ? 0 : -1);
        EXPECT_EQ(p_mover->getPosition(), c.moves ? target : Vector(10, 10));
        const size_t expected_hits = c.events ? 1 : 0;
        // Asserted rather than expected, because the loop below reads the first hit of both
        // probes.
        ASSERT_EQ(p_mover->hits.size(), expected_hits);
        ASSERT_EQ(p_other->hits.size(), expected_hits);
        if (c.events)
        {
            // Both receivers get the same roles: the first object is the one that moved, even in
            // the event the obstacle receives. The position is the attempted one, also when the
            // move was blocked.
            for (const Probe* p_receiver : {p_mover, p_other})
            {
                EXPECT_EQ(p_receiver->hits[0].p_mover, p_mover);
                EXPECT_EQ(p_receiver->hits[0].p_other, p_other);
                EXPECT_EQ(p_receiver->hits[0].where, target);
            }
        }
        // The next row reuses the same positions, so this pair has to be gone before it starts.
        world().markForDelete(p_mover);
        world().markForDelete(p_other);
        world().update();
    }
}

// The wall and the flag both overlap the target. The wall is built first and blocks, so a search
// that stopped at the first blocking object would leave the flag without its hit.
TEST_F(WorldManagerTest, EveryCollisionIsSentEvenAfterAnEarlierOneBlocked)
{
    Probe* p_mover = new Probe(Vector(10, 10));
    Probe* p_wall = new Probe(Vector(11, 10), vl::HARD);
    Probe* p_flag = new Probe(Vector(11, 10.5f), vl::SOFT);

    EXPECT_EQ(world().moveObject(p_mover, Vector(11, 10)), -1);
    ASSERT_EQ(p_mover->hits.size(), 2u);
    EXPECT_EQ(p_mover->hits[0].p_other, p_wall);
    EXPECT_EQ(p_mover->hits[1].p_other, p_flag);
    EXPECT_EQ(p_wall->hits.size(), 1u);
    EXPECT_EQ(p_flag->hits.size(), 1u);
    EXPECT_EQ(p_mover->getPosition(), Vector(10, 10));
}

TEST_F(WorldManagerTest, CollisionHandlersMayChangeTheObstacleBeforeTheBlockingTest)
{
    // A door that turns spectral when touched no longer blocks the move that touched it.
    Probe* p_mover = new Probe(Vector(10, 10));
    Probe* p_door = new Probe(Vector(11, 10));
    p_door->on_collision = [p_door](const vl::EventCollision&)
    { p_door->setSolidness(vl::SPECTRAL); };
    // Both objects start hard, a pair that returns -1 in the table above. The result 0 shows that
    // solidness is read after the handlers have run.
    EXPECT_EQ(world().moveObject(p_mover, Vector(11, 10)), 0);
    EXPECT_EQ(p_mover->getPosition(), Vector(11, 10));
}

// A hard mover that avoids collisions, heading diagonally into a wall. Its predicted position is
// (10 + 1.2, 10 + 1.6) = (11.2, 11.6).
class SlideTest : public WorldManagerTest
{
protected:
    void SetUp() override
    {
        // Must come first: it starts the engine, and a probe built before the world has started is
        // not added to it.
        WorldManagerTest::SetUp();
        p_mover = new Probe(Vector(10, 10));
        p_mover->setAvoidCollisions(true);
        p_mover->setVelocity(Vector(1.2f, 1.6f)); // direction (0.6,0.8), speed 2
        // A tall wall to the right: the contact is on its left side.
        p_wall = new Probe(Vector(12, 10));
        // Around the wall's position this spans x from 11.5 to 12.49 and y from 5 to 15, so the
        // wall reaches well past the end of a two-row slide.
        p_wall->setBox(Box(Vector(-0.5f, -5), 0.99f, 10));
    }

    Probe* p_mover = nullptr;
    Probe* p_wall = nullptr;
};

TEST_F(SlideTest, BlockedHardObjectSlidesAlongTheWallWithoutEvents)
{
    EXPECT_EQ(world().moveObject(p_mover, p_mover->predictPosition()), 0);
    // The slide keeps x and spends the whole speed along the wall: y becomes 10 + 2 = 12, not the
    // 11.6 of the diagonal move.
    EXPECT_EQ(p_mover->getPosition(), Vector(10, 12));
    EXPECT_TRUE(p_mover->hits.empty());
    EXPECT_TRUE(p_wall->hits.empty());
}

TEST_F(SlideTest, SlideIntoAnotherHardObjectDoesNotMove)
{
    vl::LogManager::getInstance().setLogLevel(5);
    // Half a row beyond the slide's end at (10, 12), so the slide itself runs into a second hard
    // object.
    Probe* p_below = new Probe(Vector(10, 12.5f));
    EXPECT_EQ(world().moveObject(p_mover, p_mover->predictPosition()), -1);
    EXPECT_EQ(p_mover->getPosition(), Vector(10, 10));
    EXPECT_TRUE(p_mover->hits.empty());
    EXPECT_TRUE(p_below->hits.empty());
    EXPECT_TRUE(logHas(
        "WorldManager::moveObject(): Double collision. Object (avoid obstacles) cannot move."));
}

// The same move as in the slide test with avoidance switched off: it is refused, and the mover now
// receives the collision that sliding had suppressed.
TEST_F(SlideTest, WithoutAvoidCollisionsTheWallBlocks)
{
    p_mover->setAvoidCollisions(false);
    EXPECT_EQ(world().moveObject(p_mover, p_mover->predictPosition()), -1);
    EXPECT_EQ(p_mover->hits.size(), 1u);
}

TEST_F(WorldManagerTest, OutEventOncePerExitFromTheBoundary)
{
    Probe* p_o = new Probe(Vector(79, 10), vl::SPECTRAL);
    // The world is 80 wide. At 80.3 the box still overlaps the edge, 81 is the first exit, 83 is
    // still outside and sends nothing new, and the return to 79 lets the next 81 count as a second
    // exit.
    const float steps[] = {80.3f, 81, 83, 79, 81};
    const int outs_after[] = {0, 1, 1, 1, 2};
    for (int i = 0; i < 5; i++)
    {
        SCOPED_TRACE(steps[i]);
        EXPECT_EQ(world().moveObject(p_o, Vector(steps[i], 10)), 0);
        EXPECT_EQ(p_o->outs, outs_after[i]);
    }
}

// An infinite target lies outside the boundary too, yet it must not cause an out event, since the
// move is refused.
TEST_F(WorldManagerTest, NonFiniteTargetsAreRefusedAndTheObjectStays)
{
    Probe* p_o = new Probe(Vector(10, 10));
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
    for (const float value : bad)
    {
        EXPECT_EQ(world().moveObject(p_o, Vector(value, 10)), -1);
        EXPECT_EQ(p_o->getPosition(), Vector(10, 10));
        EXPECT_EQ(p_o->outs, 0);
    }
    EXPECT_TRUE(logHas("WorldManager::moveObject(): Warning! Object"));
    // The refusal leaves the object in the world's list.
    EXPECT_EQ(entries(world().getAllObjects()), std::vector<vl::Object*>{p_o});
    EXPECT_EQ(world().moveObject(nullptr, Vector(1, 1)), -1);
}

TEST_F(WorldManagerTest, UpdateMovesByVelocityThenDeletesMarkedObjectsOnce)
{
    Probe* p_bullet = new Probe(Vector(10, 10));
    p_bullet->setVelocity(Vector(1, 0));
    Probe* p_wall = new Probe(Vector(11, 10));
    // Read now, because the pointer is no longer valid once update() has deleted the bullet.
    const int bullet_id = p_bullet->getId();

    // Marked twice, the bullet still moves and collides in this update, then goes once.
    EXPECT_EQ(world().markForDelete(p_bullet), 0);
    EXPECT_EQ(world().markForDelete(p_bullet), 0);
    world().update();
    ASSERT_EQ(p_wall->hits.size(), 1u);
    EXPECT_EQ(p_wall->hits[0].p_mover, p_bullet);
    EXPECT_EQ(destroyed_ids, std::vector<int>{bullet_id});
    EXPECT_EQ(entries(world().getAllObjects()), std::vector<vl::Object*>{p_wall});

    // The deletions list was emptied: a further update deletes nothing.
    world().update();
    EXPECT_EQ(destroyed_ids.size(), 1u);
}

// Only the first probe is marked by the test. Its destructor marks the second, whose destructor
// marks the third, so a single update must follow the growing list to its end, in that order.
TEST_F(WorldManagerTest, ObjectsMarkedDuringDeletionAreDeletedInTheSameUpdate)
{
    Probe* p_first = new Probe();
    Probe* p_second = new Probe();
    Probe* p_third = new Probe();
    const std::vector<int> ids = {p_first->getId(), p_second->getId(), p_third->getId()};
    // Marking oneself again or an object already deleted in this walk changes nothing.
    p_first->on_destroy = [this, p_first, p_second]
    {
        world().markForDelete(p_first);
        world().markForDelete(p_second);
    };
    p_second->on_destroy = [this, p_first, p_third]
    {
        // The first probe is already destroyed here, so its address may be compared but not
        // followed.
        world().markForDelete(p_first);
        world().markForDelete(p_third);
    };
    world().markForDelete(p_first);
    world().update();
    EXPECT_EQ(destroyed_ids, ids);
    EXPECT_TRUE(world().getAllObjects(true).isEmpty());
}

TEST_F(WorldManagerTest, MarkForDeleteOfNullIsRefused)
{
    EXPECT_EQ(world().markForDelete(nullptr), -1);
    EXPECT_TRUE(logHas("WorldManager::markForDelete(): Error! unable to add Object"));
}

// The first update moves by the old velocity, 20 + 1 = 21, and only then does the velocity grow to
// 2, which gives 21 + 2 = 23.
TEST_F(WorldManagerTest, AccelerationTakesEffectFromTheNextFrame)
{
    Probe* p_o = new Probe(Vector(20, 10), vl::SPECTRAL);
    p_o->setVelocity(Vector(1, 0));
    p_o->setAcceleration(Vector(1, 0));
    world().update();
    EXPECT_EQ(p_o->getPosition(), Vector(21, 10));
    world().update();
    EXPECT_EQ(p_o->getPosition(), Vector(23, 10));
}

TEST_F(WorldManagerTest, ShutDownDeletesActiveAndInactiveObjectsAndRestartsEmpty)
{
    new Probe();
    Probe* p_inactive = new Probe();
    p_inactive->setActive(false);
    Probe* p_marked = new Probe();
    world().markForDelete(p_marked);
    world().shutDown();
    // Three ids for three probes: the inactive one is included, and the marked one is deleted once
    // although no update() ran.
    EXPECT_EQ(destroyed_ids.size(), 3u);
    EXPECT_FALSE(world().isStarted());

    ASSERT_EQ(world().startUp(), 0);
    EXPECT_TRUE(world().getAllObjects(true).isEmpty());
    world().update(); // the marked object is not deleted a second time
    EXPECT_EQ(destroyed_ids.size(), 3u);
}

TEST_F(WorldManagerTest, StartingTwiceWarns)
{
    EXPECT_EQ(world().startUp(), -1);
    EXPECT_TRUE(logHas("WorldManager::startup(): Warning! WorldManager already started."));
}

TEST_F(WorldManagerTest, ObjectBuiltBeforeStartUpIsNeverMovedOrDrawn)
{
    // Stopped first, so that the probe is built while the world cannot take it in.
    world().shutDown();
    vl::LogManager::getInstance().setLogLevel(2);
    Probe* p_early = new Probe();
    p_early->setVelocity(Vector(1, 0));
    EXPECT_TRUE(logHas("WorldManager::insertObject(): Warning! Not adding Object " +
                       std::to_string(p_early->getId())));
    EXPECT_TRUE(logHas("                              because WorldManager not started."));
    ASSERT_EQ(world().startUp(), 0);
    // The probe at (10, 10) lies inside this view, so its missing draw comes from not being in the
    // world rather than from being out of sight.
    world().setView(Box(Vector(), 80, 24));
    world().update();
    world().draw();
    EXPECT_EQ(p_early->getPosition(), Vector(10, 10));
    EXPECT_TRUE(drawn_ids.empty());
    EXPECT_TRUE(world().getAllObjects(true).isEmpty());
    // The world does not list this object, so the test hands it over explicitly for deletion.
    world().markForDelete(p_early);
    world().update();
}

TEST_F(WorldManagerTest, IsValidRefusesEngineEventsWithTheirMessages)
{
    struct
    {
        const char* type;
        bool valid;
        const char* message;
    } cases[] = {
        {"vl-step", false, "WorldManager::isValid(): WorldManager does not handle vl-step"},
        {"vl-keyboard", false, "WorldManager::isValid(): WorldManager does not handle vl-keyboard"},
        {"vl-mouse", false, "WorldManager::isValid(): WorldManager does not handle vl-mouse"},
        {"vl-collision", false,
         "WorldManager::isValid(): Event vl-collision handled automatically."},
        {"vl-out", false, "WorldManager::isValid(): Event vl-out handled automatically."},
        {"vl-path", true, nullptr},
        {"Event_TS_Stop", true, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(world().isValid(c.type), c.valid);
        // Accepted types carry no message; the refused ones must log theirs once.
        if (c.message != nullptr)
        {
            EXPECT_EQ(logCount(c.message), 1);
        }
    }
}

// The corner is the target minus half the view, limited to the boundary. For (75, 20) and a 40 by
// 12 view that is (55, 14), limited to (80 - 40, 24 - 12) = (40, 12).
TEST_F(WorldManagerTest, SetViewPositionCentresTheViewInsideTheBoundary)
{
    const float inf = std::numeric_limits<float>::infinity();
    struct
    {
        Vector where;
        Box view;
        // An infinite coordinate ends at the matching edge and a NaN one at 0. A view larger than
        // the boundary starts at 0 as well.
        Vector corner;
    } cases[] = {
        {Vector(75, 20), Box(Vector(), 40, 12), Vector(40, 12)},
        {Vector(2, 2), Box(Vector(), 40, 12), Vector(0, 0)},
        {Vector(40, 12), Box(Vector(), 40, 12), Vector(20, 6)},
        {Vector(50, 50), Box(Vector(), 100, 30), Vector(0, 0)}, // larger than the boundary
        {Vector(inf, -inf), Box(Vector(), 40, 12), Vector(40, 0)},
        {Vector(std::nanf(""), 12), Box(Vector(), 40, 12), Vector(0, 6)},
    };
    world().setBoundary(Box(Vector(), 80, 24));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.where.getX() << "," << c.where.getY());
        world().setView(c.view);
        world().setViewPosition(c.where);
        EXPECT_EQ(world().getView().getCorner(), c.corner);
        EXPECT_EQ(world().getView().getHorizontal(), c.view.getHorizontal());
    }
}

// The warning does not correct the value: 1.5 is kept as given, not cut to 1.
TEST_F(WorldManagerTest, ViewSlackOutOfRangeWarnsAndIsStored)
{
    world().setViewSlack(Vector(1.5f, 0));
    EXPECT_TRUE(
        logHas("WorldManager::setViewSlack(): Warning! view slack units out of range [0-1]"));
    EXPECT_EQ(world().getViewSlack(), Vector(1.5f, 0));
}

TEST_F(WorldManagerTest, ViewFollowsTheObjectOutsideItsSlackWindow)
{
    // Wide enough that the boundary never limits the view here; an 80 by 24 one would stop the
    // last corner at (40, 12).
    world().setBoundary(Box(Vector(), 200, 100));
    world().setView(Box(Vector(), 40, 12));
    world().setViewSlack(Vector(0.5f, 0.5f)); // a 20 by 6 window around the centre
    Probe* p_hero = new Probe(Vector(20, 6), vl::SPECTRAL);
    ASSERT_EQ(world().setViewFollowing(p_hero), 0);
    EXPECT_EQ(world().getView().getCorner(), Vector(0, 0));

    world().moveObject(p_hero, Vector(29, 8)); // inside the window: the view stays
    EXPECT_EQ(world().getView().getCorner(), Vector(0, 0));
    // The window spans x from 10 to 30 and y from 3 to 9, so the view shifts by 35 - 30 = 5 and 12
    // - 9 = 3.
    world().moveObject(p_hero, Vector(35, 12)); // 5 right of and 3 below the window
    EXPECT_EQ(world().getView().getCorner(), Vector(5, 3));

    // Without slack the window shrinks to the view's centre, so the corner becomes (100 - 20, 50 -
    // 6) = (80, 44).
    world().setViewSlack(Vector(0, 0));
    world().moveObject(p_hero, Vector(100, 50));
    EXPECT_EQ(world().getView().getCorner(), Vector(80, 44));
}

TEST_F(WorldManagerTest, FollowedObjectThatIsDeletedIsNoLongerFollowed)
{
    Probe* p_hero = new Probe();
    ASSERT_EQ(world().setViewFollowing(p_hero), 0);
    world().markForDelete(p_hero);
    world().update();
    // Deletion has to clear the followed object, or the world would keep a pointer to freed
    // memory.
    EXPECT_EQ(world().getViewFollowing(), nullptr);
    // Null is accepted and means following nothing, unlike an object the world does not hold.
    EXPECT_EQ(world().setViewFollowing(nullptr), 0);
}

TEST_F(WorldManagerTest, FollowingAnObjectOutsideTheWorldIsRefused)
{
    world().shutDown();
    // Built while the world is stopped, so the restarted world does not know it.
    Probe* p_stray = new Probe();
    ASSERT_EQ(world().startUp(), 0);
    EXPECT_EQ(world().setViewFollowing(p_stray), -1);
    EXPECT_EQ(world().getViewFollowing(), nullptr);
    EXPECT_TRUE(logHas("WorldManager::setViewFollowing(): Warning! Object"));
    world().markForDelete(p_stray);
    world().update();
}

TEST_F(WorldManagerTest, DrawGoesByAltitudeThenInsertionAndSkipsWhatIsOutOfView)
{
    // Built first but drawn after the lower probes, which shows that altitude outweighs insertion
    // order.
    Probe* p_top = new Probe(Vector(5, 5));
    p_top->setAltitude(4);
    Probe* p_ground = new Probe(Vector(6, 5));
    p_ground->setAltitude(0);
    Probe* p_middle_first = new Probe(Vector(7, 5));
    Probe* p_middle_second = new Probe(Vector(8, 5));
    Probe* p_far = new Probe(Vector(100, 5));
    Probe* p_hidden = new Probe(Vector(9, 5));
    p_hidden->setVisible(false);
    Probe* p_edge = new Probe(Vector(80.4f, 24.4f)); // its box still touches the view's corner
    Label* p_label = new Label();
    p_label->setPosition(Vector(500, 500)); // a screen-fixed object is drawn wherever it is

    world().draw();
    EXPECT_EQ(drawn_ids, (std::vector<int>{p_ground->getId(), p_middle_first->getId(),
                                           p_middle_second->getId(), p_edge->getId(),
                                           p_top->getId(), p_label->getId()}));
    EXPECT_EQ(p_far->getAltitude(), 2); // in the drawn layer, but out of view
}

} // namespace
