/// The world: objects, movement with collisions, deferred deletion, boundary and view.
#include "WorldManager.h"

#include "DisplayManager.h"
#include "EventCollision.h"
#include "EventKeyboard.h"
#include "EventMouse.h"
#include "EventOut.h"
#include "EventStep.h"
#include "Geometry.h"
#include "LogManager.h"
#include "Object.h"
#include "ObjectListIterator.h"
#include "SceneGraph.h"
#include "ViewObject.h"

#include <algorithm>
#include <cmath>

namespace vl
{

namespace
{

bool isFinite(Vector v)
{
    return std::isfinite(v.getX()) && std::isfinite(v.getY());
}

// Goes by list order, not by distance, so among several HARD objects the one earliest in the list
// decides how the mover slides.
Object* firstHard(const ObjectList& list)
{
    ObjectListIterator it(&list);
    for (it.first(); !it.isDone(); it.next())
    {
        if (it.currentObject()->getSolidness() == HARD)
        {
            return it.currentObject();
        }
    }
    return nullptr;
}

// Clamps the view's corner on one axis so the view stays inside [0, boundary_extent].
float viewCorner(float centre, float view_extent, float boundary_extent)
{
    // With a view of 80 in a boundary of 100, a centre of 50 gives corner 10. A centre of 90 gives
    // 50, which would show up to 130, so the corner is pulled back to 20.
    float corner = centre - view_extent * 0.5f;
    if (view_extent + corner > boundary_extent)
    {
        // Negative when the view is larger than the boundary; the maximum below then pins the
        // corner to 0.
        corner = boundary_extent - view_extent;
    }
    // 0 first: a NaN centre then yields 0.
    return std::max(0.0f, corner);
}

// Moves the centre on one axis just far enough to bring p back inside the slack window.
float followAxis(float centre, float p, float view_extent, float slack)
{
    // Half the width of the zone in which p moves without the view following. A view of 80 with
    // slack 0.5 gives 20, so around centre 50 the zone is 30 to 70, and p at 75 moves the centre
    // to 55. Slack 0 makes the centre follow p exactly.
    const float half_window = view_extent * slack * 0.5f;
    if (p < centre - half_window)
    {
        return centre - ((centre - half_window) - p);
    }
    if (p > centre + half_window)
    {
        return centre + (p - (centre + half_window));
    }
    return centre;
}

} // namespace

WorldManager::WorldManager()
    : p_scene_graph(std::make_unique<SceneGraph>())
    , p_view_following(nullptr)
{
    setType("WorldManager");
    claimOtherEventTypes();
}

// Defined here because the unique_ptr needs the complete SceneGraph type to delete it, and the
// header only declares that class.
WorldManager::~WorldManager() = default;

WorldManager& WorldManager::getInstance()
{
    static WorldManager world_manager;
    return world_manager;
}

// Inactive objects are skipped. The result is 1 when the handler ran and 0 when it did not,
// whatever the handler itself returned.
int WorldManager::handOver(Object* p_o, const Event* p_event) const
{
    if (!p_o->isActive())
    {
        return 0;
    }
    p_o->eventHandler(p_event);
    return 1;
}

bool WorldManager::isValid(std::string event_type) const
{
    if (event_type == KEYBOARD_EVENT || event_type == MOUSE_EVENT || event_type == STEP_EVENT)
    {
        LogManager::getInstance().writeLog(
            "WorldManager::isValid(): WorldManager does not handle %s", event_type.c_str());
        return false;
    }
    if (event_type == OUT_EVENT || event_type == COLLISION_EVENT)
    {
        LogManager::getInstance().writeLog(
            "WorldManager::isValid(): Event %s handled automatically.", event_type.c_str());
        return false;
    }
    return true;
}

int WorldManager::startUp()
{
    if (isStarted())
    {
        return warnAlreadyStarted();
    }
    deletions.clear();
    boundary = Box();
    setView(Box());
    // Zero slack keeps a followed object exactly centred, except where the boundary stops the
    // view.
    view_slack = Vector();
    p_view_following = nullptr;
    if (p_scene_graph->startUp() == -1)
    {
        return logFailure("WorldManager::startUp(): Error! Unable to startup Scenegraph");
    }
    Manager::startUp();
    LogManager::getInstance().writeLog(5, "WorldManager::startUp(): successfully started.");
    return 0;
}

void WorldManager::shutDown()
{
    Manager::shutDown();
    // A copy that includes the inactive objects. Each destructor takes its object out of the scene
    // graph's lists, which must not disturb this walk.
    const ObjectList remaining = getAllObjects(true);
    ObjectListIterator it(&remaining);
    for (it.first(); !it.isDone(); it.next())
    {
        delete it.currentObject();
    }
    p_scene_graph->shutDown();
    // The marked objects were among those just deleted.
    deletions.clear();
    p_view_following = nullptr;
    LogManager::getInstance().writeLog(5, "WorldManager::shutDown(): Successfully stopped.");
}

int WorldManager::insertObject(Object* p_o)
{
    if (!isStarted())
    {
        const LogManager& log = LogManager::getInstance();
        // The id is read only from a real object, so a null pointer is logged as 0.
        log.writeLog(2, "WorldManager::insertObject(): Warning! Not adding Object %d",
                     p_o != nullptr ? p_o->getId() : 0);
        return logFailure(2, "                              because WorldManager not started.");
    }
    return p_scene_graph->insertObject(p_o);
}

int WorldManager::removeObject(Object* p_o)
{
    if (p_o != nullptr && p_o == p_view_following)
    {
        // The view must not keep following an object that is going away.
        p_view_following = nullptr;
    }
    return p_scene_graph->removeObject(p_o);
}

ObjectList WorldManager::getAllObjects(bool inactive) const
{
    if (inactive)
    {
        return p_scene_graph->activeObjects() + p_scene_graph->inactiveObjects();
    }
    return p_scene_graph->activeObjects();
}

ObjectList WorldManager::objectsOfType(std::string object_type) const
{
    return p_scene_graph->objectsOfType(object_type);
}

ObjectList WorldManager::getCollisions(const Object* p_o, Vector where) const
{
    return p_scene_graph->getCollisions(p_o, where);
}

Object* WorldManager::firstHardCollision(const Object* p_o, Vector where) const
{
    return p_scene_graph->firstHardCollision(p_o, where);
}

int WorldManager::markForDelete(Object* p_o)
{
    // An object may be marked several times in a frame, for instance by two collisions. A second
    // entry would make update() delete it twice, so a repeat counts as success and adds nothing.
    ObjectListIterator it(&deletions);
    for (it.first(); !it.isDone(); it.next())
    {
        if (it.currentObject() == p_o)
        {
            return 0;
        }
    }
    if (deletions.insert(p_o) == -1)
    {
        return logFailure(
            "WorldManager::markForDelete(): Error! unable to add Object %p to deletions list",
            static_cast<void*>(p_o));
    }
    return 0;
}

void WorldManager::update()
{
    // A copy, because event handlers run by the moves may add objects or change their activity.
    // Objects created during the walk first move in the next update. The pointers must stay valid
    // until the walk ends, so handlers have to use markForDelete() instead of deleting an object
    // directly.
    const ObjectList movers = p_scene_graph->activeObjects();
    ObjectListIterator it(&movers);
    for (it.first(); !it.isDone(); it.next())
    {
        Object* p_o = it.currentObject();
        const Vector new_position = p_o->predictPosition();
        // An object that stays put is not run through moveObject(), so it starts no collisions
        // itself; it still gets events when another object moves into it.
        if (new_position != p_o->getPosition())
        {
            moveObject(p_o, new_position);
        }
        // Done even when the move was blocked, and only after it, so a changed velocity first
        // counts in the next update.
        p_o->moveAlongPath();
        p_o->accelerate();
    }

    // The list itself, not a copy: destructors may mark further objects, deleted in this walk.
    ObjectListIterator doomed(&deletions);
    for (doomed.first(); !doomed.isDone(); doomed.next())
    {
        delete doomed.currentObject();
    }
    // Cleared only after the walk: until then the deleted objects stay listed, so a destructor
    // that marks one of them again finds it in markForDelete() and causes no second deletion.
    deletions.clear();
}

void WorldManager::draw()
{
    // A terminal smaller than the picture keeps the followed object in sight.
    DisplayManager::getInstance().setFocus(
        p_view_following != nullptr,
        p_view_following != nullptr ? p_view_following->getPosition() : Vector());
    const Box view = getView();
    // Low altitudes come first, so higher ones are drawn over them and MAX_ALTITUDE ends up in
    // front.
    for (int altitude = 0; altitude <= MAX_ALTITUDE; altitude++)
    {
        const ObjectList layer = p_scene_graph->visibleObjects(altitude);
        ObjectListIterator it(&layer);
        for (it.first(); !it.isDone(); it.next())
        {
            Object* p_o = it.currentObject();
            // A ViewObject's position is in view cells, so comparing its box with the view in
            // world coordinates says nothing about whether it is on screen; it is drawn
            // regardless.
            if (boxIntersectsBox(getWorldBox(p_o), view) ||
                dynamic_cast<ViewObject*>(p_o) != nullptr)
            {
                p_o->draw();
            }
        }
    }
}

// Works in a fixed order: find the collisions at the target, let slide() replace target and
// collisions, send the events, and only then change the position. A move that is refused leaves
// the position as it was, though handlers may already have run.
int WorldManager::moveObject(Object* p_o, Vector where)
{
    if (p_o == nullptr)
    {
        return -1;
    }
    // Checked before anything else, so a NaN or infinite target reaches neither the collision
    // query nor the handlers.
    if (!isFinite(where))
    {
        return logFailure(
            "WorldManager::moveObject(): Warning! Object %d cannot move to (%f,%f). Not moved.",
            p_o->getId(), where.getX(), where.getY());
    }
    if (p_o->isSolid())
    {
        ObjectList collisions = getCollisions(p_o, where);
        // slide() must run first, since it may rewrite both collisions and where, which
        // sendCollisions() then uses. If the slide is blocked too, the right-hand side is skipped
        // and no collision events are sent.
        if (slide(p_o, collisions, where) == -1 || !sendCollisions(p_o, collisions, where))
        {
            return -1;
        }
    }

    // Taken before the position changes: the out event is for the step that crosses the boundary,
    // so an object that is already outside does not get it again with each further move.
    const Box before = getWorldBox(p_o);
    p_o->setPosition(where);
    const Box after = getWorldBox(p_o);
    if (boxIntersectsBox(before, boundary) && !boxIntersectsBox(after, boundary))
    {
        const EventOut out;
        p_o->eventHandler(&out);
    }
    if (p_o == p_view_following)
    {
        // Reads the position afresh instead of using where, because the out handler may have put
        // the object somewhere else.
        followView(p_o->getPosition());
    }
    return 0;
}

// Changes collisions and where only on a successful slide. A result of 0 also covers the cases
// with nothing to slide along, where both stay as they were and sendCollisions() decides about the
// move.
int WorldManager::slide(Object* p_o, ObjectList& collisions, Vector& where) const
{
    if (collisions.isEmpty() || p_o->getSolidness() != HARD || !p_o->getAvoidCollisions())
    {
        return 0;
    }
    const Object* p_obstacle = firstHard(collisions);
    if (p_obstacle == nullptr)
    {
        return 0;
    }
    // Keep the part of the direction that runs along the obstacle's side.
    const Vector normal = getNormal(p_o, p_obstacle);
    const Vector d = p_o->getDirection();
    // Each component is scaled by the other axis of the normal. With normal (1,0) and direction
    // (0.6,0.8) this gives (0,0.8): the motion into the obstacle goes, the motion along it stays.
    Vector s(d.getX() * std::fabs(normal.getY()), d.getY() * std::fabs(normal.getX()));
    // A diagonal normal would leave the direction unchanged and lead straight back into the
    // obstacle, so the horizontal part is turned round instead: (0.6,0.8) becomes (-0.6,0.8).
    if (std::fabs(static_cast<double>(normal.getX())) == 1.0 &&
        std::fabs(static_cast<double>(normal.getY())) == 1.0)
    {
        s = Vector(-d.getX(), d.getY());
    }
    // Normalizing before scaling gives the slide the object's full speed: (0,0.8) at speed 2
    // becomes (0,2), not (0,1.6).
    s.normalize();
    s.scale(p_o->getSpeed());
    // One step from the current position by direction and speed; the target originally asked for
    // plays no part in it.
    const Vector slide_position = p_o->getPosition() + s;
    const ObjectList slide_collisions = getCollisions(p_o, slide_position);
    if (firstHard(slide_collisions) != nullptr)
    {
        return logFailure(
            5, "WorldManager::moveObject(): Double collision. Object (avoid obstacles) cannot "
               "move.");
    }
    // These hold no HARD object, so the obstacle that caused the slide gets no collision event for
    // this move.
    collisions = slide_collisions;
    where = slide_position;
    return 0;
}

// Both objects get the same event, the mover first. Solidness is read after the two handlers have
// run, so a handler that changes it also changes whether the move is blocked. HARD against HARD
// blocks, and a SOFT object blocks a mover that has no-soft set.
bool WorldManager::sendCollisions(Object* p_o, const ObjectList& collisions, Vector where) const
{
    bool can_move = true;
    ObjectListIterator it(&collisions);
    for (it.first(); !it.isDone(); it.next())
    {
        Object* p_other = it.currentObject();
        const EventCollision collision(p_o, p_other, where);
        p_o->eventHandler(&collision);
        p_other->eventHandler(&collision);
        // Every pair gets its events, even after an earlier collision already blocked the move.
        if (p_o->getSolidness() == HARD && p_other->getSolidness() == HARD)
        {
            can_move = false;
        }
        if (p_o->getNoSoft() && p_other->getSolidness() == SOFT)
        {
            can_move = false;
        }
    }
    return can_move;
}

void WorldManager::followView(Vector followed_position)
{
    const Box view = getView();
    const Vector corner = view.getCorner();
    // The view is stored by its corner, so the centre that followAxis() works with is worked out
    // again here.
    const float centre_x = corner.getX() + view.getHorizontal() * 0.5f;
    const float centre_y = corner.getY() + view.getVertical() * 0.5f;
    setViewPosition(Vector(
        followAxis(centre_x, followed_position.getX(), view.getHorizontal(), view_slack.getX()),
        followAxis(centre_y, followed_position.getY(), view.getVertical(), view_slack.getY())));
}

void WorldManager::setBoundary(Box new_boundary)
{
    boundary = new_boundary;
    // The grid's buckets depend on the boundary, so a new one sorts all solid objects in again.
    p_scene_graph->setArea(boundary);
}

Box WorldManager::getBoundary() const
{
    return boundary;
}

void WorldManager::setView(Box new_view)
{
    DisplayManager::getInstance().setView(new_view);
}

Box WorldManager::getView() const
{
    return DisplayManager::getInstance().getView();
}

void WorldManager::setViewSlack(Vector new_view_slack)
{
    if (!valueInRange(new_view_slack.getX(), 0, 1) || !valueInRange(new_view_slack.getY(), 0, 1))
    {
        LogManager::getInstance().writeLog(
            "WorldManager::setViewSlack(): Warning! view slack units out of range [0-1]");
    }
    view_slack = new_view_slack;
}

Vector WorldManager::getViewSlack() const
{
    return view_slack;
}

void WorldManager::setViewPosition(Vector where)
{
    // Only the corner of the copy changes, so the view keeps its size, and each axis is clamped on
    // its own.
    Box view = getView();
    view.setCorner(Vector(viewCorner(where.getX(), view.getHorizontal(), boundary.getHorizontal()),
                          viewCorner(where.getY(), view.getVertical(), boundary.getVertical())));
    setView(view);
}

int WorldManager::setViewFollowing(Object* p_new_view_following)
{
    if (p_new_view_following == nullptr)
    {
        p_view_following = nullptr;
        return 0;
    }
    // Inactive objects are included, so one can be followed before it is activated. When the
    // object is not found, whatever was followed before stays followed.
    const ObjectList all = getAllObjects(true);
    ObjectListIterator it(&all);
    for (it.first(); !it.isDone(); it.next())
    {
        if (it.currentObject() == p_new_view_following)
        {
            p_view_following = p_new_view_following;
            // Centres at once, without regard to the slack, which only matters for later moves
            // through followView().
            setViewPosition(p_new_view_following->getPosition());
            return 0;
        }
    }
    return logFailure("WorldManager::setViewFollowing(): Warning! Object %d is not in the world.",
                      p_new_view_following->getId());
}

Object* WorldManager::getViewFollowing() const
{
    return p_view_following;
}

SceneGraph& WorldManager::getSceneGraph()
{
    return *p_scene_graph;
}

} // namespace vl
