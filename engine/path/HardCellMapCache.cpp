/// Hands out maps of hard cells, drawing one again only when the world or the box has changed.
#include "HardCellMapCache.h"

#include "SceneGraph.h"
#include "WorldManager.h"

#include <cstddef>

namespace vl
{

const HardCellMap* HardCellMapCache::get(const Box& own, int columns, int rows)
{
    const auto solid_count = static_cast<std::size_t>(
        WorldManager::getInstance().getSceneGraph().solidObjects().getCount());
    if (solid_count > static_cast<std::size_t>(columns) * rows)
    {
        return nullptr;
    }
    // The map of this box if there is one, else the one unused longest.
    int chosen = 0;
    for (int i = 0; i < MAP_COUNT; i++)
    {
        if (maps[i].isFor(own, columns, rows))
        {
            chosen = i;
            break;
        }
        if (last_use[i] < last_use[chosen])
        {
            chosen = i;
        }
    }
    HardCellMap& map = maps[chosen];
    if (!map.isFor(own, columns, rows) || !map.isCurrent())
    {
        map.draw(own, columns, rows);
    }
    last_use[chosen] = ++use_count;
    return &map;
}

void HardCellMapCache::clear()
{
    for (HardCellMap& map : maps)
    {
        map.clear();
    }
}

} // namespace vl
