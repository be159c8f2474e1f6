/// Owns every game object, moves and draws them each frame, and keeps the boundary and view.
#ifndef VL_WORLD_MANAGER_H
#define VL_WORLD_MANAGER_H

#include "Box.h"
#include "Manager.h"
#include "ObjectList.h"
#include "Vector.h"

#include <memory>

namespace vl
{

class SceneGraph;

class WorldManager : public Manager
{
public:
    /// The one world manager.
    static WorldManager& getInstance();

    /// Game-defined event types only: step, input, collision and out events belong elsewhere.
    bool isValid(std::string event_type) const override;

    /// The world owns the objects, so every manager's events reach them through it.
    int handOver(Object* p_o, const Event* p_event) const override;

    /// Starts with an empty world, no boundary or view; -1 if already started.
    int startUp() override;

    /// Deletes every object that is still in the world.
    void shutDown() override;

    /// Called by the Object constructor; -1 (and no insertion) while not started.
    int insertObject(Object* p_o);

    /// Called by the Object destructor; 0, or -1 if it was not in the world.
    int removeObject(Object* p_o);

    /// The active objects, followed by the inactive ones when asked for.
    ObjectList getAllObjects(bool inactive = false) const;

    /// The active objects of a type; empty for a type never seen.
    ObjectList objectsOfType(std::string object_type) const;

    /// Active solid objects other than p_o that p_o's box would overlap at where.
    ObjectList getCollisions(const Object* p_o, Vector where) const;

    /// The first HARD object of getCollisions(p_o, where), or null: what decides whether a
    /// hard object blocks a place (sliding, path search), without building the list.
    Object* firstHardCollision(const Object* p_o, Vector where) const;

    /// Deletes the object at the end of the current (or next) update; once only.
    int markForDelete(Object* p_o);

    /// Once per frame: moves every active object, then deletes those marked for deletion.
    void update();

    /// Once per frame: draws the visible objects in view (and every ViewObject), layer by layer.
    void draw();

    /// Moves the object to where (or slides it) with collision events; 0 if it moved, -1 if not.
    int moveObject(Object* p_o, Vector where);

    /// The world's extent; objects leaving it get an out event.
    void setBoundary(Box new_boundary);
    Box getBoundary() const;
    /// The part of the world shown; the display keeps it, as it draws relative to it.
    void setView(Box new_view);
    Box getView() const;

    /// Fractions (0..1) of the view, centred, within which the followed object may move freely.
    void setViewSlack(Vector new_view_slack);
    Vector getViewSlack() const;

    /// Centres the view on where, kept inside the boundary.
    void setViewPosition(Vector where);

    /// The view follows the object from now on (and centres on it); null stops following.
    /// -1 for an object that is not in the world.
    int setViewFollowing(Object* p_new_view_following);
    Object* getViewFollowing() const;

    /// The lists the world keeps its objects in.
    SceneGraph& getSceneGraph();

private:
    WorldManager();
    ~WorldManager() override;
    WorldManager(const WorldManager&) = delete;
    void operator=(const WorldManager&) = delete;

    /// For a HARD mover that avoids collisions and hits a HARD obstacle: replaces where and the
    /// collisions by those of the slide along the obstacle; -1 when that is blocked too.
    int slide(Object* p_o, ObjectList& collisions, Vector& where) const;
    /// Hands each collision to both objects; false when one of them blocks the move.
    bool sendCollisions(Object* p_o, const ObjectList& collisions, Vector where) const;
    void followView(Vector followed_position);

    std::unique_ptr<SceneGraph> p_scene_graph; // a pointer, so its header stays inside the engine
    ObjectList deletions;                      // marked for deletion during this frame
    Object* p_view_following;                  // not owned; the view keeps it in its slack window
    Box boundary;                              // the world's extent
    Vector view_slack;
};

} // namespace vl

#endif
