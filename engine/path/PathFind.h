/// One A* search over the cells of the world for one object, advanced a node at a time.
#ifndef VL_PATH_FIND_H
#define VL_PATH_FIND_H

#include "EventPath.h" // PathResult
#include "Path.h"
#include "PathSearch.h"
#include "Vector.h"

#include <memory>

namespace vl
{

class Object;
class ObjectList;
struct SearchGraph;

class PathFind : public PathSearch
{
public:
    /// Searches from the object's cell toward the goal cell (positions round to the nearest
    /// cell). With a target, the search also ends where the object would touch the target.
    /// A start or goal outside the world, or a world that is empty or too large, is logged
    /// and leaves the search without a graph, so its first step ends it with NOT_FOUND.
    PathFind(Object* p_obj, Vector goal, Object* p_target = nullptr);
    /// Leaves the path manager's list.
    ~PathFind() override;
    PathFind(const PathFind&) = delete;
    void operator=(const PathFind&) = delete;

    /// Expands one cell; returns a PathResult.
    int cycleOnce();

    /// The cells from the start to the goal, or an empty path while not found.
    Path getPath() const;

    /// The object searching and the object sought (null without a target).
    Object* getObject() const;
    Object* getTarget() const;

    /// Forgets a target that is no longer among the objects (deleted since the search began),
    /// with a warning; the search goes on toward the goal cell.
    void checkTarget(const ObjectList& objects);

private:
    struct Cell
    {
        int x;
        int y;
        bool operator==(const Cell& other) const { return x == other.x && y == other.y; }
    };

    bool allocateGraph();
    void releaseGraph();
    bool toCell(Vector position, Cell& cell) const;
    Cell takeCurrent();
    void expand(Cell current);
    float distanceToGoal(int x, int y) const;
    int end(int result);
    int indexOf(Cell cell) const { return cell.y * columns + cell.x; }
    static Vector cellPosition(Cell cell);

    Object* p_obj;
    Object* p_target;
    Cell start;
    Cell goal;
    int columns; // of the graph: the boundary's whole cells at creation
    int rows;
    std::unique_ptr<SearchGraph> graph; // null when the search cannot run
    bool found;
    bool ended;    // a step has returned FOUND or NOT_FOUND
    int obj_id;    // kept for messages written while the object is being destroyed
    int target_id; // tells the target from a new object at the same address
};

} // namespace vl

#endif
