/// What the world answered one path search about the cells that block its object, so that each
/// cell is asked about once however often the search considers it.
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
        unsigned char& known = answer[static_cast<std::size_t>(y) * columns + x];
        if (known == UNKNOWN)
        {
            known = askWorld(x, y) ? BLOCKED : FREE;
            any_known = true;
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

    bool askWorld(int x, int y) const;

    const Object* p_obj = nullptr;
    Vector goal;
    int columns = 0;
    std::vector<unsigned char> answer; // one per cell, [y * columns + x]
    bool any_known = false;            // some answer is not UNKNOWN
};

} // namespace vl

#endif
