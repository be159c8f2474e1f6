/// The owned side of a path search.
#include "PathSearch.h"

namespace vl
{

PathSearch::~PathSearch() = default;

} // namespace vl
