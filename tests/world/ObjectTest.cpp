// Objects: defaults, kinematics, interest routing, sprites, drawing, path events and following.
#include "DisplayManager.h"
#include "EventPath.h"
#include "EventStep.h"
#include "GameManager.h"
#include "InputManager.h"
#include "LogManager.h"
#include "NetworkManager.h"
#include "PathFind.h"
#include "ResourceManager.h"
#include "WorldTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>

namespace
{

using vl::Box;
using vl::Object;
using vl::Vector;
using worldtest::entries;
using worldtest::Probe;

// Drives objects through their setters and the managers' entry points, then checks the object's
// state, the world's lists and the log. A new object enters the world's lists by itself, so the
// tests never delete one directly; where one has to go, it is marked and the next world update
// removes it. The derived fixtures add screen capture for drawing and a ready-made path for the
// path events.
class ObjectTest : public worldtest::WorldFixture
{
protected:
    // A 3 by 1 sprite "abc" loaded under the label.
    void loadSprite(const std::string& label) const
    {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before loadSprite opens it.
        std::ofstream(path(label + ".txt")) << "1\n3\n1\n0\nred\nabc\n";
        ASSERT_EQ(vl::ResourceManager::getInstance().loadSprite(path(label + ".txt"), label), 0);
    }

    static void expectNear(Vector actual, Vector expected)
    {
        // A velocity rebuilt from speed times unit direction, such as 5 * 0.6, can differ from the
        // original in its last bits, so exact comparison would be too strict.
        EXPECT_NEAR(actual.getX(), expected.getX(), 1e-5);
        EXPECT_NEAR(actual.getY(), expected.getY(), 1e-5);
    }
};

TEST_F(ObjectTest, NewObjectHasTheDefaults)
{
    const Object* p_o = new Object();
    EXPECT_TRUE(p_o->isActive());
    EXPECT_TRUE(p_o->isVisible());
    EXPECT_EQ(p_o->getSolidness(), vl::HARD);
    EXPECT_TRUE(p_o->isSolid());
    EXPECT_EQ(p_o->getAltitude(), 2);
    EXPECT_EQ(p_o->getPosition(), Vector(1, 1));
    EXPECT_EQ(p_o->getBox(), Box(Vector(-0.5f, -0.5f), 0.99f, 0.99f));
    EXPECT_EQ(p_o->getType(), "(Undefined)");
    EXPECT_EQ(p_o->getDirection(), Vector());
    EXPECT_EQ(p_o->getSpeed(), 0);
    EXPECT_EQ(p_o->getAcceleration(), Vector());
    EXPECT_FALSE(p_o->getNoSoft());
    EXPECT_FALSE(p_o->getAvoidCollisions());
    EXPECT_FALSE(p_o->getFollowPath());
    EXPECT_TRUE(p_o->getPath().isAtEnd());
    EXPECT_EQ(p_o->getPathFind(), nullptr);
    EXPECT_EQ(p_o->getAnimation().getSprite(), nullptr);
    EXPECT_EQ(p_o->getShape().getType(), vl::UNDEFINED_SHAPE);
    // The loop relies on the attributes having consecutive values from ID to AVOID_COLLISIONS. A
    // new object counts as modified in each of them.
    for (int attribute = vl::ID; attribute <= vl::AVOID_COLLISIONS; attribute++)
    {
        EXPECT_TRUE(p_o->isModified(static_cast<vl::ObjectAttribute>(attribute))) << attribute;
    }
    EXPECT_TRUE(p_o->isModified());
}

TEST_F(ObjectTest, ObjectsBuiltInARowGetConsecutiveIds)
{
    const Object* p_first = new Object();
    const Object* p_second = new Object();
    // This holds only while nothing else creates an object between the two lines above.
    EXPECT_EQ(p_second->getId(), p_first->getId() + 1);
}

TEST_F(ObjectTest, SetVelocitySplitsIntoSpeedAndUnitDirection)
{
    // (3, 4) has length 5 and direction (3/5, 4/5). A zero velocity has no direction to compute,
    // and dividing by its length would give NaN, so the direction must come out as zero.
    struct
    {
        Vector velocity;
        float speed;
        Vector direction;
    } cases[] = {
        {Vector(3, 4), 5, Vector(0.6f, 0.8f)},
        {Vector(0, 0), 0, Vector(0, 0)},
        {Vector(-2, 0), 2, Vector(-1, 0)},
    };
    // One object serves all rows, so the zero row also shows that the direction left by the row
    // before is cleared.
    Object* p_o = new Object();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.velocity.getX() << "," << c.velocity.getY());
        p_o->setVelocity(c.velocity);
        EXPECT_FLOAT_EQ(p_o->getSpeed(), c.speed);
        expectNear(p_o->getDirection(), c.direction);
        expectNear(p_o->getVelocity(), c.velocity);
        // Predicting does not move the object: it stays at the default (1, 1) and (3, 4) predicts
        // (4, 5) without adding up over the rows.
        expectNear(p_o->predictPosition(), Vector(1, 1) + c.velocity);
    }
}

TEST_F(ObjectTest, AccelerateAddsTheAccelerationToTheVelocity)
{
    Object* p_o = new Object();
    p_o->setVelocity(Vector(0, 1));
    p_o->accelerate(); // zero acceleration: nothing changes
    EXPECT_EQ(p_o->getVelocity(), Vector(0, 1));
    p_o->setAcceleration(Vector(1, 0));
    p_o->accelerate();
    // (0, 1) + (1, 0) gives (1, 1), so the speed grows from 1 to the square root of 2 and the
    // direction turns as well.
    expectNear(p_o->getVelocity(), Vector(1, 1));
    EXPECT_FLOAT_EQ(p_o->getSpeed(), std::sqrt(2.0f));
}

TEST_F(ObjectTest, InterestsGoToTheManagerThatOwnsTheEventType)
{
    // Each row pairs a type with the manager whose onEvent must reach the object. A name no other
    // manager claims, such as Event_TS_Stop, belongs to the world manager.
    const struct
    {
        std::string type;
        const vl::Manager* p_owner;
    } cases[] = {
        {"vl-step", &vl::GameManager::getInstance()},
        {"vl-keyboard", &vl::InputManager::getInstance()},
        {"vl-mouse", &vl::InputManager::getInstance()},
        {"vl-network", &vl::NetworkManager::getInstance()},
        {"vl-keyboard-network", &vl::NetworkManager::getInstance()},
        {"vl-mouse-network", &vl::NetworkManager::getInstance()},
        {"vl-custom-network", &vl::NetworkManager::getInstance()},
        {"vl-path", &vl::WorldManager::getInstance()},
        {"Event_TS_Stop", &vl::WorldManager::getInstance()},
    };
    Object* p_o = new Object();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        vl::Event event;
        event.setType(c.type);
        ASSERT_EQ(p_o->registerInterest(c.type), 0);
        // The result is 1 while the object is registered and 0 once it is not, so asking the owner
        // directly shows where the registration went.
        EXPECT_EQ(c.p_owner->onEvent(&event), 1);
        EXPECT_TRUE(p_o->isModified(vl::EVENTS));
        ASSERT_EQ(p_o->unregisterInterest(c.type), 0);
        EXPECT_EQ(c.p_owner->onEvent(&event), 0);
    }
}

TEST_F(ObjectTest, AnObjectRegistersForAtMost100Types)
{
    Object* p_o = new Object();
    for (int i = 0; i < vl::MAX_OBJ_EVENTS; i++)
    {
        ASSERT_EQ(p_o->registerInterest("Event_" + std::to_string(i)), 0) << i;
    }
    // The loop used the names 0 to 99, so this is the 101st type.
    EXPECT_EQ(p_o->registerInterest("Event_100"), -1);
    EXPECT_TRUE(
        logHas("Object::registerInterest(): maximum (100) reached, cannot register for event "
               "'Event_100'"));
    // The freed entry lies in the middle, so the limit must follow the current number of types and
    // not how many were ever registered.
    ASSERT_EQ(p_o->unregisterInterest("Event_42"), 0);
    EXPECT_EQ(p_o->registerInterest("Event_100"), 0);
}

TEST_F(ObjectTest, CollisionAndOutEventsCannotBeRegistered)
{
    Object* p_o = new Object();
    for (const char* type : {"vl-collision", "vl-out"})
    {
        SCOPED_TRACE(type);
        // Registration has to be refused before the object records the type; otherwise this call
        // would find it and succeed.
        EXPECT_EQ(p_o->registerInterest(type), -1);
        // Nothing was recorded, so there is nothing to unregister.
        EXPECT_EQ(p_o->unregisterInterest(type), -1);
        EXPECT_TRUE(logHas(std::string("Object::unregisterInterest(): event '") + type +
                           "' not previously registered"));
    }
    EXPECT_TRUE(logHas("WorldManager::isValid(): Event vl-collision handled automatically."));
}

TEST_F(ObjectTest, DeletedObjectLeavesEveryInterestList)
{
    Object* p_o = new Object();
    // The three types belong to different managers, so the object has to sign off from more than
    // one of them when it is deleted.
    ASSERT_EQ(p_o->registerInterest("vl-step"), 0);
    ASSERT_EQ(p_o->registerInterest("Event_Bell"), 0);
    ASSERT_EQ(p_o->registerInterest("vl-keyboard"), 0);
    world().markForDelete(p_o);
    // Marking alone is not enough: the deletion is carried out by this update, so the lists are
    // queried only after it.
    world().update();

    const vl::EventStep step;
    // A pointer left behind in a list would make this count an object that no longer exists, or
    // call into freed memory.
    EXPECT_EQ(vl::GameManager::getInstance().onEvent(&step), 0);
    vl::Event bell;
    bell.setType("Event_Bell");
    EXPECT_EQ(world().onEvent(&bell), 0);
    // The types were dropped from the managers, so a new object starts their lists afresh.
    Object* p_next = new Object();
    ASSERT_EQ(p_next->registerInterest("Event_Bell"), 0);
    EXPECT_EQ(world().onEvent(&bell), 1);
}

TEST_F(ObjectTest, NonFiniteValuesAreRefusedAndTheObjectStaysInItsLists)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Object* p_o = new Object();
    p_o->setPosition(Vector(5, 5));
    p_o->setVelocity(Vector(1, 0));
    // Each row holds its call as a function, so one loop can run setters with different arguments.
    // Only setPosition has its result checked; the others are judged by the warning and the
    // unchanged state.
    const struct
    {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"setPosition", [&] { EXPECT_EQ(p_o->setPosition(Vector(nan, 1)), -1); }},
        {"setPosition", [&] { EXPECT_EQ(p_o->setPosition(Vector(1, -inf)), -1); }},
        {"setVelocity", [&] { p_o->setVelocity(Vector(inf, 0)); }},
        {"setSpeed", [&] { p_o->setSpeed(nan); }},
        {"setAcceleration", [&] { p_o->setAcceleration(Vector(0, nan)); }},
        {"setDirectionTo", [&] { p_o->setDirectionTo(Vector(nan, nan)); }},
        {"setBox", [&] { p_o->setBox(Box(Vector(), inf, 1)); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.change();
        EXPECT_TRUE(logHas(std::string("Object::") + c.name + "(): Warning!"));
        // The whole state is compared after each row, so a value applied in part, such as the
        // valid 1 in (nan, 1), would show up here.
        EXPECT_EQ(p_o->getPosition(), Vector(5, 5));
        EXPECT_EQ(p_o->getVelocity(), Vector(1, 0));
        EXPECT_EQ(p_o->getAcceleration(), Vector());
        EXPECT_EQ(p_o->getBox(), Box(Vector(-0.5f, -0.5f), 0.99f, 0.99f));
    }
    // NaN compares false with every number, so an object stored at such a position could no longer
    // be found by box tests. The object must still be listed once and be found where it was.
    EXPECT_EQ(entries(world().getAllObjects()), std::vector<Object*>{p_o});
    // The second object is created only here, after the list of all objects was checked, and asks
    // about (5, 5) without being moved there.
    EXPECT_EQ(entries(world().getCollisions(new Object(), Vector(5, 5))),
              std::vector<Object*>{p_o});
}

TEST_F(ObjectTest, SetSpriteTakesTheSpritesBoxOrKeepsEverythingWhenMissing)
{
    loadSprite("abc");
    Object* p_o = new Object();
    // Created second, this object starts out behind p_o in the world's list, which makes a change
    // of order visible below.
    Object* p_other = new Object();
    EXPECT_EQ(p_o->setSprite("nothing"), -1);
    EXPECT_TRUE(logHas("Object::setSprite(): Warning! Sprite 'nothing' not found"));
    EXPECT_EQ(p_o->getBox(), Box(Vector(-0.5f, -0.5f), 0.99f, 0.99f));
    EXPECT_EQ(p_o->getAnimation().getSprite(), nullptr);

    EXPECT_EQ(p_o->setSprite("abc"), 0);
    EXPECT_EQ(p_o->getAnimation().getName(), "abc");
    // Width 3 and height 1 are halved for the corner: (-1.5, -0.5).
    EXPECT_EQ(p_o->getBox(), Box(Vector(-1.5f, -0.5f), 3, 1));
    // Taking the sprite moves p_o behind p_other, so code that relies on the list's order must
    // expect an object to change place when its sprite is set.
    EXPECT_EQ(entries(world().getAllObjects()), (std::vector<Object*>{p_other, p_o}));
}

class ObjectDrawTest : public ObjectTest
{
protected:
    // Capture is switched on along with headless mode, so that drawn characters can be read back
    // through row without a window.
    std::string configText() const override { return "headless:true,\nscreen_capture:true,\n"; }

    std::string row(int y) const
    {
        // A row outside the grid throws instead of returning an empty line.
        return vl::DisplayManager::getInstance().getDrawingGrid().getLines().at(y);
    }
};

TEST_F(ObjectDrawTest, DrawShowsTheSpriteCentredOnThePosition)
{
    loadSprite("abc");
    Object* p_o = new Object();
    ASSERT_EQ(p_o->setSprite("abc"), 0);
    p_o->setPosition(Vector(10, 5));
    world().draw();
    // A width of 3 centred on column 10 fills columns 9 to 11. Reading columns 8 to 12 also checks
    // the blank on either side.
    EXPECT_EQ(row(5).substr(8, 5), " abc ");
    EXPECT_EQ(p_o->getAnimation().getSlowdownCount(), 0); // slowdown 0 advances every draw
}

class ObjectPathTest : public ObjectTest
{
protected:
    // The first node lies one cell to the right of an object's default position (1, 1), so
    // following this path starts in direction (1, 0).
    vl::Path twoNodes() const
    {
        vl::Path path;
        path.setPoints({Vector(2, 1), Vector(6, 1)});
        return path;
    }
};

TEST_F(ObjectPathTest, FoundPathIsFollowedAndTheSearchReleased)
{
    Object* p_o = new Object();
    // The object owns the search from here on, which is why the tests never delete it.
    p_o->setPathFind(new vl::PathFind(p_o, Vector(6, 1)));
    vl::EventPath event;
    event.setResult(vl::FOUND);
    event.setPath(twoNodes());
    // The event is handed straight to the object, so the search itself never has to run. One call
    // stores the path, starts following it, aims at the first node and lets the search go.
    EXPECT_EQ(p_o->eventHandler(&event), 1);
    EXPECT_EQ(p_o->getPathFind(), nullptr);
    EXPECT_TRUE(p_o->getFollowPath());
    EXPECT_EQ(p_o->getPath().getCount(), 2);
    EXPECT_EQ(p_o->getDirection(), Vector(1, 0));
}

TEST_F(ObjectPathTest, PathNotFoundOnlyReleasesTheSearch)
{
    Object* p_o = new Object();
    p_o->setPathFind(new vl::PathFind(p_o, Vector(6, 1)));
    vl::EventPath event;
    // No path is set on the event, and the object must not start following an empty one: it stays
    // still with zero direction.
    event.setResult(vl::NOT_FOUND);
    EXPECT_EQ(p_o->eventHandler(&event), 1);
    EXPECT_EQ(p_o->getPathFind(), nullptr);
    EXPECT_FALSE(p_o->getFollowPath());
    EXPECT_EQ(p_o->getDirection(), Vector());
}

TEST_F(ObjectPathTest, PathTypeOnAnotherEventClassIsRefused)
{
    Object* p_o = new Object();
    vl::Event event;
    // The type says path event but the object is a plain Event. The handler has to check the class
    // before reading a result or path that is not there, and it returns 0 for an event it did not
    // handle.
    event.setType(vl::PATH_EVENT);
    EXPECT_EQ(p_o->eventHandler(&event), 0);
    EXPECT_TRUE(logHas("Object::eventHandler(): Error! Dynamic cast to EventPath failed."));
}

TEST_F(ObjectPathTest, DestroyedObjectReleasesItsSearch)
{
    // Run under the address sanitizer, a search that is not deleted shows up as a leak.
    Object* p_o = new Object();
    p_o->setPathFind(new vl::PathFind(p_o, Vector(6, 1)));
    p_o->setPathFind(new vl::PathFind(p_o, Vector(7, 1))); // replaces and releases the first
    // The second search is still held at this point, so both ways of releasing one are run:
    // replacing it and destroying its owner.
    world().markForDelete(p_o);
    world().update();
}

TEST_F(ObjectPathTest, FollowerSnapsOntoCloseNodesAndTurnsToTheNext)
{
    Object* p_o = new Object();
    p_o->setPosition(Vector(1.5f, 1));
    p_o->setSpeed(1);
    vl::Path path;
    path.setPoints({Vector(2, 1), Vector(6.5f, 1)}); // 0.5 away, then 4.5 beyond
    p_o->setPath(path);
    p_o->setFollowPath(true);
    // Called directly, without a world update, so no ordinary movement is mixed in. The first node
    // is 0.5 away, less than one step at speed 1, so the object lands exactly on it and turns to
    // the node at 6.5, which is too far to snap to.
    p_o->moveAlongPath();
    EXPECT_EQ(p_o->getPosition(), Vector(2, 1));
    EXPECT_EQ(p_o->getPath().getIndex(), 1);
    EXPECT_EQ(p_o->getDirection(), Vector(1, 0));
    EXPECT_TRUE(p_o->getFollowPath());
}

TEST_F(ObjectPathTest, WorldUpdateWalksThePathAndStopsAtItsEnd)
{
    Object* p_o = new Object();
    p_o->setSolidness(vl::SPECTRAL);
    p_o->setSpeed(1);
    vl::Path path;
    path.setPoints({Vector(3, 1), Vector(3.2f, 1), Vector(3.2f, 3)});
    p_o->setPath(path);
    p_o->setFollowPath(true);

    // The first update goes from x 1 to 2. The second reaches the node at 3 and, as the next is
    // only 0.2 further, ends on 3.2 in the same update. The path then turns down, and two steps of
    // 1 take y from 1 to 3.
    const Vector expected[] = {Vector(2, 1), Vector(3.2f, 1), Vector(3.2f, 2), Vector(3.2f, 3)};
    for (const Vector& where : expected)
    {
        world().update();
        expectNear(p_o->getPosition(), where);
    }
    EXPECT_FALSE(p_o->getFollowPath());
    EXPECT_EQ(p_o->getDirection(), Vector());
    // Stopping clears the direction but keeps the speed, so the velocity is zero while a later
    // path can be walked at the same pace. The extra update below confirms that the object stays
    // where it is.
    EXPECT_EQ(p_o->getSpeed(), 1);
    world().update();
    expectNear(p_o->getPosition(), Vector(3.2f, 3));
}

} // namespace
