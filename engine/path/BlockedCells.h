/// Which cells block the object of one path search, as the world answered once for each cell,
/// however often the search considers it.
#ifndef VL_BLOCKED_CELLS_H
#define VL_BLOCKED_CELLS_H

#include "Vector.h"

#include <vector>

namespace vl
{

class Object;

class BlockedCells
{
public:
    /// Forgets every answer; the cells are those of a graph columns wide and rows high.
    void reset(const Object* p_new_obj, Vector new_goal, int new_columns, int new_rows);

    /// Forgets the answers, for a world that may have changed since they were given.
    void forget();

    /// Whether the object is kept out of the cell: by the first hard object it would overlap
    /// there, unless that object covers the goal (a goal under a hard target stays reachable).
    bool isBlocked(int x, int y)
    {
        const std::size_t cell = static_cast<std::size_t>(y) * columns + x;
        if (answer[cell] == UNKNOWN && !is_drawn)
        {
            askWorld(x, y);
        }
        return answer[cell] == BLOCKED;
    }

private:
    enum : unsigned char
    {
        UNKNOWN, // not asked yet; once the hard objects are drawn: no hard object there
        FREE,    // the first hard object there covers the goal, or there is none
        BLOCKED
    };

    void askWorld(int x, int y);
    void drawHardObjects();
    static void overlapping(float start,
                            float extent,
                            float own_start,
                            float own_extent,
                            int count,
                            std::vector<int>& cells);

    const Object* p_obj = nullptr;
    Vector goal;
    int columns = 0;
    int rows = 0;
    std::vector<unsigned char> answer; // one per cell, [y * columns + x]
    bool is_drawn = false;             // every cell's answer is known
    bool any_known = false;            // some answer is not UNKNOWN
    std::vector<int> xs;               // scratch: the columns and rows one object covers
    std::vector<int> ys;
};

} // namespace vl

#endif
