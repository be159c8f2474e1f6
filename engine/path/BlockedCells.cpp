/// Cells blocked for a path search, asked of the world once each.
#include "BlockedCells.h"

#include "Geometry.h"
#include "Object.h"
#include "ObjectListIterator.h"
#include "WorldManager.h"

#include <algorithm>

namespace vl
{

void BlockedCells::reset(const Object* p_new_obj, Vector new_goal, int new_columns, int new_rows)
{
    p_obj = p_new_obj;
    goal = new_goal;
    columns = new_columns;
    answer.assign(static_cast<std::size_t>(new_columns) * new_rows, UNKNOWN);
    any_known = false;
}

void BlockedCells::forget()
{
    if (any_known)
    {
        std::fill(answer.begin(), answer.end(), UNKNOWN);
        any_known = false;
    }
}

bool BlockedCells::askWorld(int x, int y) const
{
    const ObjectList overlaps = WorldManager::getInstance().getCollisions(
        p_obj, Vector(static_cast<float>(x), static_cast<float>(y)));
    ObjectListIterator it(&overlaps);
    for (it.first(); !it.isDone(); it.next())
    {
        const Object* p_o = it.currentObject();
        if (p_o->getSolidness() == HARD)
        {
            return !boxContainsPosition(getWorldBox(p_o), goal);
        }
    }
    return false;
}

} // namespace vl
