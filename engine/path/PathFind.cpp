/// A* over the world's cells, one expansion per step.
#include "PathFind.h"

#include "Geometry.h"
#include "LogManager.h"
#include "Object.h"
#include "ObjectListIterator.h"
#include "PathManager.h"
#include "SearchGraph.h"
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
    // Written as a negated test so that NaN is refused along with extents below one; the upper
    // bound also keeps the cast to long in range. An extent of 80.9 gives 80 cells.
    if (!(extent >= 1.0f) || extent > MAX_GRAPH_CELLS)
    {
        return -1;
    }
    return static_cast<long>(extent);
}

// The whole cells of an extent that may have changed to anything since the graph was sized.
int clampedCells(float extent)
{
    // NaN and extents below one give 0, which leaves expand() no neighbour to open.
    if (!(extent >= 1.0f))
    {
        return 0;
    }
    // As a float the largest int rounds up to 2147483648, so the comparison catches every extent
    // whose cast would overflow.
    return extent >= static_cast<float>(std::numeric_limits<int>::max())
               ? std::numeric_limits<int>::max()
               : static_cast<int>(extent);
}

} // namespace

namespace
{

// Bits of a cell's state.
const unsigned char OPEN = 1;
// States are assigned, not combined, so closing a cell also clears OPEN.
const unsigned char CLOSED = 2;

// Cost of a straight and of a diagonal step, as the straight-line distance gives them.
const float STRAIGHT_COST = 1.0f;
// Each step costs its own length, so, rounding aside, the estimate in distanceToGoal() does not
// exceed the cost left to the goal cell.
const float DIAGONAL_COST = static_cast<float>(std::sqrt(2.0));

} // namespace

// A constructor that fails leaves the search without a graph, and the first cycleOnce() then ends
// it with NOT_FOUND. The ids are copied here so that later log lines need not read the objects.
PathFind::PathFind(Object* p_new_obj, Vector new_goal, Object* p_new_target)
    : p_obj(p_new_obj)
    , p_target(p_new_target)
    , start{0, 0}
    , goal{0, 0}
    , columns(0)
    , rows(0)
    , graph()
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
    // This comes before the toCell() calls, which test against the columns and rows it sets.
    if (!allocateGraph())
    {
        return;
    }
    const Vector position = p_obj->getPosition();
    if (!toCell(position, start))
    {
        log.writeLog("PathFind::PathFind(): Error! Start (%g,%g) of object %d outside the world.",
                     position.getX(), position.getY(), obj_id);
        releaseGraph();
        return;
    }
    if (!toCell(new_goal, goal))
    {
        log.writeLog("PathFind::PathFind(): Error! Goal (%g,%g) of object %d outside the world.",
                     new_goal.getX(), new_goal.getY(), obj_id);
        releaseGraph();
        return;
    }
    // No other cost needs a value yet: expand() reads g only for the current cell and for open
    // cells, which were given one when opened.
    graph->g[static_cast<std::size_t>(indexOf(start))] = 0;
    // The goal is passed as its rounded cell, already checked to be in the graph, because the map
    // of hard cells indexes by it without a range check.
    graph->blocked.reset(p_obj, cellPosition(goal), columns, rows);
}

PathFind::~PathFind()
{
    PathManager::getInstance().removePath(this);
    // Only end() sets the flag, so a search that failed in its constructor and was never stepped
    // is reported here too.
    if (!ended)
    {
        LogManager::getInstance().writeLog(
            "PathFind::~PathFind(): Search of object %d abandoned before it ended.", obj_id);
    }
    releaseGraph();
}

bool PathFind::allocateGraph()
{
    const Box boundary = WorldManager::getInstance().getBoundary();
    const long new_columns = wholeCells(boundary.getHorizontal());
    const long new_rows = wholeCells(boundary.getVertical());
    // The product is taken in double, so it cannot overflow before the test. 2048 by 2048 cells
    // just fit; one more column does not.
    if (new_columns < 0 || new_rows < 0 ||
        static_cast<double>(new_columns) * new_rows > MAX_GRAPH_CELLS)
    {
        LogManager::getInstance().writeLog(
            "PathFind::PathFind(): Error! World of %g by %g cells cannot hold a search graph.",
            boundary.getHorizontal(), boundary.getVertical());
        return false;
    }
    columns = static_cast<int>(new_columns);
    rows = static_cast<int>(new_rows);
    graph = PathManager::getInstance().takeGraph();
    graph->reset(columns * rows);
    return true;
}

void PathFind::releaseGraph()
{
    if (graph)
    {
        PathManager::getInstance().keepGraph(std::move(graph));
    }
}

// The nearest cell to the position, if that cell is in the graph.
bool PathFind::toCell(Vector position, Cell& cell) const
{
    // Halves round away from zero: with 80 columns, 79.4 is cell 79 but 79.5 gives 80 and is
    // refused, as is -0.5. NaN fails the range test, and a refused position leaves the cell
    // untouched.
    const double x = std::round(static_cast<double>(position.getX()));
    const double y = std::round(static_cast<double>(position.getY()));
    if (!(x >= 0 && x < columns && y >= 0 && y < rows))
    {
        return false;
    }
    cell = Cell{static_cast<int>(x), static_cast<int>(y)};
    return true;
}

int PathFind::cycleOnce()
{
    if (!graph)
    {
        LogManager::getInstance().writeLog(
            "PathFind::cycleOnce(): node graph not allocated.  Cannot find path.");
        return end(NOT_FOUND);
    }
    // Must precede the expansion, so that its isBlocked() calls answer for the world as it is now.
    graph->blocked.refresh();
    const Cell current = takeCurrent();
    // The start is never pushed, so closing it here is what keeps a neighbour from opening it and
    // giving it a parent, which would break the walk back in getPath().
    graph->state[static_cast<std::size_t>(indexOf(current))] = CLOSED;
    if (current == goal)
    {
        found = true;
    }
    // With a target, touching it is enough: the object's box at this cell is tested against the
    // target's box at the goal cell, not where the target stands now. The goal then moves to this
    // cell, so that getPath() walks back from the cell actually reached.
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
    return graph->open_list.isEmpty() ? end(NOT_FOUND) : SEARCHING;
}

PathFind::Cell PathFind::takeCurrent()
{
    // Happens on the first step only, since a later step that leaves the list empty ends the
    // search.
    if (graph->open_list.isEmpty())
    {
        return start;
    }
    const int index = graph->open_list.pop();
    // Undoes y * columns + x: with 80 columns, index 165 is cell (5, 2).
    return Cell{index % columns, index / columns};
}

void PathFind::expand(Cell current)
{
    // The boundary may have changed since the graph was sized; stay inside both.
    const Box boundary = WorldManager::getInstance().getBoundary();
    // The graph's size keeps indices inside its arrays if the world has grown; the boundary keeps
    // the search inside a world that has shrunk.
    const int max_x = std::min(columns, clampedCells(boundary.getHorizontal()));
    const int max_y = std::min(rows, clampedCells(boundary.getVertical()));
    // Plain pointers, so that storing a cell's state does not make the compiler fetch them again.
    unsigned char* const state = graph->state.data();
    float* const g = graph->g.data();
    unsigned char* const parent = graph->parent.data();
    BlockedCells& blocked = graph->blocked;
    OpenList& open_list = graph->open_list;
    const float current_g = g[indexOf(current)];
    for (int dy = -1; dy <= 1; dy++)
    {
        const int ny = current.y + dy;
        if (ny < 0 || ny >= max_y)
        {
            continue;
        }
        for (int dx = -1; dx <= 1; dx++)
        {
            const int nx = current.x + dx;
            if ((dx == 0 && dy == 0) || nx < 0 || nx >= max_x)
            {
                continue;
            }
            const int next = ny * columns + nx;
            const bool diagonal = dx != 0 && dy != 0;
            // The closed test comes first and spares the blocked lookup. A diagonal step is
            // refused only when both cells beside it are blocked; one free side lets it through.
            if ((state[next] & CLOSED) || blocked.isBlocked(nx, ny) ||
                (diagonal && blocked.isBlocked(nx, current.y) && blocked.isBlocked(current.x, ny)))
            {
                continue;
            }
            const float next_g = (diagonal ? DIAGONAL_COST : STRAIGHT_COST) + current_g;
            const bool is_open = state[next] & OPEN;
            // An equal cost goes on and replaces the parent. As the distance from a cell to the
            // goal is fixed, f cannot rise here, which OpenList::lower() requires.
            if (is_open && next_g > g[next])
            {
                continue;
            }
            const float f = next_g + distanceToGoal(nx, ny);
            if (is_open)
            {
                open_list.lower(next, f);
            }
            else
            {
                open_list.push(next, f);
                state[next] = OPEN;
            }
            // Packs the step into 0 to 8 for getPath() to undo: dx = -1, dy = 1 gives 6, and 6 % 3
            // - 1 = -1, 6 / 3 - 1 = 1.
            parent[next] = static_cast<unsigned char>((dy + 1) * 3 + dx + 1);
            g[next] = next_g;
        }
    }
}

// The straight-line distance, as the root of the double rounded to float. Below 2^24 the float
// root of the (then exact) float square is the same number, and quicker.
float PathFind::distanceToGoal(int x, int y) const
{
    const double dx = x - goal.x;
    const double dy = y - goal.y;
    const double square = dx * dx + dy * dy;
    return square < 16777216.0 ? std::sqrt(static_cast<float>(square))
                               : static_cast<float>(std::sqrt(square));
}

// The graph is kept after the end, because getPath() still reads the parents from it.
int PathFind::end(int result)
{
    ended = true;
    return result;
}

Vector PathFind::cellPosition(Cell cell)
{
    return Vector(static_cast<float>(cell.x), static_cast<float>(cell.y));
}

// Follows the parents from the goal back to the start, then reverses the points. Both ends are
// included, so a start that is also the goal gives one point; a search that has not found its goal
// gives an empty path.
Path PathFind::getPath() const
{
    Path path;
    if (!found)
    {
        return path;
    }
    std::vector<Vector> points;
    for (Cell cell = goal; !(cell == start);)
    {
        points.push_back(cellPosition(cell));
        const int step = graph->parent[static_cast<std::size_t>(indexOf(cell))];
        cell = Cell{cell.x - (step % 3 - 1), cell.y - (step / 3 - 1)};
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
        // The pointer is compared before it is followed, so a target missing from the list is
        // never read. The id tells the target from another object later created at the same
        // address.
        if (it.currentObject() == p_target && p_target->getId() == target_id)
        {
            return;
        }
    }
    LogManager::getInstance().writeLog("PathFind::checkTarget(): Warning! Target %d of object %d "
                                       "left the world; searching for the goal cell alone.",
                                       target_id, obj_id);
    // From here on cycleOnce() skips the box test, and only reaching the goal cell itself
    // succeeds.
    p_target = nullptr;
}

} // namespace vl
