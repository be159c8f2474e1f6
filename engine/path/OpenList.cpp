/// Binary heap with a position per cell, so that a cheaper way into an open cell moves it up.
#include "OpenList.h"

namespace vl
{

void OpenList::reset(int cell_count)
{
    heap.clear();
    position.resize(static_cast<std::size_t>(cell_count));
    next_order = 0;
}

} // namespace vl
