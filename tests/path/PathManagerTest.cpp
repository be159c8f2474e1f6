/// Starting searches for objects, the cycle that advances them, and their delivery.
#include "PathManager.h"

#include "Clock.h"
#include "EventPath.h"
#include "EventStep.h"
#include "GameManager.h"
#include "LogManager.h"
#include "PathFind.h"
#include "PathWorld.h"

#include <cmath>
#include <set>

namespace
{

using Cells = std::vector<std::pair<int, int>>;

/// Records the path events it gets, then lets the base take the path and release the search.
class Seeker : public vl::Object
{
public:
    // Notes the result and copies the path before passing the event on, because the base handler
    // then changes the object's own path and search.
    int eventHandler(const vl::Event* p_event) override
    {
        if (p_event->getType() == vl::PATH_EVENT)
        {
            const auto* p_path_event = static_cast<const vl::EventPath*>(p_event);
            results.push_back(p_path_event->getResult());
            last_path = p_path_event->getPath();
        }
        return Object::eventHandler(p_event);
    }

    // One entry for each delivery, so comparing with a list of one value also proves that nothing
    // was reported twice.
    std::vector<int> results;
    vl::Path last_path;
};

/// The search the object owns, as the path manager made it.
vl::PathFind* searchOf(const vl::Object* p_o)
{
    // Null once the search has been released, so a test that needs the pointer later has to fetch
    // it while the search runs.
    return static_cast<vl::PathFind*>(p_o->getPathFind());
}

// Drives the path manager by hand through cycle(), except in the last test, where the game loop
// does it.
class PathManagerTest : public vltest::PathWorld
{
protected:
    static Seeker* placeSeeker(int x, int y)
    {
        Seeker* p_seeker = new Seeker;
        p_seeker->setPosition(vl::Vector(static_cast<float>(x), static_cast<float>(y)));
        return p_seeker;
    }

    vl::PathManager& paths = vl::PathManager::getInstance();
};

TEST_F(PathManagerTest, CycleWithNoSearchesReturnsAtOnce)
{
    // Raised so that a missing "cycle time" line is not just a matter of the log level.
    vl::LogManager::getInstance().setLogLevel(5);
    const vl::Clock clock;
    paths.cycle(2000);
    EXPECT_LT(clock.split(), 1000 * 1000); // far less than the budget it was given
    EXPECT_FALSE(logHas("cycle time"));
}

TEST_F(PathManagerTest, FoundPathIsDeliveredOnceTakenAndTheSearchReleased)
{
    buildWorld({"........", "........", "........", "........", "........"});
    Seeker* p_seeker = placeSeeker(0, 0);
    ASSERT_EQ(paths.findPath(p_seeker, vl::Vector(5, 3)), 0);
    // Kept now, because the seeker lets go of it on delivery.
    vl::PathFind* p_search = searchOf(p_seeker);
    ASSERT_NE(p_search, nullptr);
    EXPECT_EQ(p_search->getObject(), p_seeker);

    paths.cycle(100);
    // The second pass would add another result if the search were still listed.
    paths.cycle(100);

    ASSERT_EQ(p_seeker->results, std::vector<int>{vl::FOUND});
    const Cells cells = cellsOf(p_seeker->last_path);
    EXPECT_EQ(cells.front(), std::make_pair(0, 0));
    EXPECT_EQ(cells.back(), std::make_pair(5, 3));
    EXPECT_EQ(cellsOf(p_seeker->getPath()), cells);
    EXPECT_TRUE(p_seeker->getFollowPath());
    EXPECT_EQ(p_seeker->getPathFind(), nullptr);
    // The search is gone by now: the pointer serves only as a value to look up and must not be
    // followed.
    EXPECT_EQ(paths.removePath(p_search), -1); // no longer listed
}

// Each delivery removes a search from the list being walked; none may be skipped or repeated.
TEST_F(PathManagerTest, SearchesEndingInTheSamePassEachReportOnce)
{
    buildWorld({"....", "...."});
    std::vector<Seeker*> seekers;
    for (int x = 0; x < 4; x++)
    {
        seekers.push_back(placeSeeker(x, 0));
        // Each goal is the seeker's own cell, so all four searches end on their first step and are
        // removed within one pass.
        ASSERT_EQ(paths.findPath(seekers.back(), vl::Vector(static_cast<float>(x), 0)), 0);
    }

    paths.cycle(100);
    paths.cycle(100);

    for (const Seeker* p_seeker : seekers)
    {
        EXPECT_EQ(p_seeker->results, std::vector<int>{vl::FOUND});
    }
}

// An object has one search at a time. The goals differ, (3,0) and then (6,0), so the last cell of
// the delivered path tells which search survived.
TEST_F(PathManagerTest, StartingAnotherSearchReleasesTheFirst)
{
    buildWorld({"........"});
    Seeker* p_seeker = placeSeeker(0, 0);
    ASSERT_EQ(paths.findPath(p_seeker, vl::Vector(3, 0)), 0);
    vl::PathFind* p_first = searchOf(p_seeker);
    ASSERT_EQ(paths.findPath(p_seeker, vl::Vector(6, 0)), 0);

    EXPECT_EQ(paths.removePath(p_first), -1);
    EXPECT_TRUE(logHas("PathFind::~PathFind(): Search of object"));
    paths.cycle(100);
    ASSERT_EQ(p_seeker->results, std::vector<int>{vl::FOUND});
    EXPECT_EQ(cellsOf(p_seeker->last_path).back(), std::make_pair(6, 0));
}

TEST_F(PathManagerTest, UnusableSearchIsReportedNotFound)
{
    buildWorld({"........"});
    Seeker* p_seeker = placeSeeker(0, 0);
    // The goal is outside the 8 cells of the world, yet findPath() succeeds: a bad goal is
    // reported by event in the next cycle, not by the return value.
    ASSERT_EQ(paths.findPath(p_seeker, vl::Vector(30, 0)), 0);

    paths.cycle(100);

    EXPECT_EQ(p_seeker->results, std::vector<int>{vl::NOT_FOUND});
    EXPECT_EQ(p_seeker->getPathFind(), nullptr);
    EXPECT_FALSE(p_seeker->getFollowPath());
    EXPECT_TRUE(logHas("Goal (30,0) of object"));
}

TEST_F(PathManagerTest, FindPathRefusesNoObjectAndAStoppedManager)
{
    // Comes before the shutdown, so that the refusal is due to the missing object and not to the
    // stopped manager.
    EXPECT_EQ(paths.findPath(nullptr, vl::Vector(1, 1)), -1);
    EXPECT_TRUE(logHas("PathManager::findPath(): Error! No object to search for."));

    Seeker* p_seeker = placeSeeker(0, 0);
    paths.shutDown();
    EXPECT_EQ(paths.findPath(p_seeker, vl::Vector(1, 1)), -1);
    EXPECT_TRUE(logHas("PathManager::findPath(): PathManager not started!"));
    EXPECT_EQ(p_seeker->getPathFind(), nullptr);
}

TEST_F(PathManagerTest, RemovePathOfNoneOrAnUnlistedSearchFails)
{
    buildWorld({"...."});
    Seeker* p_seeker = placeSeeker(0, 0);
    // Built directly and not by findPath(), so the manager has never listed it.
    vl::PathFind unlisted(p_seeker, vl::Vector(1, 0));
    EXPECT_EQ(paths.removePath(nullptr), -1);
    EXPECT_EQ(paths.removePath(&unlisted), -1);

    ASSERT_EQ(paths.findPath(p_seeker, vl::Vector(2, 0)), 0);
    EXPECT_EQ(paths.removePath(searchOf(p_seeker)), 0);
    // The first removal took the search off the list, so asking again fails.
    EXPECT_EQ(paths.removePath(searchOf(p_seeker)), -1);
}

TEST_F(PathManagerTest, ObjectDeletedWhileItsSearchRunsTakesTheSearchWithIt)
{
    buildWorld({"........", "........", "........"});
    Seeker* p_seeker = placeSeeker(0, 0);
    Seeker* p_bystander = placeSeeker(7, 2);
    ASSERT_EQ(paths.findPath(p_seeker, vl::Vector(7, 0)), 0);
    ASSERT_EQ(paths.findPath(p_bystander, vl::Vector(0, 2)), 0);
    // Fetched before the deletion, after which the seeker can no longer be asked.
    vl::PathFind* p_search = searchOf(p_seeker);

    vl::WorldManager::getInstance().markForDelete(p_seeker);
    // The object goes here; markForDelete() only notes it. Its search has to leave the manager's
    // list at the same time, or the cycle below would step a search whose object no longer exists.
    vl::WorldManager::getInstance().update();
    EXPECT_EQ(paths.removePath(p_search), -1);
    EXPECT_TRUE(logHas("Search of object"));

    paths.cycle(100);
    // The other search must come through the removal unharmed.
    EXPECT_EQ(p_bystander->results, std::vector<int>{vl::FOUND});
}

TEST_F(PathManagerTest, TargetDeletedWhileTheSearchRunsLeavesTheGoalCell)
{
    buildWorld({"........"});
    Seeker* p_seeker = placeSeeker(0, 0);
    vl::Object* p_target = placeObject(6, 0);
    // The target stands on the goal cell, so the same path is right with or without it.
    ASSERT_EQ(paths.findPath(p_seeker, vl::Vector(6, 0), p_target), 0);

    vl::WorldManager::getInstance().markForDelete(p_target);
    vl::WorldManager::getInstance().update();
    paths.cycle(100);

    EXPECT_TRUE(logHas("left the world; searching for the goal cell alone."));
    ASSERT_EQ(p_seeker->results, std::vector<int>{vl::FOUND});
    EXPECT_EQ(cellsOf(p_seeker->last_path).back(), std::make_pair(6, 0));
}

// What the world said about a cell holds only while the world is unchanged: a wall gone between
// two frames of a search opens the way.
TEST_F(PathManagerTest, SearchSpreadOverFramesSeesTheWorldOfEachFrame)
{
    buildWorld({"...", "..."});
    // The two walls fill the middle column, so at first there is no way to the goal.
    placeObject(1, 0);
    vl::Object* p_lower_wall = placeObject(1, 1);
    Seeker* p_seeker = placeSeeker(0, 0);
    ASSERT_EQ(paths.findPath(p_seeker, vl::Vector(2, 0)), 0);
    // The first step finds the way right blocked and opens only the cell below.
    ASSERT_EQ(searchOf(p_seeker)->cycleOnce(), vl::SEARCHING);

    vl::WorldManager::getInstance().markForDelete(p_lower_wall);
    vl::WorldManager::getInstance().update();
    paths.cycle(100);

    ASSERT_EQ(p_seeker->results, std::vector<int>{vl::FOUND});
    // The path goes by (0,1), although (1,1) is now a single diagonal from the start: the start
    // was expanded while the wall stood and is not expanded again.
    EXPECT_EQ(cellsOf(p_seeker->last_path), (Cells{{0, 0}, {0, 1}, {1, 1}, {2, 0}}));
}

/// Asks for a path at its first step, walks it, and ends the game once it has stopped.
class Walker : public Seeker
{
public:
    Walker() { registerInterest(vl::STEP_EVENT); }

    int eventHandler(const vl::Event* p_event) override
    {
        if (p_event->getType() != vl::STEP_EVENT)
        {
            // Path events take the usual way through Seeker; step events are handled here alone.
            return Seeker::eventHandler(p_event);
        }
        const int step = static_cast<const vl::EventStep*>(p_event)->getStepCount();
        // Asks just once; a request at each step would keep replacing the running search.
        if (step == 0)
        {
            vl::PathManager::getInstance().findPath(this, goal);
        }
        // Between two cells the walker counts as being on the nearest one.
        visited.insert({static_cast<int>(std::lround(getPosition().getX())),
                        static_cast<int>(std::lround(getPosition().getY()))});
        // getFollowPath() is false before the path arrives as well as after the walk. Without the
        // test for a result the game could end at its first step.
        const bool arrived = !results.empty() && !getFollowPath();
        // The step limit ends the game if no path comes or the walker never stops, so the checks
        // after the run fail instead of the test hanging.
        if (arrived || step > 500)
        {
            vl::GameManager::getInstance().setGameOver();
        }
        return 1;
    }

    // Has to be set before the game starts, as the first step already uses it.
    vl::Vector goal;
    std::set<std::pair<int, int>> visited;
};

TEST_F(PathManagerTest, ObjectAsksForAPathAndWalksItToTheGoalInTheGameLoop)
{
    buildWorld({
        "..........",
        "....#.....",
        "....#.....",
        "....#.....",
        "..........",
    });
    Walker* p_walker = new Walker;
    p_walker->setPosition(vl::Vector(1, 2));
    p_walker->setSpeed(0.5f);
    // A hard walker of a whole cell would graze the wall's corner on the diagonal past it.
    p_walker->setSolidness(vl::SPECTRAL);
    p_walker->goal = vl::Vector(8, 2);

    // Returns once the walker has ended the game.
    vl::GameManager::getInstance().run();

    EXPECT_EQ(p_walker->results, std::vector<int>{vl::FOUND});
    EXPECT_EQ(p_walker->getPosition(), vl::Vector(8, 2));
    EXPECT_EQ(p_walker->getPathFind(), nullptr);
    // The wall fills rows 1 to 3 of column 4. A spectral walker is not held up by it, so only the
    // visited cells show that the path led round.
    for (int y = 1; y <= 3; y++)
    {
        EXPECT_EQ(p_walker->visited.count({4, y}), 0u) << "walked through the wall at y " << y;
    }
}

} // namespace
