/// A* over the world's cells, one expansion per step.
#include "PathFind.h"

#include "Geometry.h"
#include "LogManager.h"
#include "Object.h"
#include "ObjectListIterator.h"
#include "WorldManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vl
{

namespace
{

// A graph beyond this many cells would take memory out of proportion to any playable world.
const double MAX_GRAPH_CELLS = 4.0 * 1024 * 1024;

// The whole cells of a boundary extent, or -1 when the extent is not a usable size.
long wholeCells(float extent)
{
    if (!(extent >= 1.0f) || extent > MAX_GRAPH_CELLS)
    {
        return -1;
    }
    return static_cast<long>(extent);
}

// The whole cells of an extent that may have changed to anything since the graph was sized.
int clampedCells(float extent)
{
    if (!(extent >= 1.0f))
    {
        return 0;
    }
    return extent >= static_cast<float>(std::numeric_limits<int>::max())
               ? std::numeric_limits<int>::max()
               : static_cast<int>(extent);
}

} // namespace

PathFind::PathFind(Object* p_new_obj, Vector new_goal, Object* p_new_target)
    : p_obj(p_new_obj)
    , p_target(p_new_target)
    , start{0, 0}
    , goal{0, 0}
    , node()
    , open_list()
    , closed_list()
    , found(false)
    , ended(false)
    , obj_id(p_new_obj ? p_new_obj->getId() : 0)
    , target_id(p_new_target ? p_new_target->getId() : 0)
{
    LogManager& log = LogManager::getInstance();
    if (!p_obj)
    {
        log.writeLog("PathFind::PathFind(): Error! No object to search for.");
        return;
    }
    if (!allocateGraph())
    {
        return;
    }
    const Vector position = p_obj->getPosition();
    if (!toCell(position, start))
    {
        log.writeLog("PathFind::PathFind(): Error! Start (%g,%g) of object %d outside the world.",
                     position.getX(), position.getY(), obj_id);
        node.clear();
        return;
    }
    if (!toCell(new_goal, goal))
    {
        log.writeLog("PathFind::PathFind(): Error! Goal (%g,%g) of object %d outside the world.",
                     new_goal.getX(), new_goal.getY(), obj_id);
        node.clear();
        return;
    }
    at(start).g = 0;
}

PathFind::~PathFind()
{
    if (!ended)
    {
        LogManager::getInstance().writeLog(
            "PathFind::~PathFind(): Search of object %d abandoned before it ended.", obj_id);
    }
}

bool PathFind::allocateGraph()
{
    const Box boundary = WorldManager::getInstance().getBoundary();
    const long columns = wholeCells(boundary.getHorizontal());
    const long rows = wholeCells(boundary.getVertical());
    if (columns < 0 || rows < 0 || static_cast<double>(columns) * rows > MAX_GRAPH_CELLS)
    {
        LogManager::getInstance().writeLog(
            "PathFind::PathFind(): Error! World of %g by %g cells cannot hold a search graph.",
            boundary.getHorizontal(), boundary.getVertical());
        return false;
    }
    node.assign(rows, std::vector<Node>(columns, Node{0, 0, {0, 0}, false, false}));
    return true;
}

// The nearest cell to the position, if that cell is in the graph.
bool PathFind::toCell(Vector position, Cell& cell) const
{
    const double x = std::round(static_cast<double>(position.getX()));
    const double y = std::round(static_cast<double>(position.getY()));
    if (!(x >= 0 && x < columnCount() && y >= 0 && y < rowCount()))
    {
        return false;
    }
    cell = Cell{static_cast<int>(x), static_cast<int>(y)};
    return true;
}

int PathFind::columnCount() const
{
    return node.empty() ? 0 : static_cast<int>(node[0].size());
}

int PathFind::rowCount() const
{
    return static_cast<int>(node.size());
}

int PathFind::cycleOnce()
{
    if (node.empty())
    {
        LogManager::getInstance().writeLog(
            "PathFind::cycleOnce(): node graph not allocated.  Cannot find path.");
        return end(NOT_FOUND);
    }
    const Cell current = takeCurrent();
    closed_list.push_back(current);
    at(current).is_closed = true;
    if (current == goal)
    {
        found = true;
    }
    if (p_target && boxIntersectsBox(getWorldBox(p_obj, cellPosition(current)),
                                     getWorldBox(p_target, cellPosition(goal))))
    {
        found = true;
        goal = current;
    }
    if (found)
    {
        return end(FOUND);
    }
    expand(current);
    return open_list.empty() ? end(NOT_FOUND) : SEARCHING;
}

PathFind::Cell PathFind::takeCurrent()
{
    if (open_list.empty())
    {
        return start;
    }
    // From the back with a strict comparison, so that among equal costs the newest cell wins.
    std::size_t best = open_list.size() - 1;
    for (std::size_t i = best; i-- > 0;)
    {
        if (at(open_list[i]).f < at(open_list[best]).f)
        {
            best = i;
        }
    }
    const Cell current = open_list[best];
    open_list.erase(open_list.begin() + static_cast<std::ptrdiff_t>(best));
    at(current).is_open = false;
    return current;
}

void PathFind::expand(Cell current)
{
    // The boundary may have changed since the graph was sized; stay inside both.
    const Box boundary = WorldManager::getInstance().getBoundary();
    const int columns = std::min(columnCount(), clampedCells(boundary.getHorizontal()));
    const int rows = std::min(rowCount(), clampedCells(boundary.getVertical()));
    const float current_g = at(current).g;
    // Nothing moves during one expansion, so each neighbour asks the world once, also when it
    // is asked again as the side of a diagonal step.
    int blocked[3][3] = {{-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}};
    const auto isBlockedAt = [&](int dx, int dy)
    {
        int& known = blocked[dy + 1][dx + 1];
        if (known < 0)
        {
            known = isBlocked(Cell{current.x + dx, current.y + dy});
        }
        return known == 1;
    };
    for (int dy = -1; dy <= 1; dy++)
    {
        for (int dx = -1; dx <= 1; dx++)
        {
            const Cell next{current.x + dx, current.y + dy};
            if ((dx == 0 && dy == 0) || next.x < 0 || next.y < 0 || next.x >= columns ||
                next.y >= rows || at(next).is_closed || isBlockedAt(dx, dy))
            {
                continue;
            }
            if (dx != 0 && dy != 0 && isBlockedAt(dx, 0) && isBlockedAt(0, dy))
            {
                continue;
            }
            const float g = straightDistance(current, next) + current_g;
            Node& n = at(next);
            if (n.is_open && g > n.g)
            {
                continue;
            }
            if (!n.is_open)
            {
                open_list.push_back(next);
                n.is_open = true;
            }
            n.parent = current;
            n.g = g;
            n.f = g + straightDistance(next, goal);
        }
    }
}

// A cell is blocked by the first hard object the searcher would overlap there, unless that
// object covers the goal itself (a goal under a hard target must stay reachable).
bool PathFind::isBlocked(Cell cell) const
{
    const ObjectList overlaps =
        WorldManager::getInstance().getCollisions(p_obj, cellPosition(cell));
    ObjectListIterator it(&overlaps);
    for (it.first(); !it.isDone(); it.next())
    {
        const Object* p_o = it.currentObject();
        if (p_o->getSolidness() == HARD)
        {
            return !boxContainsPosition(getWorldBox(p_o), cellPosition(goal));
        }
    }
    return false;
}

int PathFind::end(int result)
{
    ended = true;
    return result;
}

PathFind::Node& PathFind::at(Cell cell)
{
    return node[cell.y][cell.x];
}

float PathFind::straightDistance(Cell a, Cell b)
{
    const double dx = static_cast<double>(a.x) - b.x;
    const double dy = static_cast<double>(a.y) - b.y;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

Vector PathFind::cellPosition(Cell cell)
{
    return Vector(static_cast<float>(cell.x), static_cast<float>(cell.y));
}

Path PathFind::getPath() const
{
    Path path;
    if (!found)
    {
        return path;
    }
    std::vector<Vector> points;
    for (Cell cell = goal; !(cell == start); cell = node[cell.y][cell.x].parent)
    {
        points.push_back(cellPosition(cell));
    }
    points.push_back(cellPosition(start));
    path.setPoints(std::vector<Vector>(points.rbegin(), points.rend()));
    return path;
}

Object* PathFind::getObject() const
{
    return p_obj;
}

Object* PathFind::getTarget() const
{
    return p_target;
}

void PathFind::checkTarget(const ObjectList& objects)
{
    if (!p_target)
    {
        return;
    }
    ObjectListIterator it(&objects);
    for (it.first(); !it.isDone(); it.next())
    {
        if (it.currentObject() == p_target && p_target->getId() == target_id)
        {
            return;
        }
    }
    LogManager::getInstance().writeLog("PathFind::checkTarget(): Warning! Target %d of object %d "
                                       "left the world; searching for the goal cell alone.",
                                       target_id, obj_id);
    p_target = nullptr;
}

} // namespace vl
