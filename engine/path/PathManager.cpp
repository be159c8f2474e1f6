/// Time-sliced path searching.
#include "PathManager.h"

#include "LogManager.h"
#include "PathFind.h"

#include <algorithm>

namespace vl
{

PathManager::PathManager()
{
    setType("PathManager");
}

PathManager& PathManager::getInstance()
{
    static PathManager path_manager;
    return path_manager;
}

int PathManager::startUp()
{
    if (isStarted())
    {
        return warnAlreadyStarted();
    }
    return Manager::startUp();
}

void PathManager::shutDown()
{
    Manager::shutDown();
}

void PathManager::cycle(int)
{
}

int PathManager::removePath(PathFind* p_path_find)
{
    const auto kept = std::remove(path_list.begin(), path_list.end(), p_path_find);
    if (!p_path_find || kept == path_list.end())
    {
        return -1;
    }
    path_list.erase(kept, path_list.end());
    return 0;
}

} // namespace vl
