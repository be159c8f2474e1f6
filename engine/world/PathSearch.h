/// What an object sees of a path search it owns: enough to delete it when the search's path
/// event arrives or the object goes. The search itself (PathFind) lives with the path manager,
/// above the world.
#ifndef VL_PATH_SEARCH_H
#define VL_PATH_SEARCH_H

namespace vl
{

class PathSearch
{
public:
    /// Deleting a search through its base ends it (the object owning it does this).
    virtual ~PathSearch();
};

} // namespace vl

#endif
