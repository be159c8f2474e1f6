/// The maps of hard cells for the few object boxes that path searches have used lately.
#ifndef VL_HARD_CELL_MAP_CACHE_H
#define VL_HARD_CELL_MAP_CACHE_H

#include "HardCellMap.h"

#include <array>

namespace vl
{

class HardCellMapCache
{
public:
    /// A map up to date for an object of the box over cells 0..columns - 1 by 0..rows - 1, or
    /// null when the world holds more solid objects than there are cells (asking the world cell
    /// by cell then costs less than a map). The map stays where it is; its draw count tells when
    /// it has been drawn again, perhaps for another box.
    const HardCellMap* get(const Box& own, int columns, int rows);

    /// Releases every map.
    void clear();

private:
    static const int MAP_COUNT = 4;

    std::array<HardCellMap, MAP_COUNT> maps;
    std::array<unsigned long, MAP_COUNT> last_use{}; // when each map was last handed out
    unsigned long use_count = 0;
};

} // namespace vl

#endif
