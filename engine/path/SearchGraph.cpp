/// A search graph made ready for a new search.
#include "SearchGraph.h"

#include <cstddef>

namespace vl
{

void SearchGraph::reset(int cell_count)
{
    const auto cells = static_cast<std::size_t>(cell_count);
    state.assign(cells, 0);
    g.resize(cells);
    parent.resize(cells);
    open_list.reset(cell_count);
}

} // namespace vl
