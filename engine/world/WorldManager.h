/// Owns every game object, the world's boundary and the view.
#ifndef VL_WORLD_MANAGER_H
#define VL_WORLD_MANAGER_H

#include "Box.h"
#include "Manager.h"
#include "ObjectList.h"
#include "Vector.h"

namespace vl
{

class WorldManager : public Manager
{
public:
    static WorldManager& getInstance();

    int startUp() override;

    /// Deletes every object that is still in the world.
    void shutDown() override;

    bool isValid(std::string event_type) const override;

    int insertObject(Object* p_o);
    int removeObject(Object* p_o);
    ObjectList getAllObjects(bool inactive = false) const;

    /// Once per frame: moves the objects, then deletes those marked for deletion.
    void update();

    /// Once per frame: draws the visible objects in view.
    void draw();

    /// Deletes the object at the end of the current (or next) update; once only.
    int markForDelete(Object* p_o);

    void setBoundary(Box new_boundary);
    Box getBoundary() const;
    void setView(Box new_view);
    Box getView() const;
    void setViewSlack(Vector new_view_slack);

private:
    WorldManager();
    WorldManager(const WorldManager&) = delete;
    void operator=(const WorldManager&) = delete;

    ObjectList objects;
    ObjectList deletions; // marked during this frame
    Box boundary;
    Box view;
    Vector view_slack;
};

} // namespace vl

#endif
