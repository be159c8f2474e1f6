/// Time-sliced path searching.
#include "PathManager.h"

#include "Clock.h"
#include "EventPath.h"
#include "HardCellMapCache.h"
#include "LogManager.h"
#include "LoopState.h"
#include "Object.h"
#include "PathFind.h"
#include "SearchGraph.h"
#include "WorldManager.h"

#include <algorithm>

namespace vl
{

namespace
{

// Enough for the searches a game keeps running at once, each replaced by a new one in turn.
const std::size_t MAX_SPARE_GRAPHS = 4;

} // namespace

PathManager::PathManager()
    : path_list()
    , p_hard_cell_maps(std::make_unique<HardCellMapCache>())
    , spare_graphs()
    , max_time(0)
{
    // The base class keeps this text as the type that getType returns.
    setType("PathManager");
}

// Defined here because deleting the members needs HardCellMapCache and SearchGraph as complete
// types, and the header only declares them.
PathManager::~PathManager() = default;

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
    // The list does not own its searches, so clearing it deletes none of them; they stay with
    // their objects but are no longer advanced.
    path_list.clear();
    p_hard_cell_maps->clear();
    spare_graphs.clear();
    // Read once per start, so a later change of frame_time has no effect until the next startUp. A
    // frame_time of 33 gives 3, the fraction being dropped.
    max_time = LoopState::getInstance().frame_time / 10;
    Manager::startUp();
    LogManager::getInstance().writeLog(5, "PathManager::startUp(): successfully started.");
    return 0;
}

void PathManager::shutDown()
{
    // Stopping comes first: from here on keepGraph turns graphs away, so a search released after
    // the clearing below frees its graph instead of refilling the spares.
    Manager::shutDown();
    p_hard_cell_maps->clear();
    spare_graphs.clear();
    LogManager::getInstance().writeLog(5, "PathManager::shutDown(): successfully stopped.");
}

void PathManager::cycle(int budget_ms)
{
    // The larger value wins: with max_time 3, a budget of 1 still gives 3 and a budget of 10 gives
    // 10.
    const int limit = std::max(max_time, budget_ms);
    const Clock clock;
    const auto elapsed = [&clock]() { return clock.split() / 1000; };
    checkTargets();
    while (!path_list.empty() && elapsed() < limit)
    {
        // By position: a handler that removes a search shifts the rest down, so the search
        // that takes its place waits for the next pass.
        for (std::size_t i = 0; i < path_list.size(); i++)
        {
            PathFind* p_path_find = path_list[i];
            const int result = p_path_find->cycleOnce();
            if (result == NOT_FOUND || result == FOUND)
            {
                EventPath path_event;
                path_event.setResult(result);
                path_event.setPath(p_path_find->getPath());
                // The handler may release the search, so the result and path are put into the
                // event beforehand and p_path_find must not be used after this call.
                p_path_find->getObject()->eventHandler(&path_event);
            }
            // Checked after each step, so one pass over many searches cannot run far past the
            // limit. With a limit of 3, a reading of 3 lets the pass finish but starts no other,
            // while 4 ends it here and leads to the message below.
            if (elapsed() > limit)
            {
                break;
            }
        }
    }
    if (elapsed() > limit)
    {
        LogManager::getInstance().writeLog(5, "PathManager::cycle(): cycle time %d exceeded.",
                                           limit);
    }
}

// Objects are deleted only between cycles, so a target still in the world is safe to read for
// the whole cycle.
void PathManager::checkTargets() const
{
    // Spares the cost of collecting the world's objects when no search has a target.
    const bool any_target = std::any_of(path_list.begin(), path_list.end(),
                                        [](const PathFind* p) { return p->getTarget(); });
    if (!any_target)
    {
        return;
    }
    const ObjectList living = WorldManager::getInstance().getAllObjects(true);
    for (PathFind* p_path_find : path_list)
    {
        p_path_find->checkTarget(living);
    }
}

int PathManager::findPath(Object* p_obj, Vector goal, Object* p_target)
{
    if (!isStarted())
    {
        return logFailure("PathManager::findPath(): PathManager not started!");
    }
    if (!p_obj)
    {
        return logFailure("PathManager::findPath(): Error! No object to search for.");
    }
    PathFind* p_path_find = new PathFind(p_obj, goal, p_target);
    p_obj->setPathFind(p_path_find); // releases the search the object had

    // Appended after the old search is gone, whose destructor takes it out of the list. A search
    // that cannot run is queued too: the result here is still 0, and cycle delivers its NOT_FOUND.
    path_list.push_back(p_path_find);
    return 0;
}

HardCellMapCache& PathManager::getHardCellMaps()
{
    return *p_hard_cell_maps;
}

std::unique_ptr<SearchGraph> PathManager::takeGraph()
{
    if (spare_graphs.empty())
    {
        return std::make_unique<SearchGraph>();
    }
    // The graph still holds the data of its last search, so it needs SearchGraph::reset before
    // use.
    std::unique_ptr<SearchGraph> graph = std::move(spare_graphs.back());
    spare_graphs.pop_back();
    return graph;
}

void PathManager::keepGraph(std::unique_ptr<SearchGraph> graph)
{
    // A graph that is not kept is freed when the parameter goes out of scope.
    if (isStarted() && spare_graphs.size() < MAX_SPARE_GRAPHS)
    {
        spare_graphs.push_back(std::move(graph));
    }
}

int PathManager::removePath(PathFind* p_path_find)
{
    // std::remove moves the remaining searches forward in their order and returns the new end; if
    // that is the old end, nothing matched.
    const auto kept = std::remove(path_list.begin(), path_list.end(), p_path_find);
    if (!p_path_find || kept == path_list.end())
    {
        return -1;
    }
    path_list.erase(kept, path_list.end());
    return 0;
}

} // namespace vl
