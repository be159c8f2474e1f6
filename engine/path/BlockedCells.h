/// Which cells block the object of one path search, as the world answered once for each cell
/// (however often the search considers it) while the world stays unchanged.
#ifndef VL_BLOCKED_CELLS_H
#define VL_BLOCKED_CELLS_H

#include "Vector.h"

#include <vector>

namespace vl
{

class HardCellMap;
class Object;
class SceneGraph;

class BlockedCells
{
public:
    /// Forgets every answer; the cells are those of a graph columns wide and rows high.
    void reset(const Object* p_new_obj, Vector new_goal, int new_columns, int new_rows);

    /// Forgets the answers if the world has changed since they were given; called before each
    /// step of the search.
    void refresh();

    /// Whether the object is kept out of the cell: by the first hard object it would overlap
    /// there, unless that object covers the goal (a goal under a hard target stays reachable).
    bool isBlocked(int x, int y)
    {
        const std::size_t cell = static_cast<std::size_t>(y) * columns + x;
        unsigned char& known = answer[cell];
        if (known == UNKNOWN)
        {
            known = decide(cell, x, y);
        }
        return known == BLOCKED;
    }

private:
    enum : unsigned char
    {
        UNKNOWN,
        FREE,
        BLOCKED
    };

    unsigned char decide(std::size_t cell, int x, int y);
    void fetchMap();
    unsigned char askWorld(int x, int y) const;

    const Object* p_obj = nullptr;
    float goal_x = 0;
    float goal_y = 0;
    const SceneGraph* p_scene_graph = nullptr; // the world's, which counts its changes
    int columns = 0;
    int rows = 0;
    std::vector<unsigned char> answer;  // one per cell, [y * columns + x]
    bool any_known = false;             // some answer is not UNKNOWN
    const HardCellMap* p_map = nullptr; // the map of hard cells in use; null: ask the world
    unsigned long map_draw_count = 0;   // the map's, when it was fetched
    int own_index = -1;                 // the object's in the map, or HardCellMap::NONE
    std::vector<int> goal_covers;       // the map's objects whose boxes contain the goal
    bool is_map_fetched = false;        // since the answers were last forgotten
    unsigned long change_count = 0;     // the world's, when the answers were given
};

} // namespace vl

#endif
