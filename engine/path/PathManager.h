/// Advances pending path searches within a time budget each frame.
#ifndef VL_PATH_MANAGER_H
#define VL_PATH_MANAGER_H

#include "Manager.h"
#include "Vector.h"

#include <memory>
#include <vector>

namespace vl
{

class HardCellMapCache;
class Object;
class PathFind;
struct SearchGraph;

class PathManager : public Manager
{
public:
    /// The one path manager.
    static PathManager& getInstance();

    /// Empties the list and takes a tenth of the frame time as the least time per cycle.
    int startUp() override;

    /// Stops; the searches stay with their objects (and in the list).
    void shutDown() override;

    /// Advances the searches for the budget (at least the least time per cycle), one cell each
    /// in turn, handing an EventPath straight to the object of every search that ends.
    void cycle(int budget_ms);

    /// Starts a search for the object toward the goal cell (and the target, if given). The
    /// object owns the search, releasing any it had; its base eventHandler takes the path on
    /// FOUND, follows it and releases the search. A search that cannot run (start or goal
    /// outside the world) is logged and reports NOT_FOUND. -1 for no object or when stopped.
    int findPath(Object* p_obj, Vector goal, Object* p_target = nullptr);

    /// Takes every occurrence of the search out of the list; 0 if it was there, -1 if not.
    /// The search is not deleted: its object owns it.
    int removePath(PathFind* p_path_find);

    /// Where searches find the hard objects of the world, cell by cell.
    HardCellMapCache& getHardCellMaps();

    /// Memory for a search: a graph a finished search left, or a new one.
    std::unique_ptr<SearchGraph> takeGraph();

    /// Keeps a finished search's graph for the next search (a few at most, none while stopped).
    void keepGraph(std::unique_ptr<SearchGraph> graph);

private:
    PathManager();
    ~PathManager() override;
    PathManager(const PathManager&) = delete;
    void operator=(const PathManager&) = delete;

    void checkTargets() const;

    std::vector<PathFind*> path_list;                   // worked on in order; not owned
    std::unique_ptr<HardCellMapCache> p_hard_cell_maps; // shared by the searches
    std::vector<std::unique_ptr<SearchGraph>> spare_graphs;
    int max_time; // least milliseconds a cycle may spend
};

} // namespace vl

#endif
