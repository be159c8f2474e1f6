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
#include <random>
#include <sstream>

namespace
{

using Cell = std::pair<int, int>;

struct Outcome
{
    int result = vl::SEARCHING;
    int steps = 0;
    std::vector<Cell> path;
    int result_after = vl::SEARCHING; // of one more step after the end
    std::vector<Cell> path_after;

    bool operator==(const Outcome& o) const
    {
        return result == o.result && steps == o.steps && path == o.path &&
               result_after == o.result_after && path_after == o.path_after;
    }
};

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

    int cycleOnce()
    {
        Cell current = start;
        if (!open_list.empty())
        {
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
        if (in_open != open_list.end())
        {
            open_list.erase(in_open);
        }
        closed_list.push_back(current);
        if (current == goal)
        {
            found = true;
        }
        if (p_target && vl::boxIntersectsBox(vl::getWorldBox(p_obj, position(current)),
                                             vl::getWorldBox(p_target, position(goal))))
        {
            found = true;
            goal = current;
        }
        if (found)
        {
            return vl::FOUND;
        }
        for (int dy = -1; dy <= 1; dy++)
        {
            for (int dx = -1; dx <= 1; dx++)
            {
                consider(current, dx, dy);
            }
        }
        return open_list.empty() ? vl::NOT_FOUND : vl::SEARCHING;
    }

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
    struct Node
    {
        float g = 0;
        float f = 0;
        Cell parent;
    };

    void consider(Cell current, int dx, int dy)
    {
        const Cell next(current.first + dx, current.second + dy);
        if ((dx == 0 && dy == 0) || next.first < 0 || next.second < 0 || next.first >= width ||
            next.second >= height ||
            std::find(closed_list.begin(), closed_list.end(), next) != closed_list.end() ||
            isBlocked(next))
        {
            return;
        }
        if (dx != 0 && dy != 0 && isBlocked(Cell(next.first, current.second)) &&
            isBlocked(Cell(current.first, next.second)))
        {
            return;
        }
        const float g = distance(current, next) + at(current).g;
        const bool is_open = std::find(open_list.begin(), open_list.end(), next) != open_list.end();
        if (is_open && g > at(next).g)
        {
            return;
        }
        if (!is_open)
        {
            open_list.push_back(next);
        }
        at(next).parent = current;
        at(next).g = g;
        at(next).f = g + distance(next, goal);
    }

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

    std::size_t index(Cell c) const { return static_cast<std::size_t>(c.second * width + c.first); }
    Node& at(Cell c) { return node[index(c)]; }

    vl::Object* p_obj;
    vl::Object* p_target;
    Cell start;
    Cell goal;
    int width;
    int height;
    std::vector<Node> node;
    std::vector<Cell> open_list;
    std::vector<Cell> closed_list;
    bool found = false;
};

template <typename Search, typename PathOf> Outcome runToEnd(Search& search, PathOf pathOf)
{
    Outcome outcome;
    while (outcome.result == vl::SEARCHING && outcome.steps < 10000)
    {
        outcome.result = search.cycleOnce();
        outcome.steps++;
    }
    outcome.path = pathOf(search);
    outcome.result_after = search.cycleOnce();
    outcome.path_after = pathOf(search);
    return outcome;
}

class PathFindReferenceTest : public vltest::PathWorld
{
protected:
    /// A world of random size with the seeker, hard walls on whole cells, and a few objects of
    /// other solidness, size or place (listed in random order among the walls), so that which
    /// object a cell meets first matters. Some worlds hold more objects than cells.
    vl::Object* buildRandomWorld(int width, int height)
    {
        buildWorld(std::vector<std::string>(static_cast<std::size_t>(height),
                                            std::string(static_cast<std::size_t>(width), '.')));
        vl::Object* p_seeker = placeObject(pick(width), pick(height));
        std::uniform_real_distribution<float> unit(0, 1);
        const float wall_share = unit(random) * 0.5f;
        const int others = std::uniform_int_distribution<int>(0, 3)(random);
        objects.clear();
        for (int y = 0; y < height; y++)
        {
            for (int x = 0; x < width; x++)
            {
                if (unit(random) < wall_share)
                {
                    objects.push_back(placeObject(x, y));
                }
                if (unit(random) * width * height < others)
                {
                    objects.push_back(placeOddObject(x, y));
                }
            }
        }
        if (pick(5) == 0)
        {
            while (static_cast<int>(objects.size()) <= width * height)
            {
                objects.push_back(placeOddObject(pick(width), pick(height)));
            }
        }
        const vl::Solidness kinds[] = {vl::HARD, vl::HARD, vl::SPECTRAL};
        p_seeker->setSolidness(kinds[pick(3)]);
        if (pick(2) == 0)
        {
            moveToTheEndOfTheSolidObjects(p_seeker);
        }
        return p_seeker;
    }

    static void moveToTheEndOfTheSolidObjects(vl::Object* p_o)
    {
        const vl::Solidness solidness = p_o->getSolidness();
        p_o->setSolidness(vl::SPECTRAL);
        p_o->setSolidness(solidness);
    }

    vl::Object* placeOddObject(int x, int y)
    {
        // Half the objects in halves of cells, so that box edges meet exactly.
        const bool in_halves = pick(2) == 0;
        std::uniform_real_distribution<float> unit_real(0, 1);
        const auto unit = [&]()
        { return in_halves ? static_cast<float>(pick(3)) / 2 : unit_real(random); };
        vl::Object* p_o = placeObject(x, y);
        const vl::Solidness kinds[] = {vl::HARD, vl::SOFT, vl::SPECTRAL};
        p_o->setSolidness(kinds[pick(3)]);
        p_o->setPosition(vl::Vector(x + unit() - 0.5f, y + unit() - 0.5f));
        p_o->setBox(vl::Box(vl::Vector(-unit(), -unit()), unit() * 2.5f, unit() * 2.5f));
        if (pick(3) == 0)
        {
            moveToTheEndOfTheSolidObjects(p_o);
        }
        return p_o;
    }

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

    std::mt19937 random{20240611};
    std::vector<vl::Object*> objects;
};

TEST_F(PathFindReferenceTest, RandomWorldsGiveTheReferencePathInTheSameNumberOfSteps)
{
    const int worlds = 3000;
    int found = 0;
    for (int n = 0; n < worlds; n++)
    {
        const int width = 1 + pick(16);
        const int height = 1 + pick(10);
        vl::Object* p_seeker = buildRandomWorld(width, height);
        if (pick(4) == 0)
        {
            p_seeker->setBox(vl::Box(vl::Vector(-0.7f, -0.2f), 1.4f, 0.6f));
        }
        const Cell goal(pick(width), pick(height));
        vl::Object* p_target = nullptr;
        if (pick(3) == 0 && !objects.empty())
        {
            p_target = objects[static_cast<std::size_t>(pick(static_cast<int>(objects.size())))];
        }

        std::ostringstream world;
        world << "world " << n << ": " << width << "x" << height << ", " << objects.size()
              << " objects, from (" << p_seeker->getPosition().getX() << ","
              << p_seeker->getPosition().getY() << ") to (" << goal.first << "," << goal.second
              << ")" << (p_target ? " with a target" : "");
        SCOPED_TRACE(world.str());
        const vl::Vector goal_position(static_cast<float>(goal.first),
                                       static_cast<float>(goal.second));
        vl::PathFind search(p_seeker, goal_position, p_target);
        ReferenceSearch reference(p_seeker, goal, p_target, width, height);

        const Outcome ours =
            runToEnd(search, [](const vl::PathFind& s) { return cellsOf(s.getPath()); });
        const Outcome expected =
            runToEnd(reference, [](const ReferenceSearch& s) { return s.getPath(); });
        ASSERT_EQ(ours, expected);
        found += ours.result == vl::FOUND;
    }
    // Both ends must be well represented for the comparison to mean anything.
    EXPECT_GT(found, worlds / 4);
    EXPECT_LT(found, worlds - worlds / 10);
}

} // namespace
