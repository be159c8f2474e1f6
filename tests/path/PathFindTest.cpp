/// The search: choice of cell, neighbours, walls, targets and bad input.
#include "PathFind.h"

#include "EventPath.h"
#include "LogManager.h"
#include "PathWorld.h"

#include <cmath>
#include <limits>

namespace
{

using Cells = std::vector<std::pair<int, int>>;

// Steps a PathFind directly, without the path manager, so that each test can count steps and read
// the path itself.
class PathFindTest : public vltest::PathWorld
{
protected:
    /// Steps the search until it ends, or gives up after far more steps than any map here needs.
    static int runToEnd(vl::PathFind& search, int* p_steps = nullptr)
    {
        int result = vl::SEARCHING;
        int steps = 0;
        // The limit turns a search that never ends into a returned SEARCHING, which fails the
        // caller's check instead of hanging the run.
        while (result == vl::SEARCHING && steps < 100000)
        {
            result = search.cycleOnce();
            steps++;
        }
        // The count includes the step that gave the final result.
        if (p_steps)
        {
            *p_steps = steps;
        }
        return result;
    }
};

// The first step expands the start, which here is the goal already, so no neighbour has to be
// opened.
TEST_F(PathFindTest, StartEqualToGoalIsFoundAtOnceWithTheStartAlone)
{
    buildWorld({"....", "...."});
    vl::PathFind search(placeObject(2, 1), vl::Vector(2, 1));

    EXPECT_EQ(search.cycleOnce(), vl::FOUND);
    EXPECT_EQ(cellsOf(search.getPath()), (Cells{{2, 1}}));
    EXPECT_EQ(search.getPath().getIndex(), 0);
}

TEST_F(PathFindTest, FoundPathRunsFromStartToGoalAroundWallsAtLeastCost)
{
    buildWorld({
        "..........",
        "....#.....",
        "....#.....",
        "....#.....",
        "..........",
    });
    vl::PathFind search(placeObject(1, 2), vl::Vector(8, 2));
    EXPECT_TRUE(search.getPath().getPoints().empty()); // nothing before the end

    ASSERT_EQ(runToEnd(search), vl::FOUND);
    const Cells cells = cellsOf(search.getPath());
    // Has to stop the test here: front() and back() below need cells to exist.
    ASSERT_GE(cells.size(), 2u);
    EXPECT_EQ(cells.front(), std::make_pair(1, 2));
    EXPECT_EQ(cells.back(), std::make_pair(8, 2));
    // The cost is compared and not the cells, because the ways round the upper and lower end of
    // the wall are equally cheap.
    double cost = 0;
    for (std::size_t i = 1; i < cells.size(); i++)
    {
        const int dx = cells[i].first - cells[i - 1].first;
        const int dy = cells[i].second - cells[i - 1].second;
        // Each step must reach a different cell among the eight neighbours. The cost summed below
        // means nothing otherwise, so a failure ends the test.
        ASSERT_TRUE(std::abs(dx) <= 1 && std::abs(dy) <= 1 && (dx || dy)) << "step " << i;
        EXPECT_FALSE(cells[i].first == 4 && cells[i].second >= 1 && cells[i].second <= 3)
            << "through the wall at step " << i;
        cost += std::sqrt(dx * dx + dy * dy);
    }
    // Round either end of the wall: four diagonal and three straight steps.
    EXPECT_NEAR(cost, 4 * std::sqrt(2.0) + 3, 1e-4);
}

TEST_F(PathFindTest, GoalWalledInOnAllSidesIsNotFoundOnceEveryReachableCellIsExpanded)
{
    buildWorld({
        ".......",
        "...###.",
        "...#.#.",
        "...###.",
        ".......",
    });
    vl::PathFind search(placeObject(0, 2), vl::Vector(4, 2));

    int steps = 0;
    EXPECT_EQ(runToEnd(search, &steps), vl::NOT_FOUND);
    // That is 35 - 8 - 1 = 26. No step is added for the failure itself, as expanding the last cell
    // with nothing left open reports it.
    EXPECT_EQ(steps, 7 * 5 - 8 - 1); // every cell but the ring and the goal, once each
    EXPECT_TRUE(search.getPath().getPoints().empty());
}

TEST_F(PathFindTest, DiagonalStepNeedsOneFreeSide)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> rows;
        int result;
        Cells path;
    };
    // The goal is one diagonal away from the start, with (1,0) and (0,1) at its sides. The first
    // map blocks both, the others one each, and there the diagonal must still be taken as a single
    // step.
    const Case cases[] = {
        {"between two hard cells", {".#", "#."}, vl::NOT_FOUND, {}},
        {"past a hard corner above", {".#", ".."}, vl::FOUND, {{0, 0}, {1, 1}}},
        {"past a hard corner below", {"..", "#."}, vl::FOUND, {{0, 0}, {1, 1}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        buildWorld(c.rows);
        vl::PathFind search(placeObject(0, 0), vl::Vector(1, 1));
        EXPECT_EQ(runToEnd(search), c.result);
        EXPECT_EQ(cellsOf(search.getPath()), c.path);
    }
}

TEST_F(PathFindTest, HardObjectCoveringTheGoalDoesNotBlockIt)
{
    buildWorld({"....."});
    vl::Object* p_cover = placeObject(4, 0);
    // The cast gives both entries the same type, without which the list would not compile.
    for (vl::Object* p_target : {static_cast<vl::Object*>(nullptr), p_cover})
    {
        SCOPED_TRACE(p_target ? "as the target" : "as a bystander");
        vl::PathFind search(placeObject(0, 0), vl::Vector(4, 0), p_target);
        EXPECT_EQ(runToEnd(search), vl::FOUND);
        // The path runs up to the goal in both rounds, so standing on (3,0) does not yet count as
        // touching a target on (4,0).
        EXPECT_EQ(cellsOf(search.getPath()), (Cells{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}));
    }
}

TEST_F(PathFindTest, SearchEndsWhereTheObjectWouldTouchTheTarget)
{
    buildWorld({"........", "........", "........", "........", "........"});
    vl::Object* p_target = placeObject(5, 2);
    // The box reaches from 3.5 to 6.49 across and from 0.5 to 3.49 down, so the path below ends on
    // (4,2), one cell short of the goal.
    p_target->setBox(vl::Box(vl::Vector(-1.5f, -1.5f), 2.99f, 2.99f)); // three cells wide

    vl::PathFind search(placeObject(0, 2), vl::Vector(5, 2), p_target);
    EXPECT_EQ(runToEnd(search), vl::FOUND);
    EXPECT_EQ(cellsOf(search.getPath()), (Cells{{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}}));
}

// Each map has paths of equal cost; the one returned shows how ties go: among open cells of equal
// cost the most recently opened is expanded first, and an equally cheap later way into an open
// cell becomes its way in.
TEST_F(PathFindTest, EqualPathsResolvedTowardTheMostRecentlyOpenedCell)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> rows;
        std::pair<int, int> start;
        std::pair<int, int> goal;
        Cells path;
    };
    // In the first map (1,0) and (0,1) tie, and (0,1), opened later, is expanded first. (1,0)
    // follows and opens (2,1) after (1,2), so at the equal estimate of 3.414 (2,1) goes first and
    // leads to the goal. In the last map (1,2) is expanded first and opens (2,1) at cost 2.828;
    // (1,0) then reaches it at the same cost and becomes its parent, so the path goes over the
    // top.
    const Case cases[] = {
        {"round a wall", {"...", ".#.", "..."}, {0, 0}, {2, 2}, {{0, 0}, {1, 0}, {2, 1}, {2, 2}}},
        {"in the open", {"....", "....", "...."}, {0, 1}, {3, 2}, {{0, 1}, {1, 1}, {2, 2}, {3, 2}}},
        {"a later way into an open cell",
         {"....", ".#..", "...."},
         {0, 1},
         {3, 1},
         {{0, 1}, {1, 0}, {2, 1}, {3, 1}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        buildWorld(c.rows);
        vl::PathFind search(
            placeObject(c.start.first, c.start.second),
            vl::Vector(static_cast<float>(c.goal.first), static_cast<float>(c.goal.second)));
        EXPECT_EQ(runToEnd(search), vl::FOUND);
        EXPECT_EQ(cellsOf(search.getPath()), c.path);
    }
}

TEST_F(PathFindTest, BadStartGoalOrWorldEndsNotFoundWithAMessage)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* name;
        float width;
        float height;
        vl::Vector start;
        vl::Vector goal;
        const char* message;
    };
    // Valid cells run from 0 to size - 1, so y 5 is already outside a world 5 high. Each message
    // is only the part of the log line that names the bad value.
    const Case cases[] = {
        {"goal left of the world", 10, 5, {1, 1}, {-1, 1}, "Goal (-1,1) of object"},
        {"goal below the world", 10, 5, {1, 1}, {3, 5}, "Goal (3,5) of object"},
        {"goal of no number", 10, 5, {1, 1}, {nan, 1}, "Goal (nan,1) of object"},
        {"start outside the world", 10, 5, {20, 1}, {1, 1}, "Start (20,1) of object"},
        {"zero-sized world", 0, 0, {0, 0}, {0, 0}, "World of 0 by 0 cells"},
        {"enormous world", 1e6f, 1e6f, {1, 1}, {2, 2}, "World of 1e+06 by 1e+06 cells"},
        {"world of no number", nan, 5, {1, 1}, {2, 2}, "World of nan by 5 cells"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The boundary is set directly, since a map of rows could not give a size that is no
        // number.
        vl::WorldManager::getInstance().setBoundary(vl::Box(vl::Vector(), c.width, c.height));
        vl::Object* p_o = new vl::Object;
        p_o->setPosition(c.start);
        vl::PathFind search(p_o, c.goal);

        // The constructor reports the bad input but still leaves an object that can be stepped;
        // the failure arrives as the result of the first step.
        EXPECT_EQ(search.cycleOnce(), vl::NOT_FOUND);
        EXPECT_TRUE(search.getPath().getPoints().empty());
        EXPECT_TRUE(logHas(c.message));
    }
    // One for each case above, each stepped once; a case added to the table changes this number.
    EXPECT_EQ(logCount("PathFind::cycleOnce(): node graph not allocated.  Cannot find path."), 7);
}

// The graph keeps the size it was made with; a later boundary only narrows the search further.
TEST_F(PathFindTest, BoundaryChangedDuringTheSearchStaysInsideTheGraph)
{
    struct Case
    {
        const char* name;
        float width;
        float height;
        int result;
    };
    // The start is the corner (9,4). In the grown world its neighbours (10,4) and (9,5) lie inside
    // the boundary but outside the graph. In the shrunk one the cells around the start are all
    // outside, so nothing leads on to the goal although (0,0) itself is still inside.
    const Case cases[] = {
        {"grown", 500, 500, vl::FOUND},
        {"shrunk below the goal", 3, 3, vl::NOT_FOUND},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        buildWorld({"..........", "..........", "..........", "..........", ".........."});
        vl::PathFind search(placeObject(9, 4), vl::Vector(0, 0));
        // One step before the change, so that the search is already under way with cells open.
        search.cycleOnce();
        vl::WorldManager::getInstance().setBoundary(vl::Box(vl::Vector(), c.width, c.height));

        EXPECT_EQ(runToEnd(search), c.result);
        // Checks nothing in the shrunk case, where the path is empty.
        for (const auto& cell : cellsOf(search.getPath()))
        {
            EXPECT_TRUE(cell.first >= 0 && cell.first < 10 && cell.second >= 0 && cell.second < 5);
        }
    }
}

} // namespace
