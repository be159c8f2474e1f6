/// Advances pending path searches within a time budget each frame.
#ifndef VL_PATH_MANAGER_H
#define VL_PATH_MANAGER_H

#include "Manager.h"

#include <vector>

namespace vl
{

class PathFind;

class PathManager : public Manager
{
public:
    static PathManager& getInstance();

    int startUp() override;
    void shutDown() override;

    /// Works on the searches for about the given number of milliseconds.
    void cycle(int milliseconds);

    /// Takes every occurrence of the search out of the list; 0 if it was there, -1 if not.
    /// The search is not deleted: its object owns it.
    int removePath(PathFind* p_path_find);

private:
    PathManager();
    PathManager(const PathManager&) = delete;
    void operator=(const PathManager&) = delete;

    std::vector<PathFind*> path_list; // worked on in order; not owned
};

} // namespace vl

#endif
