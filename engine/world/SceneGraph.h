/// The world manager's bookkeeping: every object sorted into the lists the frame's work needs.
#ifndef VL_SCENE_GRAPH_H
#define VL_SCENE_GRAPH_H

#include "Object.h"
#include "ObjectList.h"
#include "SpatialGrid.h"
#include "Vector.h"

#include <cstddef>
#include <map>
#include <string>

namespace vl
{

/// Object setters call the update operations while the object still holds its old value and
/// change the attribute only when they succeed, so the lists always match the objects.
class SceneGraph
{
public:
    /// Empty lists.
    SceneGraph();

    /// Starts with no types; always 0.
    int startUp();

    /// Empties every list (the objects are the world manager's to delete).
    void shutDown();

    /// Adds the object to the lists its state calls for; -1 (logged) if one refused.
    int insertObject(Object* p_o);

    /// Takes the object out of every list it belongs in; -1 if any removal failed.
    int removeObject(Object* p_o);

    /// Every active object, and every inactive one.
    ObjectList activeObjects() const;
    ObjectList inactiveObjects() const;

    /// The active, visible objects at an altitude; empty (and a warning) outside 0..MAX_ALTITUDE.
    ObjectList visibleObjects(int altitude) const;

    /// The active objects of a type; empty for a type never seen.
    ObjectList objectsOfType(std::string type) const;

    /// Active solid objects other than p_o that p_o's box would overlap at where, in the order
    /// of the solid list (the spatial grid finds them without a pass over the whole list).
    ObjectList getCollisions(const Object* p_o, Vector where) const;

    /// The first HARD object of getCollisions(p_o, where), without building the list; null if
    /// there is none.
    Object* firstHardCollision(const Object* p_o, Vector where) const;

    /// The active HARD and SOFT objects, in the order collisions report them.
    const ObjectList& solidObjects() const { return solid_objects; }

    /// Grows with every change that may alter what collisions report (objects coming, going,
    /// moving, changing box, solidness or activity), so that what was learned from them can be
    /// kept while it stays the same.
    unsigned long getChangeCount() const { return change_count; }

    /// Moves the object between lists before its field changes; 0, or -1 if a list refused.
    int updateActive(Object* p_o, bool new_active);
    int updateVisible(Object* p_o, bool new_visible);
    int updateAltitude(Object* p_o, int new_altitude);
    int updateSolidness(Object* p_o, Solidness new_solidness);
    int updateType(Object* p_o, std::string new_type);

    /// Keeps the object's place in the spatial grid; always 0.
    int updatePosition(Object* p_o, Vector new_position);

    /// Lays the spatial grid over the world's boundary.
    void setArea(const Box& area);

    /// The heap memory the spatial grid holds, in bytes.
    std::size_t gridMemoryBytes() const { return grid.memoryBytes(); }

private:
    int activate(Object* p_o);
    int deactivate(Object* p_o);
    // -1 for an altitude outside 0..MAX_ALTITUDE, so no list is ever indexed out of range.
    int insertVisible(Object* p_o, int altitude);
    int removeVisible(Object* p_o, int altitude);
    int insertIntoType(Object* p_o, const std::string& type);
    int removeFromType(Object* p_o, const std::string& type);
    // The solid list and the grid change together.
    int insertSolid(Object* p_o);
    int removeSolid(Object* p_o);

    ObjectList objects;                           // every active object
    ObjectList solid_objects;                     // active HARD and SOFT objects
    ObjectList visible_objects[MAX_ALTITUDE + 1]; // active visible objects by altitude
    ObjectList inactive_objects;
    std::map<std::string, ObjectList> type_map; // active objects by type; no empty entries
    SpatialGrid grid;                           // the solid objects by where they are
    unsigned long change_count = 0;
};

} // namespace vl

#endif
