/// The world: objects, deferred deletion, boundary and view.
#include "WorldManager.h"

#include "EventCollision.h"
#include "EventKeyboard.h"
#include "EventMouse.h"
#include "EventOut.h"
#include "EventStep.h"
#include "LogManager.h"
#include "Object.h"
#include "ObjectListIterator.h"

namespace vl
{

WorldManager::WorldManager()
{
    setType("WorldManager");
}

WorldManager& WorldManager::getInstance()
{
    static WorldManager world_manager;
    return world_manager;
}

int WorldManager::startUp()
{
    if (isStarted())
    {
        return warnAlreadyStarted();
    }
    objects.clear();
    deletions.clear();
    boundary = Box();
    view = Box();
    view_slack = Vector();
    return Manager::startUp();
}

void WorldManager::shutDown()
{
    const ObjectList remaining = objects;
    ObjectListIterator it(&remaining);
    for (it.first(); !it.isDone(); it.next())
    {
        delete it.currentObject();
    }
    deletions.clear();
    Manager::shutDown();
}

bool WorldManager::isValid(std::string event_type) const
{
    return event_type != STEP_EVENT && event_type != KEYBOARD_EVENT && event_type != MOUSE_EVENT &&
           event_type != COLLISION_EVENT && event_type != OUT_EVENT;
}

int WorldManager::insertObject(Object* p_o)
{
    if (!isStarted())
    {
        return -1;
    }
    return objects.insert(p_o);
}

int WorldManager::removeObject(Object* p_o)
{
    return objects.remove(p_o);
}

ObjectList WorldManager::getAllObjects(bool) const
{
    return objects;
}

void WorldManager::update()
{
    ObjectListIterator it(&deletions);
    for (it.first(); !it.isDone(); it.next())
    {
        delete it.currentObject();
    }
    deletions.clear();
}

void WorldManager::draw()
{
}

int WorldManager::markForDelete(Object* p_o)
{
    ObjectListIterator it(&deletions);
    for (it.first(); !it.isDone(); it.next())
    {
        if (it.currentObject() == p_o)
        {
            return 0;
        }
    }
    return deletions.insert(p_o);
}

void WorldManager::setBoundary(Box new_boundary)
{
    boundary = new_boundary;
}

Box WorldManager::getBoundary() const
{
    return boundary;
}

void WorldManager::setView(Box new_view)
{
    view = new_view;
}

Box WorldManager::getView() const
{
    return view;
}

void WorldManager::setViewSlack(Vector new_view_slack)
{
    view_slack = new_view_slack;
}

} // namespace vl
