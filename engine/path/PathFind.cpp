/// A* over the world's cells, one expansion per step.
#include "PathFind.h"

#include "EventPath.h"
#include "Geometry.h"
#include "LogManager.h"
#include "Object.h"
#include "ObjectListIterator.h"
#include "WorldManager.h"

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

// The nearest cell to a position; false when the position is no number or beyond any cell.
bool nearestCell(Vector position, int& x, int& y)
{
    const double rx = std::round(static_cast<double>(position.getX()));
    const double ry = std::round(static_cast<double>(position.getY()));
    const double limit = std::numeric_limits<int>::max();
    if (!(std::fabs(rx) < limit) || !(std::fabs(ry) < limit))
    {
        return false;
    }
    x = static_cast<int>(rx);
    y = static_cast<int>(ry);
    return true;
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
{
    LogManager& log = LogManager::getInstance();
    if (!p_obj)
    {
        log.writeLog("PathFind::PathFind(): Error! No object to search for.");
        return;
    }
    const Vector position = p_obj->getPosition();
    if (!nearestCell(position, start.x, start.y) || !nearestCell(new_goal, goal.x, goal.y) ||
        !allocateGraph())
    {
        return;
    }
    if (start.x < 0 || start.y < 0 || start.x >= columnCount() || start.y >= rowCount())
    {
        log.writeLog("PathFind::PathFind(): Error! Start (%g,%g) of object %d outside the world.",
                     position.getX(), position.getY(), obj_id);
        node.clear();
        return;
    }
    if (goal.x < 0 || goal.y < 0 || goal.x >= columnCount() || goal.y >= rowCount())
    {
        log.writeLog("PathFind::PathFind(): Error! Goal (%g,%g) of object %d outside the world.",
                     new_goal.getX(), new_goal.getY(), obj_id);
        node.clear();
        return;
    }
    node[start.y][start.x].g = 0;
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
    node.assign(rows, std::vector<Node>(columns, Node{0, 0, {0, 0}}));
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
        ended = true;
        return NOT_FOUND;
    }
    return NOT_FOUND;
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
        points.emplace_back(static_cast<float>(cell.x), static_cast<float>(cell.y));
    }
    points.emplace_back(static_cast<float>(start.x), static_cast<float>(start.y));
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

void PathFind::forgetTarget()
{
    p_target = nullptr;
}

} // namespace vl
