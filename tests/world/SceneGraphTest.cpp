// The scene graph's lists as objects change activity, visibility, altitude, solidness and type.
#include "SceneGraph.h"

#include "LogManager.h"
#include "WorldTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>

namespace
{

using vl::Box;
using vl::Object;
using vl::Vector;
using worldtest::entries;
using Objects = std::vector<Object*>;

// The lists are read back as vectors of pointers in list order, so each EXPECT_EQ checks
// membership and order together. Objects enter the graph's lists on construction, with no insert
// call in the tests.
class SceneGraphTest : public worldtest::WorldFixture
{
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        // A spectral sensor over the whole world reveals the solid list, in its order.
        p_sensor = new Object();
        // The sensor is itself an object in the world, so it is kept out of the tests' way:
        // spectral for the solid list, a type of its own for the type lists, and invisible for the
        // layers. It stays in the active list, which is why active() filters it out.
        p_sensor->setSolidness(vl::SPECTRAL);
        p_sensor->setType("sensor");
        p_sensor->setVisible(false);
        // Queried at Vector(), this box spans -1000 to 1000 on both axes. An object placed outside
        // that range would be missing from solid() even though the graph lists it.
        p_sensor->setBox(Box(Vector(-1000, -1000), 2000, 2000));
    }

    vl::SceneGraph& graph() const { return world().getSceneGraph(); }

    Objects solid() const { return entries(graph().getCollisions(p_sensor, Vector())); }
    Objects active() const { return without(entries(graph().activeObjects()), p_sensor); }
    Objects inactive() const { return entries(graph().inactiveObjects()); }
    Objects visible(int altitude) const { return entries(graph().visibleObjects(altitude)); }
    Objects ofType(const std::string& type) const { return entries(graph().objectsOfType(type)); }

    // Works on a copy of the list, and std::remove keeps the order of what remains, so the result
    // can still be compared by order.
    static Objects without(Objects list, Object* p_o)
    {
        list.erase(std::remove(list.begin(), list.end(), p_o), list.end());
        return list;
    }

    // The object keeps its defaults apart from the type: active, visible, HARD and at altitude 2,
    // which is why many tests look at visible(2).
    Object* make(const std::string& type) const
    {
        Object* p_o = new Object();
        p_o->setType(type);
        return p_o;
    }

    Object* p_sensor = nullptr;
};

TEST_F(SceneGraphTest, NewObjectIsInTheActiveSolidVisibleAndTypeLists)
{
    Object* p_a = make("wall");
    Object* p_b = make("wall");
    EXPECT_EQ(active(), (Objects{p_a, p_b}));
    EXPECT_EQ(solid(), (Objects{p_a, p_b}));
    EXPECT_EQ(visible(2), (Objects{p_a, p_b}));
    EXPECT_EQ(ofType("wall"), (Objects{p_a, p_b}));
    EXPECT_TRUE(inactive().empty());
    EXPECT_TRUE(ofType("nothing of this type").empty());
}

TEST_F(SceneGraphTest, InvisibleObjectIsInNoVisibleList)
{
    Object* p_o = make("ghost");
    // Hiding affects the layers alone; the object must stay active, typed and solid, so an unseen
    // object can still be hit.
    EXPECT_EQ(p_o->setVisible(false), 0);
    EXPECT_EQ(active(), Objects{p_o});
    EXPECT_EQ(ofType("ghost"), Objects{p_o});
    EXPECT_EQ(solid(), Objects{p_o});
    // Going through the layers from 0 to MAX_ALTITUDE also catches an object that was moved to a
    // wrong layer instead of being taken out.
    for (int altitude = 0; altitude <= vl::MAX_ALTITUDE; altitude++)
    {
        EXPECT_TRUE(visible(altitude).empty()) << altitude;
    }
    EXPECT_EQ(p_o->setVisible(true), 0);
    EXPECT_EQ(visible(2), Objects{p_o});
}

TEST_F(SceneGraphTest, DeactivatedObjectIsOnlyInactiveAndReturnsAtTheEndOfEveryList)
{
    Object* p_o = make("turret");
    p_o->setAltitude(3);
    Object* p_other = make("turret");
    p_other->setAltitude(3);

    // p_o was made first, so its later place behind p_other can come only from being put in again
    // on reactivation.
    p_o->setActive(false);
    EXPECT_FALSE(p_o->isActive());
    EXPECT_EQ(inactive(), Objects{p_o});
    EXPECT_EQ(active(), Objects{p_other});
    EXPECT_EQ(solid(), Objects{p_other});
    EXPECT_EQ(visible(3), Objects{p_other});
    EXPECT_EQ(ofType("turret"), Objects{p_other});
    // With true, inactive objects are included and come after the active ones, so p_o is last
    // although it is older than p_other. Only the last entry is compared, as the sensor is in this
    // list too.
    EXPECT_EQ(entries(world().getAllObjects(true)).back(), p_o);

    p_o->setActive(true);
    EXPECT_TRUE(inactive().empty());
    EXPECT_EQ(active(), (Objects{p_other, p_o}));
    EXPECT_EQ(solid(), (Objects{p_other, p_o}));
    EXPECT_EQ(visible(3), (Objects{p_other, p_o}));
    EXPECT_EQ(ofType("turret"), (Objects{p_other, p_o}));
}

TEST_F(SceneGraphTest, ChangesWhileInactiveTakeEffectOnReactivation)
{
    Object* p_o = make("door");
    p_o->setActive(false);
    // The setters succeed and store their values while the object sleeps, but it must not enter a
    // layer, solid or type list until it is active again.
    EXPECT_EQ(p_o->setAltitude(4), 0);
    EXPECT_EQ(p_o->setSolidness(vl::SPECTRAL), 0);
    p_o->setType("open door");
    EXPECT_EQ(inactive(), Objects{p_o});

    // Reactivation files the object by its current attributes: layer 4 instead of 2, the new type
    // instead of the old, and no solid entry because it is now spectral.
    p_o->setActive(true);
    EXPECT_EQ(visible(4), Objects{p_o});
    EXPECT_TRUE(visible(2).empty());
    EXPECT_TRUE(solid().empty());
    EXPECT_EQ(ofType("open door"), Objects{p_o});
    EXPECT_TRUE(ofType("door").empty());
}

TEST_F(SceneGraphTest, AltitudeChangeMovesTheObjectToTheEndOfTheNewLayer)
{
    Object* p_o = make("ball");
    p_o->setAltitude(1);
    Object* p_resident = make("ball");
    p_resident->setAltitude(4);
    // p_o is older than p_resident but arrives in layer 4 later, so the order there is by arrival
    // and not by age.
    EXPECT_EQ(p_o->setAltitude(4), 0);
    EXPECT_TRUE(visible(1).empty());
    EXPECT_EQ(visible(4), (Objects{p_resident, p_o}));

    // An invisible object changes altitude without joining a layer.
    p_o->setVisible(false);
    EXPECT_EQ(p_o->setAltitude(0), 0);
    EXPECT_EQ(p_o->getAltitude(), 0);
    EXPECT_TRUE(visible(0).empty());
    EXPECT_EQ(visible(4), Objects{p_resident});
}

TEST_F(SceneGraphTest, SolidnessChangesTheSolidListOnlyAcrossSpectral)
{
    Object* p_a = make("a");
    Object* p_b = make("b");
    // HARD to SOFT keeps the place, giving a, b. SPECTRAL takes a out, and HARD then appends it,
    // giving b, a. Code that removed and inserted on each change would already fail at the first
    // step.
    EXPECT_EQ(p_a->setSolidness(vl::SOFT), 0);
    EXPECT_EQ(solid(), (Objects{p_a, p_b}));
    EXPECT_EQ(p_a->setSolidness(vl::SPECTRAL), 0);
    EXPECT_EQ(solid(), Objects{p_b});
    EXPECT_EQ(p_a->setSolidness(vl::HARD), 0);
    EXPECT_EQ(solid(), (Objects{p_b, p_a}));
}

TEST_F(SceneGraphTest, TypeChangeMovesTheObjectToTheEndOfItsNewType)
{
    Object* p_o = make("closed");
    Object* p_open = make("open");
    // p_o is older, so the type list must read p_open, p_o while the active list still reads p_o,
    // p_open.
    p_o->setType("open");
    EXPECT_EQ(p_o->getType(), "open");
    EXPECT_TRUE(ofType("closed").empty());
    EXPECT_EQ(ofType("open"), (Objects{p_open, p_o}));
    // The other lists keep their order.
    EXPECT_EQ(active(), (Objects{p_o, p_open}));
}

TEST_F(SceneGraphTest, ChangedBoxMovesTheObjectToTheEndOfEveryList)
{
    Object* p_o = make("crate");
    Object* p_other = make("crate");
    // A different box makes the graph take the object out and insert it again, so the older p_o
    // falls behind p_other in the active, solid, layer and type lists alike.
    p_o->setBox(Box(Vector(-1, -1), 2, 2));
    EXPECT_EQ(active(), (Objects{p_other, p_o}));
    EXPECT_EQ(solid(), (Objects{p_other, p_o}));
    EXPECT_EQ(visible(2), (Objects{p_other, p_o}));
    EXPECT_EQ(ofType("crate"), (Objects{p_other, p_o}));
    // An equal box changes nothing.
    p_other->setBox(p_other->getBox());
    EXPECT_EQ(active(), (Objects{p_other, p_o}));
}

TEST_F(SceneGraphTest, OutOfRangeAltitudesAndSolidnessAreRefusedAndTheListsKept)
{
    Object* p_o = make("thing");
    // 5 and -1 lie just outside the range 0 to 4; the INT limits catch a check that overflows or
    // tests one side only.
    const int altitudes[] = {5, -1, INT_MAX, INT_MIN};
    for (const int altitude : altitudes)
    {
        SCOPED_TRACE(altitude);
        EXPECT_EQ(p_o->setAltitude(altitude), -1);
        EXPECT_TRUE(logHas("Object::setAltitude(): Altitude " + std::to_string(altitude) +
                           " not in range [0,4].  Ignored."));
        EXPECT_EQ(p_o->getAltitude(), 2);
    }
    const int solidness_values[] = {3, -1, INT_MAX};
    for (const int value : solidness_values)
    {
        SCOPED_TRACE(value);
        // The cast forces a value that names no enumerator through the typed parameter, so the
        // setter has to check the range at run time.
        EXPECT_EQ(p_o->setSolidness(static_cast<vl::Solidness>(value)), -1);
        EXPECT_TRUE(logHas("Object::setSolidness(): Solidness " + std::to_string(value) +
                           " not one of HARD, SOFT or SPECTRAL."));
        EXPECT_EQ(p_o->getSolidness(), vl::HARD);
    }
    EXPECT_EQ(visible(2), Objects{p_o});
    EXPECT_EQ(solid(), Objects{p_o});
    EXPECT_EQ(active(), Objects{p_o});
}

TEST_F(SceneGraphTest, GraphRefusesAltitudesOutsideItsLayers)
{
    Object* p_o = make("thing");
    // Calling the graph directly bypasses the check in Object::setAltitude(), so the graph's own
    // check and its own log line are what is tested here.
    EXPECT_EQ(graph().updateAltitude(p_o, 7), -1);
    EXPECT_TRUE(logHas("SceneGraph::updateAltitude(): New altitude 7 not in [0,4]!  No update."));
    EXPECT_EQ(visible(2), Objects{p_o});
    EXPECT_TRUE(graph().visibleObjects(5).isEmpty());
    EXPECT_TRUE(logHas("SceneGraph::visibleObjects(): Warning! altitude 5 not in [0,4]."));
    EXPECT_TRUE(graph().visibleObjects(-1).isEmpty());
}

TEST_F(SceneGraphTest, CollisionsLeaveOutTheAskerInactiveAndSpectralObjects)
{
    Object* p_asker = make("asker");
    p_asker->setPosition(Vector(10, 10));
    Object* p_touching = make("touching"); // shares the edge x = 11.49
    // The query puts the asker at x = 11, where its default box runs from 10.5 to 11.49. This
    // object's left edge is 11.99 - 0.5 = 11.49, and touching counts as a collision.
    p_touching->setPosition(Vector(11.99f, 10));
    Object* p_apart = make("apart");
    // The left edge is 12.1 - 0.5 = 11.6, just past 11.49, so this one is missed.
    p_apart->setPosition(Vector(12.1f, 10));
    Object* p_spectral = make("spectral");
    // This object and the sleeping one sit exactly where the asker is tested, so only their
    // solidness or inactivity can keep them out of the result.
    p_spectral->setPosition(Vector(11, 10));
    p_spectral->setSolidness(vl::SPECTRAL);
    Object* p_asleep = make("asleep");
    p_asleep->setPosition(Vector(11, 10));
    p_asleep->setActive(false);
    Object* p_soft = make("soft");
    p_soft->setPosition(Vector(11, 10.5f));
    p_soft->setSolidness(vl::SOFT);

    EXPECT_EQ(entries(graph().getCollisions(p_asker, Vector(11, 10))),
              (Objects{p_touching, p_soft}));
}

TEST_F(SceneGraphTest, FirstHardCollisionIsTheFirstHardEntryOfTheCollisionList)
{
    Object* p_asker = make("asker");
    p_asker->setPosition(Vector(10, 10));
    Object* p_soft = make("soft");
    p_soft->setPosition(Vector(10, 10));
    p_soft->setSolidness(vl::SOFT);
    Object* p_far = make("far");
    p_far->setPosition(Vector(30, 10));
    Object* p_first = make("first");
    p_first->setPosition(Vector(10.5f, 10));
    Object* p_second = make("second");
    p_second->setPosition(Vector(9.5f, 10));

    // The soft object comes earlier in the list but is skipped. Both p_first and p_second overlap
    // the asker here, and p_first wins by list order.
    EXPECT_EQ(graph().firstHardCollision(p_asker, Vector(10, 10)), p_first);
    // Asked for p_second, the oldest hard object at that place is p_asker, which shows that only
    // the asking object itself is left out.
    EXPECT_EQ(world().firstHardCollision(p_second, Vector(10, 10)), p_asker);
    EXPECT_EQ(graph().firstHardCollision(p_asker, Vector(30, 10)), p_far);
    // p_far still overlaps after this, but as a soft object it no longer counts, so the answer
    // becomes null just as it does at the empty place below.
    p_far->setSolidness(vl::SOFT);
    EXPECT_EQ(graph().firstHardCollision(p_asker, Vector(30, 10)), nullptr);
    EXPECT_EQ(graph().firstHardCollision(p_asker, Vector(50, 10)), nullptr);
}

TEST_F(SceneGraphTest, RemovingAnObjectThatIsInNoListIsReported)
{
    Object* p_o = make("thing");
    ASSERT_EQ(graph().removeObject(p_o), 0);
    EXPECT_EQ(graph().removeObject(p_o), -1);
    char address[32];
    // The log line holds the pointer as text, so the same %p form is built here for the
    // comparison.
    std::snprintf(address, sizeof address, "%p", static_cast<void*>(p_o));
    EXPECT_TRUE(logHas("SceneGraph::removeObject(): Error removing Object (id " +
                       std::to_string(p_o->getId()) + ")! Pointer is " + address + "."));
    // The failed second removal must not prevent a new insert, which also leaves the object listed
    // again when the test ends.
    ASSERT_EQ(graph().insertObject(p_o), 0);
}

TEST_F(SceneGraphTest, StartUpLogsItsConfiguration)
{
    // The level is set before the restart, because the line looked for is written while startUp()
    // runs.
    vl::LogManager::getInstance().setLogLevel(1);
    world().shutDown();
    ASSERT_EQ(world().startUp(), 0);
    EXPECT_TRUE(logHas("Scenegraph configuration: SIMPLE"));
}

} // namespace
