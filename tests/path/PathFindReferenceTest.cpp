/// The search against a plain reference on thousands of random worlds: the same result, path and
/// number of steps. The reference scans its open list for the best cell and asks the world about
/// a cell every time it considers it.
#include "EventPath.h"
#include "Geometry.h"
#include "ObjectListIterator.h"
#include "PathFind.h"
#include "PathWorld.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <sstream>

namespace
{

using Cell = std::pair<int, int>;

// What one search did, filled in by step() while it runs and by finish() once it has ended. Each
// Contest keeps two, one for either search, so a single comparison covers result, step count and
// path together.
struct Outcome
{
    // Has to begin as SEARCHING, because step() advances a search only while its outcome still
    // says so.
    int result = vl::SEARCHING;
    int steps = 0;
    std::vector<Cell> path;
    int result_after = vl::SEARCHING; // of one more step after the end
    std::vector<Cell> path_after;

    // The number of steps counts too: the same path reached after expanding one cell more is a
    // mismatch.
    bool operator==(const Outcome& o) const
    {
        return result == o.result && steps == o.steps && path == o.path &&
               result_after == o.result_after && path_after == o.path_after;
    }
};

// GoogleTest prints both sides of a failed ASSERT_EQ through this operator, so it has to stay in
// the namespace of Outcome to be found. A path of two cells reads "path (0,0) (1,1)"; an empty one
// leaves nothing after "path".
std::ostream& operator<<(std::ostream& out, const Outcome& o)
{
    const auto cells = [&out](const std::vector<Cell>& path)
    {
        for (const Cell& c : path)
        {
            out << " (" << c.first << "," << c.second << ")";
        }
    };
    out << "result " << o.result << " after " << o.steps << " steps, path";
    cells(o.path);
    out << "; one step more: result " << o.result_after << ", path";
    cells(o.path_after);
    return out;
}

/// The search as first written: open and closed cells in lists searched from end to end.
class ReferenceSearch
{
public:
    // The start is the seeker's position rounded to the nearest cell and read just once, so a
    // seeker moved during the search still starts from its old cell. Start and goal must lie
    // inside w by h, since index() does not check them.
    ReferenceSearch(vl::Object* p_new_obj, Cell new_goal, vl::Object* p_new_target, int w, int h)
        : p_obj(p_new_obj)
        , p_target(p_new_target)
        , start(static_cast<int>(std::lround(p_new_obj->getPosition().getX())),
                static_cast<int>(std::lround(p_new_obj->getPosition().getY())))
        , goal(new_goal)
        , width(w)
        , height(h)
        , node(static_cast<std::size_t>(w * h))
    {
        at(start).g = 0;
    }

    // Expands one cell: takes the cheapest open one, closes it, tests for the end and then
    // considers its eight neighbours. It may be called again after the end, as finish() does.
    int cycleOnce()
    {
        // The start is never put in the open list, so an empty list means it is expanded: on the
        // first call, and again on a step taken after the list has run dry.
        Cell current = start;
        if (!open_list.empty())
        {
            // The scan goes from the newest entry to the oldest and replaces the best only on a
            // strictly smaller f, so the most recently opened of equals wins. With f of 5, 4, 4 it
            // begins at index 2, finds neither index 1 nor index 0 smaller, and keeps index 2.
            std::size_t best = open_list.size() - 1;
            for (std::size_t i = best; i-- > 0;)
            {
                if (at(open_list[i]).f < at(open_list[best]).f)
                {
                    best = i;
                }
            }
            current = open_list[best];
        }
        const auto in_open = std::find(open_list.begin(), open_list.end(), current);
        // The start is the one cell that may be missing here. Erasing keeps the order of the
        // others, on which the choice between equals depends.
        if (in_open != open_list.end())
        {
            open_list.erase(in_open);
        }
        // A closed cell is never opened again, so its parent and cost are final from here on.
        closed_list.push_back(current);
        if (current == goal)
        {
            found = true;
        }
        // Both boxes are placed by hand: the seeker's on the cell being expanded, the target's on
        // the goal cell, wherever the target itself stands by now.
        if (p_target && vl::boxIntersectsBox(vl::getWorldBox(p_obj, position(current)),
                                             vl::getWorldBox(p_target, position(goal))))
        {
            found = true;
            // getPath() walks back from the goal, so the goal moves to the cell where the boxes
            // met. A further step then measures from this new goal.
            goal = current;
        }
        if (found)
        {
            return vl::FOUND;
        }
        // Neighbours are taken row by row, lower y first and then lower x. This sets the order of
        // the open list and with it the choice between equal cells.
        for (int dy = -1; dy <= 1; dy++)
        {
            for (int dx = -1; dx <= 1; dx++)
            {
                consider(current, dx, dy);
            }
        }
        // Tested after the neighbours, so the step that expands the last reachable cell already
        // reports the failure; a start with no free neighbour fails on its first step.
        return open_list.empty() ? vl::NOT_FOUND : vl::SEARCHING;
    }

    // Follows the parents back from the goal and reverses them. The start has no parent and is
    // added by hand, so a goal equal to the start gives a path of that one cell.
    std::vector<Cell> getPath() const
    {
        std::vector<Cell> path;
        if (!found)
        {
            return path;
        }
        for (Cell c = goal; c != start; c = node[index(c)].parent)
        {
            path.push_back(c);
        }
        path.push_back(start);
        std::reverse(path.begin(), path.end());
        return path;
    }

private:
    // g is the cost of the way in through parent, f that cost plus the straight distance to the
    // goal. For cells other than the start the values mean nothing until consider() has opened the
    // cell.
    struct Node
    {
        float g = 0;
        float f = 0;
        Cell parent;
    };

    // Opens a neighbour, or gives an open one a new way in when that is no dearer than the way it
    // has.
    void consider(Cell current, int dx, int dy)
    {
        const Cell next(current.first + dx, current.second + dy);
        // The bounds have to be tested before at() is reached: (-1,0) would turn into an index far
        // outside the node list.
        if ((dx == 0 && dy == 0) || next.first < 0 || next.second < 0 || next.first >= width ||
            next.second >= height ||
            std::find(closed_list.begin(), closed_list.end(), next) != closed_list.end() ||
            isBlocked(next))
        {
            return;
        }
        // From (0,0) to (1,1) the sides are (1,0) and (0,1), and only both blocked together forbid
        // the step. They need no bounds test, as each shares its column with one end and its row
        // with the other.
        if (dx != 0 && dy != 0 && isBlocked(Cell(next.first, current.second)) &&
            isBlocked(Cell(current.first, next.second)))
        {
            return;
        }
        // A straight step adds 1 and a diagonal about 1.414. The sum is rounded to float at each
        // cell, and that rounding takes part in deciding which costs are equal.
        const float g = distance(current, next) + at(current).g;
        const bool is_open = std::find(open_list.begin(), open_list.end(), next) != open_list.end();
        // Strictly greater, so an equally cheap later way goes on to replace the parent.
        if (is_open && g > at(next).g)
        {
            return;
        }
        // Only a newly opened cell goes to the back of the list; one that gets a better way in
        // keeps its place.
        if (!is_open)
        {
            open_list.push_back(next);
        }
        at(next).parent = current;
        at(next).g = g;
        at(next).f = g + distance(next, goal);
    }

    // Asks the world afresh on each call, so a change between two steps is seen at once. The first
    // hard object listed decides alone: the cell is free if that object's box holds the goal, else
    // blocked, whatever hard objects follow.
    bool isBlocked(Cell c) const
    {
        const vl::ObjectList overlaps =
            vl::WorldManager::getInstance().getCollisions(p_obj, position(c));
        vl::ObjectListIterator it(&overlaps);
        for (it.first(); !it.isDone(); it.next())
        {
            if (it.currentObject()->getSolidness() == vl::HARD)
            {
                return !vl::boxContainsPosition(vl::getWorldBox(it.currentObject()),
                                                position(goal));
            }
        }
        return false;
    }

    // Straight-line distance, worked out in double and rounded to float once at the end; (0,0) to
    // (3,4) gives 5.
    static float distance(Cell a, Cell b)
    {
        const double dx = static_cast<double>(a.first) - b.first;
        const double dy = static_cast<double>(a.second) - b.second;
        return static_cast<float>(std::sqrt(dx * dx + dy * dy));
    }

    static vl::Vector position(Cell c)
    {
        return vl::Vector(static_cast<float>(c.first), static_cast<float>(c.second));
    }

    // Cells are stored row by row: in a world 5 wide, (2,1) is entry 7.
    std::size_t index(Cell c) const { return static_cast<std::size_t>(c.second * width + c.first); }
    Node& at(Cell c) { return node[index(c)]; }

    // Neither object is owned. Their boxes are read during the steps, so both must outlive the
    // search; changeTheWorld() spares them through its kept list.
    vl::Object* p_obj;
    vl::Object* p_target;
    Cell start;
    Cell goal;
    int width;
    int height;
    std::vector<Node> node;
    // In order of opening, the newest last.
    std::vector<Cell> open_list;
    std::vector<Cell> closed_list;
    // Never goes back to false, so a step after success reports FOUND again.
    bool found = false;
};

/// A search of ours and the reference's for the same seeker, goal and target, stepped in turn.
struct Contest
{
    std::unique_ptr<vl::PathFind> ours;
    std::unique_ptr<ReferenceSearch> reference;
    Outcome our_outcome;
    Outcome expected;
    std::string description;
};

// Does nothing once the search has ended, so a short search waits unchanged while the others of
// its world go on. One that reaches 10000 steps is left as SEARCHING.
template <typename Search> void step(Search& search, Outcome& outcome)
{
    if (outcome.result == vl::SEARCHING && outcome.steps < 10000)
    {
        outcome.result = search.cycleOnce();
        outcome.steps++;
    }
}

// Takes the path before the extra step, because that step can move the goal and so alter the path.
// pathOf evens out the different types the two searches return.
template <typename Search, typename PathOf>
void finish(Search& search, Outcome& outcome, PathOf pathOf)
{
    outcome.path = pathOf(search);
    outcome.result_after = search.cycleOnce();
    outcome.path_after = pathOf(search);
}

class PathFindReferenceTest : public vltest::PathWorld
{
protected:
    /// A world of random size with hard walls on whole cells, and a few objects of other
    /// solidness, size or place (listed in random order among the walls), so that which object
    /// a cell meets first matters. Some worlds hold more objects than cells.
    void buildRandomWorld(int width, int height)
    {
        buildWorld(std::vector<std::string>(static_cast<std::size_t>(height),
                                            std::string(static_cast<std::size_t>(width), '.')));
        std::uniform_real_distribution<float> unit(0, 1);
        // Between none and half of the cells get a wall.
        const float wall_share = unit(random) * 0.5f;
        const int others = pick(4);
        objects.clear();
        for (int y = 0; y < height; y++)
        {
            for (int x = 0; x < width; x++)
            {
                if (unit(random) < wall_share)
                {
                    objects.push_back(placeObject(x, y));
                }
                // The chance for a cell is others divided by the number of cells, so a world gets
                // about that many: with 2 in a 10 by 5 world it is 2 in 50 for each cell.
                if (unit(random) * width * height < others)
                {
                    objects.push_back(placeOddObject(x, y));
                }
            }
        }
        if (pick(5) == 0)
        {
            // A 4 by 3 world is filled up to 13 objects.
            while (static_cast<int>(objects.size()) <= width * height)
            {
                objects.push_back(placeOddObject(pick(width), pick(height)));
            }
        }
    }

    /// A seeker on a random cell, hard or spectral, first or last among the solid objects, of
    /// one of a few boxes.
    vl::Object* placeSeeker(int width, int height)
    {
        vl::Object* p_seeker = placeObject(pick(width), pick(height));
        // Listed twice so that two seekers in three are hard.
        const vl::Solidness kinds[] = {vl::HARD, vl::HARD, vl::SPECTRAL};
        p_seeker->setSolidness(kinds[pick(3)]);
        const vl::Box boxes[] = {
            p_seeker->getBox(),
            vl::Box(vl::Vector(-0.7f, -0.2f), 1.4f, 0.6f),
            vl::Box(vl::Vector(-0.5f, -0.5f), 1, 1),
            vl::Box(vl::Vector(-1, -1), 2.5f, 0.5f),
            vl::Box(vl::Vector(0, 0), 0.25f, 0.25f),
            vl::Box(vl::Vector(-0.5f, -0.5f), 0.5f, 1.99f),
        };
        p_seeker->setBox(boxes[pick(6)]);
        if (pick(2) == 0)
        {
            moveToTheEndOfTheSolidObjects(p_seeker);
        }
        return p_seeker;
    }

    // Takes the object out of the solid ones and puts it back, leaving its solidness as it was. A
    // spectral object is merely set to spectral twice.
    static void moveToTheEndOfTheSolidObjects(vl::Object* p_o)
    {
        const vl::Solidness solidness = p_o->getSolidness();
        p_o->setSolidness(vl::SPECTRAL);
        p_o->setSolidness(solidness);
    }

    vl::Object* placeOddObject(int x, int y)
    {
        vl::Object* p_o = placeObject(x, y);
        makeOdd(p_o, x, y);
        if (pick(3) == 0)
        {
            moveToTheEndOfTheSolidObjects(p_o);
        }
        return p_o;
    }

    /// Another solidness, place and box near the cell; half the time in halves of cells, so
    /// that box edges meet exactly.
    void makeOdd(vl::Object* p_o, int x, int y)
    {
        const bool in_halves = pick(2) == 0;
        std::uniform_real_distribution<float> unit_real(0, 1);
        // Gives 0, 0.5 or 1 in halves, otherwise any value from 0 up to 1. A box size can
        // therefore be 0.
        const auto unit = [&]()
        { return in_halves ? static_cast<float>(pick(3)) / 2 : unit_real(random); };
        const vl::Solidness kinds[] = {vl::HARD, vl::SOFT, vl::SPECTRAL};
        p_o->setSolidness(kinds[pick(3)]);
        p_o->setPosition(vl::Vector(x + unit() - 0.5f, y + unit() - 0.5f));
        p_o->setBox(vl::Box(vl::Vector(-unit(), -unit()), unit() * 2.5f, unit() * 2.5f));
    }

    /// One change of the kinds a world sees between two steps of a search. The kept objects
    /// (seekers and targets) may change but stay in the world.
    void changeTheWorld(int width, int height, const std::vector<vl::Object*>& kept)
    {
        // pick() needs at least one object to choose from.
        if (objects.empty())
        {
            objects.push_back(placeOddObject(pick(width), pick(height)));
            return;
        }
        const std::size_t chosen = static_cast<std::size_t>(pick(static_cast<int>(objects.size())));
        vl::Object* p_o = objects[chosen];
        const bool is_kept = std::find(kept.begin(), kept.end(), p_o) != kept.end();
        std::uniform_real_distribution<float> unit(0, 1);
        switch (pick(6))
        {
        case 0:
            p_o->setPosition(p_o->getPosition() +
                             vl::Vector(static_cast<float>(pick(5) - 2), unit(random) - 0.5f));
            break;
        case 1:
            p_o->setBox(vl::Box(vl::Vector(-unit(random), -unit(random)), unit(random) * 2.5f,
                                unit(random) * 2.5f));
            break;
        case 2:
            p_o->setSolidness(p_o->getSolidness() == vl::HARD ? vl::SOFT : vl::HARD);
            break;
        case 3:
            p_o->setActive(!p_o->isActive());
            break;
        case 4:
            // The searches hold plain pointers to the kept objects, so these must not be deleted;
            // choosing one here changes nothing. For others the pointer leaves the list right
            // after update(), before it can be chosen again.
            if (!is_kept)
            {
                vl::WorldManager::getInstance().markForDelete(p_o);
                vl::WorldManager::getInstance().update();
                objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(chosen));
            }
            break;
        default:
            // A new object with nothing set stands hard on the first cell.
            objects.push_back(pick(2) == 0 ? new vl::Object
                                           : placeOddObject(pick(width), pick(height)));
        }
    }

    // From 0 to n - 1; n must be at least 1.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

    // The fixed seed repeats the same worlds on each run, so the world number in a failure trace
    // can be looked up again. An added or removed pick changes all that follow it.
    std::mt19937 random{20240611};
    std::vector<vl::Object*> objects;
};

// Searches of several seekers (so of several boxes) share what they learn of the world, and the
// world may change while they run: each must still match a reference of its own.
TEST_F(PathFindReferenceTest, RandomWorldsGiveTheReferencePathInTheSameNumberOfSteps)
{
    const int worlds = 3000;
    int found = 0;
    int searches = 0;
    for (int n = 0; n < worlds; n++)
    {
        const int width = 1 + pick(16);
        const int height = 1 + pick(10);
        buildRandomWorld(width, height);
        // No round is -1, so about half the worlds stay as built.
        const int change_round = pick(2) == 0 ? -1 : pick(20);
        std::ostringstream world;
        world << "world " << n << ": " << width << "x" << height << ", " << objects.size()
              << " objects, changed before round " << change_round;
        SCOPED_TRACE(world.str());

        std::vector<Contest> contests(static_cast<std::size_t>(pick(4) == 0 ? 2 + pick(5) : 1));
        std::vector<vl::Object*> kept;
        for (Contest& contest : contests)
        {
            vl::Object* p_seeker = placeSeeker(width, height);
            const Cell goal(pick(width), pick(height));
            vl::Object* p_target = nullptr;
            // Chosen before this seeker joins the list, so a seeker is never its own target,
            // though an earlier seeker may be.
            if (pick(3) == 0 && !objects.empty())
            {
                p_target =
                    objects[static_cast<std::size_t>(pick(static_cast<int>(objects.size())))];
                kept.push_back(p_target);
            }
            kept.push_back(p_seeker);
            objects.push_back(p_seeker);
            contest.ours = std::make_unique<vl::PathFind>(
                p_seeker,
                vl::Vector(static_cast<float>(goal.first), static_cast<float>(goal.second)),
                p_target);
            contest.reference =
                std::make_unique<ReferenceSearch>(p_seeker, goal, p_target, width, height);
            std::ostringstream description;
            description << "from (" << p_seeker->getPosition().getX() << ","
                        << p_seeker->getPosition().getY() << ") to (" << goal.first << ","
                        << goal.second << ")" << (p_target ? " with a target" : "");
            contest.description = description.str();
        }
        for (int round = 0; round < 10000; round++)
        {
            // Changes fall between rounds, so a search and its reference take each step in the
            // same world.
            if (round == change_round)
            {
                changeTheWorld(width, height, kept);
            }
            bool any_searching = false;
            for (Contest& contest : contests)
            {
                step(*contest.ours, contest.our_outcome);
                step(*contest.reference, contest.expected);
                any_searching = any_searching || contest.our_outcome.result == vl::SEARCHING ||
                                contest.expected.result == vl::SEARCHING;
            }
            if (!any_searching)
            {
                break;
            }
        }
        for (Contest& contest : contests)
        {
            SCOPED_TRACE(contest.description);
            finish(*contest.ours, contest.our_outcome,
                   [](const vl::PathFind& s) { return cellsOf(s.getPath()); });
            finish(*contest.reference, contest.expected,
                   [](const ReferenceSearch& s) { return s.getPath(); });
            // Stops the test at the first mismatch; the two traces name the world and the search.
            ASSERT_EQ(contest.our_outcome, contest.expected);
            found += contest.our_outcome.result == vl::FOUND;
            searches++;
        }
    }
    // Both ends must be well represented for the comparison to mean anything.
    EXPECT_GT(found, searches / 4);
    // With 3600 searches, more than 900 and fewer than 3240 must have found a path.
    EXPECT_LT(found, searches - searches / 10);
}

} // namespace
