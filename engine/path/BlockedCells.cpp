/// Cells blocked for a path search: the hard objects drawn onto the graph in collision order.
#include "BlockedCells.h"

#include "Geometry.h"
#include "Object.h"
#include "ObjectListIterator.h"
#include "WorldManager.h"

#include <algorithm>
#include <cmath>

namespace vl
{

void BlockedCells::reset(const Object* p_new_obj, Vector new_goal, int new_columns, int new_rows)
{
    p_obj = p_new_obj;
    goal = new_goal;
    columns = new_columns;
    rows = new_rows;
    answer.assign(static_cast<std::size_t>(new_columns) * new_rows, UNKNOWN);
    is_drawn = false;
    any_known = false;
}

void BlockedCells::forget()
{
    if (any_known)
    {
        std::fill(answer.begin(), answer.end(), UNKNOWN);
    }
    is_drawn = false;
    any_known = false;
}

// With no more solid objects than cells, one pass over the objects answers for every cell at
// less than the cost of the search graph; with more, each cell the search meets is asked alone.
void BlockedCells::askWorld(int x, int y)
{
    WorldManager& world = WorldManager::getInstance();
    const auto solid_count =
        static_cast<std::size_t>(world.getSceneGraph().solidObjects().getCount());
    if (!any_known && solid_count <= answer.size())
    {
        drawHardObjects();
        return;
    }
    answer[static_cast<std::size_t>(y) * columns + x] = FREE;
    any_known = true;
    const ObjectList overlaps =
        world.getCollisions(p_obj, Vector(static_cast<float>(x), static_cast<float>(y)));
    ObjectListIterator it(&overlaps);
    for (it.first(); !it.isDone(); it.next())
    {
        const Object* p_o = it.currentObject();
        if (p_o->getSolidness() == HARD)
        {
            if (!boxContainsPosition(getWorldBox(p_o), goal))
            {
                answer[static_cast<std::size_t>(y) * columns + x] = BLOCKED;
            }
            return;
        }
    }
}

// Each hard object decides the cells it overlaps that no earlier one has decided: the world's
// collision list, in its order, would have named it first there.
void BlockedCells::drawHardObjects()
{
    is_drawn = true;
    any_known = true;
    const Box own = p_obj->getBox();
    const ObjectList& solids = WorldManager::getInstance().getSceneGraph().solidObjects();
    ObjectListIterator it(&solids);
    for (it.first(); !it.isDone(); it.next())
    {
        const Object* p_o = it.currentObject();
        if (p_o == p_obj || p_o->getSolidness() != HARD)
        {
            continue;
        }
        const Box box = getWorldBox(p_o);
        overlapping(box.getCorner().getX(), box.getHorizontal(), own.getCorner().getX(),
                    own.getHorizontal(), columns, xs);
        overlapping(box.getCorner().getY(), box.getVertical(), own.getCorner().getY(),
                    own.getVertical(), rows, ys);
        if (xs.empty() || ys.empty())
        {
            continue;
        }
        const unsigned char decision = boxContainsPosition(box, goal) ? FREE : BLOCKED;
        for (const int y : ys)
        {
            unsigned char* p_row = &answer[static_cast<std::size_t>(y) * columns];
            for (const int x : xs)
            {
                if (p_row[x] == UNKNOWN)
                {
                    p_row[x] = decision;
                }
            }
        }
    }
}

// The cells along one axis (0 to count - 1) at which the object's span, placed there, meets the
// span start..start + extent, tested exactly as boxIntersectsBox tests one axis.
void BlockedCells::overlapping(float start,
                               float extent,
                               float own_start,
                               float own_extent,
                               int count,
                               std::vector<int>& cells)
{
    cells.clear();
    // Only cells within the spans' reach can meet it; the slack covers rounding, which grows
    // with the size of the numbers.
    const double slack = (std::fabs(start) + std::fabs(extent) + std::fabs(own_start) +
                          std::fabs(own_extent) + count) *
                         1e-6;
    const double low =
        std::max(static_cast<double>(start) - std::max(own_extent, 0.0f) - own_start - slack, 0.0);
    const double high = std::min(
        static_cast<double>(start) + std::max(extent, 0.0f) - own_start + slack, count - 1.0);
    if (!(low <= high))
    {
        return;
    }
    // Both are in 0..count - 1 here, where truncation rounds down.
    const int last = static_cast<int>(high);
    int first = static_cast<int>(low);
    first += first < low ? 1 : 0;
    for (int cell = first; cell <= last; cell++)
    {
        const float placed = static_cast<float>(cell) + own_start;
        if ((start >= placed && start <= placed + own_extent) ||
            (placed >= start && placed <= start + extent))
        {
            cells.push_back(cell);
        }
    }
}

} // namespace vl
