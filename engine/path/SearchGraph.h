/// The memory of one path search over the world's cells. The path manager keeps graphs between
/// searches, so that a new search neither allocates nor starts on memory the system must supply.
#ifndef VL_SEARCH_GRAPH_H
#define VL_SEARCH_GRAPH_H

#include "BlockedCells.h"
#include "OpenList.h"

#include <vector>

namespace vl
{

struct SearchGraph
{
    /// Sizes the graph to cells 0..cell_count - 1, none of them open or closed, the open list
    /// empty; memory from earlier sizes is kept.
    void reset(int cell_count);

    std::vector<unsigned char> state;  // OPEN and CLOSED bits, one per cell [y * columns + x]
    std::vector<float> g;              // cost from the start along the best known way; read
                                       // only after it has been set
    std::vector<unsigned char> parent; // step taken into the cell, (dy + 1) * 3 + dx + 1
    OpenList open_list;
    BlockedCells blocked;
};

} // namespace vl

#endif
