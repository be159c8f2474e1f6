/// Cells blocked for a path search, from the map of hard cells that searches share or, in a
/// world more crowded than its cells, from the world cell by cell.
#include "BlockedCells.h"

#include "Geometry.h"
#include "HardCellMap.h"
#include "HardCellMapCache.h"
#include "Object.h"
#include "PathManager.h"
#include "SceneGraph.h"
#include "WorldManager.h"

#include <algorithm>

namespace vl
{

void BlockedCells::reset(const Object* p_new_obj, Vector new_goal, int new_columns, int new_rows)
{
    p_obj = p_new_obj;
    goal_x = new_goal.getX();
    goal_y = new_goal.getY();
    p_scene_graph = &WorldManager::getInstance().getSceneGraph();
    columns = new_columns;
    rows = new_rows;
    answer.assign(static_cast<std::size_t>(new_columns) * new_rows, UNKNOWN);
    any_known = false;
    p_map = nullptr;
    is_map_fetched = false;
    change_count = p_scene_graph->getChangeCount();
}

void BlockedCells::refresh()
{
    // Another search may have had the map drawn for its own box since the last step.
    if (p_map && p_map->getDrawCount() != map_draw_count)
    {
        is_map_fetched = false;
    }
    const unsigned long now = p_scene_graph->getChangeCount();
    if (now == change_count)
    {
        return;
    }
    change_count = now;
    is_map_fetched = false;
    if (any_known)
    {
        std::fill(answer.begin(), answer.end(), UNKNOWN);
        any_known = false;
    }
}

unsigned char BlockedCells::decide(std::size_t cell, int x, int y)
{
    any_known = true;
    if (!is_map_fetched)
    {
        fetchMap();
    }
    if (!p_map)
    {
        return askWorld(x, y);
    }
    const int first = p_map->firstAt(cell);
    if (first == HardCellMap::NONE)
    {
        return FREE;
    }
    // The world leaves the searcher out of its own collisions; the map does not.
    if (first == own_index)
    {
        return askWorld(x, y);
    }
    const bool covers_goal =
        std::find(goal_covers.begin(), goal_covers.end(), first) != goal_covers.end();
    return covers_goal ? FREE : BLOCKED;
}

void BlockedCells::fetchMap()
{
    p_map = PathManager::getInstance().getHardCellMaps().get(p_obj->getBox(), columns, rows);
    map_draw_count = p_map ? p_map->getDrawCount() : 0;
    is_map_fetched = true;
    if (p_map)
    {
        // Only hard objects are in the map.
        own_index = p_obj->getSolidness() == HARD ? p_map->indexOf(p_obj) : HardCellMap::NONE;
        p_map->coveringCell(static_cast<int>(goal_x), static_cast<int>(goal_y), goal_covers);
    }
}

unsigned char BlockedCells::askWorld(int x, int y) const
{
    const Object* p_hard = WorldManager::getInstance().firstHardCollision(
        p_obj, Vector(static_cast<float>(x), static_cast<float>(y)));
    if (p_hard == nullptr)
    {
        return FREE;
    }
    return boxContainsPosition(getWorldBox(p_hard), Vector(goal_x, goal_y)) ? FREE : BLOCKED;
}

} // namespace vl
