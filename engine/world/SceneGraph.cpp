/// Keeps the scene graph's lists in step with the objects' active, visible, altitude, solidness
/// and type.
#include "SceneGraph.h"

#include "Geometry.h"
#include "LogManager.h"
#include "LoopState.h"
#include "ObjectListIterator.h"

namespace vl
{

namespace
{

// Guards the index into visible_objects; the methods that pick one of its lists by altitude ask
// here first.
bool altitudeInRange(int altitude)
{
    return valueInRange(static_cast<float>(altitude), 0, MAX_ALTITUDE);
}

// While the game is over (shut-down deletes objects one after another) list failures are
// neither reported nor counted.
bool counts(int list_result)
{
    // Callers pass the list call itself as the argument, so the insert or remove is carried out
    // even when the game is over; only its failure is passed over.
    return list_result == -1 && !LoopState::getInstance().game_over;
}

} // namespace

SceneGraph::SceneGraph() = default;

// Leaves the grid with a default Box as its area until setArea gives it another. The object lists
// are not touched here; shutDown is what empties them.
int SceneGraph::startUp()
{
    // Raised by calls that can affect the active, inactive or solid lists or a position, but not
    // by updateVisible, updateAltitude, updateType or setArea. It goes up before any check, so a
    // new value can also come from a call that changed nothing.
    change_count++;
    type_map.clear();
    grid.setArea(Box());
    LogManager::getInstance().writeLog(1, "Scenegraph configuration: SIMPLE");
    return 0;
}

void SceneGraph::shutDown()
{
    change_count++;
    // Every object has been deleted by now; clearing keeps no stale pointer for a restart.
    type_map.clear();
    objects.clear();
    solid_objects.clear();
    grid.clear();
    inactive_objects.clear();
    for (ObjectList& list : visible_objects)
    {
        list.clear();
    }
}

// Files the object by its current state. An inactive one goes into inactive_objects alone, and
// activate() adds it to the others later. An active one joins objects and the list of its type,
// then the solid list and the grid if solid, and the list of its altitude if visible. The first
// step that fails ends the call; insertions already made stay.
int SceneGraph::insertObject(Object* p_o)
{
    change_count++;
    if (p_o == nullptr)
    {
        return -1;
    }
    if (!p_o->isActive())
    {
        return inactive_objects.insert(p_o);
    }
    if (objects.insert(p_o) == -1)
    {
        return logFailure(
            "SceneGraph::insertObject(): Error! unable to insert active Object (id %d)",
            p_o->getId());
    }
    if (insertIntoType(p_o, p_o->getType()) == -1)
    {
        return logFailure(
            "SceneGraph::insertObject(): Error! unable to insert Object (id %d) into type map",
            p_o->getId());
    }
    if (p_o->isSolid() && insertSolid(p_o) == -1)
    {
        return logFailure(
            "SceneGraph::insertObject(): Error! unable to insert solid Object (id %d)",
            p_o->getId());
    }
    // An invisible object is in no altitude list, so it is done here and its altitude goes
    // unchecked.
    if (!p_o->isVisible())
    {
        return 0;
    }
    const int altitude = p_o->getAltitude();
    if (!altitudeInRange(altitude))
    {
        return logFailure("SceneGraph::insertObject(): Warning! Altitude %d not in range [%d,%d]",
                          altitude, 0, MAX_ALTITUDE);
    }
    if (insertVisible(p_o, altitude) == -1)
    {
        return logFailure(
            "SceneGraph::insertObject(): Error! unable to insert visible object (id %d)",
            p_o->getId());
    }
    return 0;
}

// Finds the lists through the object's present state, so its type, altitude, visibility and
// solidness must still be those it was filed under.
int SceneGraph::removeObject(Object* p_o)
{
    change_count++;
    if (p_o == nullptr)
    {
        return -1;
    }
    // Every removal that applies is tried, even after one has failed. The results are added up: 0
    // from objects and -1 from the type map make -1, which is logged as one failure.
    int sum = 0;
    if (!p_o->isActive())
    {
        sum = inactive_objects.remove(p_o);
    }
    else
    {
        sum += objects.remove(p_o);
        sum += removeFromType(p_o, p_o->getType());
        if (p_o->isVisible())
        {
            sum += removeVisible(p_o, p_o->getAltitude());
        }
        if (p_o->isSolid())
        {
            sum += removeSolid(p_o);
        }
    }
    if (sum < 0)
    {
        return logFailure(
            "SceneGraph::removeObject(): Error removing Object (id %d)! Pointer is %p.",
            p_o->getId(), static_cast<void*>(p_o));
    }
    return 0;
}

ObjectList SceneGraph::activeObjects() const
{
    return objects;
}

ObjectList SceneGraph::inactiveObjects() const
{
    return inactive_objects;
}

ObjectList SceneGraph::visibleObjects(int altitude) const
{
    if (!altitudeInRange(altitude))
    {
        LogManager::getInstance().writeLog(
            "SceneGraph::visibleObjects(): Warning! altitude %d not in [%d,%d].", altitude, 0,
            MAX_ALTITUDE);
        return ObjectList();
    }
    return visible_objects[altitude];
}

ObjectList SceneGraph::objectsOfType(std::string type) const
{
    // Uses find because operator[] would add an empty list for an unknown type, and cannot be
    // called in a const method.
    const auto found = type_map.find(type);
    return found == type_map.end() ? ObjectList() : found->second;
}

// Tests p_o as if it stood at where, against the other solid objects at their present places.
ObjectList SceneGraph::getCollisions(const Object* p_o, Vector where) const
{
    ObjectList collisions;
    const Box moved_box = getWorldBox(p_o, where);
    // When the grid returns false, the scan of solid_objects below gives the answer instead.
    if (grid.overlapping(p_o, moved_box, collisions))
    {
        return collisions;
    }
    ObjectListIterator it(&solid_objects);
    for (it.first(); !it.isDone(); it.next())
    {
        Object* p_other = it.currentObject();
        // Without the first test p_o would be compared with itself, and a short move would report
        // its own present box as a collision.
        if (p_other != p_o && boxIntersectsBox(getWorldBox(p_other), moved_box))
        {
            collisions.insert(p_other);
        }
    }
    return collisions;
}

// Works like getCollisions but passes over objects that are not HARD, and its scan ends at the
// first hit in list order. The scan returns nullptr when nothing hard is in the way.
Object* SceneGraph::firstHardCollision(const Object* p_o, Vector where) const
{
    const Box moved_box = getWorldBox(p_o, where);
    Object* p_first = nullptr;
    if (grid.firstHard(p_o, moved_box, p_first))
    {
        return p_first;
    }
    ObjectListIterator it(&solid_objects);
    for (it.first(); !it.isDone(); it.next())
    {
        Object* p_other = it.currentObject();
        if (p_other != p_o && p_other->getSolidness() == HARD &&
            boxIntersectsBox(getWorldBox(p_other), moved_box))
        {
            return p_other;
        }
    }
    return nullptr;
}

// Compares with the state that p_o still holds, so it has to run before the object stores the new
// one; afterwards the two would be equal and no list would change.
int SceneGraph::updateActive(Object* p_o, bool new_active)
{
    change_count++;
    if (new_active == p_o->isActive())
    {
        return 0;
    }
    return new_active ? activate(p_o) : deactivate(p_o);
}

// Later steps run even if earlier ones failed, so the object is still offered to inactive_objects
// at the end.
int SceneGraph::deactivate(Object* p_o)
{
    const LogManager& log = LogManager::getInstance();
    const std::string type = p_o->getType();
    const bool objects_failed = counts(objects.remove(p_o));
    if (objects_failed)
    {
        log.writeLog("SceneGraph::updateActive(): remove object (%s) failed for objects!",
                     type.c_str());
    }
    // The type map's result is taken as it is, without counts(). If it is -1 and the removal from
    // objects failed too, the result is -1 - 1 = -2, so a failure here is any negative value.
    int result = removeFromType(p_o, p_o->getType()) - (objects_failed ? 1 : 0);
    if (p_o->isVisible() && counts(removeVisible(p_o, p_o->getAltitude())))
    {
        log.writeLog("SceneGraph::updateActive(): remove visible object (%s) failed for "
                     "visible_objects!",
                     type.c_str());
        result = -1;
    }
    if (p_o->isSolid() && counts(removeSolid(p_o)))
    {
        log.writeLog("SceneGraph::updateActive(): remove object (%s) failed for solid_objects!",
                     type.c_str());
        result = -1;
    }
    if (counts(inactive_objects.insert(p_o)))
    {
        log.writeLog("SceneGraph::updateActive(): insert object (%s) failed for inactive_objects!",
                     type.c_str());
        result = -1;
    }
    return result;
}

int SceneGraph::activate(Object* p_o)
{
    const LogManager& log = LogManager::getInstance();
    const std::string type = p_o->getType();
    bool failed = false;
    if (counts(objects.insert(p_o)))
    {
        log.writeLog("SceneGraph::updateActive(): insert Object (%s) failed for objects!",
                     type.c_str());
        failed = true;
    }
    // Unlike the other steps, a failure here ends the activation, before the visible, solid and
    // inactive lists are touched.
    if (insertIntoType(p_o, p_o->getType()) == -1)
    {
        return logFailure(
            "SceneGraph::updateActive(): Error! insert Object (%s) failed for type map!",
            type.c_str());
    }
    // An altitude out of range counts as a failed insert too, since insertVisible answers -1 for
    // it.
    if (p_o->isVisible() && counts(insertVisible(p_o, p_o->getAltitude())))
    {
        log.writeLog("SceneGraph::updateActive(): insert Object (%s) failed for visible_objects!",
                     type.c_str());
        failed = true;
    }
    if (p_o->isSolid() && counts(insertSolid(p_o)))
    {
        log.writeLog("SceneGraph::updateActive(): insert object (%s) failed for solid_objects!",
                     type.c_str());
        failed = true;
    }
    int result = failed ? -1 : 0;
    if (counts(inactive_objects.remove(p_o)))
    {
        log.writeLog("SceneGraph::updateActive(): remove object (%s) failed for inactive_objects!",
                     type.c_str());
        result = -1;
    }
    return result;
}

// Inactive objects are in no altitude list, so there is nothing to change for them; activate()
// looks at their visibility when they return.
int SceneGraph::updateVisible(Object* p_o, bool new_visible)
{
    if (!p_o->isActive() || new_visible == p_o->isVisible())
    {
        return 0;
    }
    const std::string type = p_o->getType();
    if (!new_visible && counts(removeVisible(p_o, p_o->getAltitude())))
    {
        return logFailure("SceneGraph::updateVisible(): unable to remove visible object (%s)",
                          type.c_str());
    }
    if (new_visible && counts(insertVisible(p_o, p_o->getAltitude())))
    {
        return logFailure("SceneGraph::updateVisible(): unable to add visible object (%s)",
                          type.c_str());
    }
    return 0;
}

int SceneGraph::updateAltitude(Object* p_o, int new_altitude)
{
    if (!p_o->isActive())
    {
        return 0;
    }
    const int old_altitude = p_o->getAltitude();
    // Both altitudes are checked before anything is removed, so a refused change leaves the object
    // listed where it was. An invisible object's altitudes are checked as well, although no list
    // has to change for it.
    if (!altitudeInRange(new_altitude))
    {
        return logFailure(
            "SceneGraph::updateAltitude(): New altitude %d not in [%d,%d]!  No update.",
            new_altitude, 0, MAX_ALTITUDE);
    }
    if (!altitudeInRange(old_altitude))
    {
        return logFailure("SceneGraph::updateAltitude(): Old altitude %d not in [%d,%d]! This is "
                          "unxepected. No update.",
                          old_altitude, 0, MAX_ALTITUDE);
    }
    if (!p_o->isVisible())
    {
        return 0;
    }
    if (counts(removeVisible(p_o, old_altitude)))
    {
        return logFailure("SceneGraph::updateAltitude(): remove from old altitude (%d) failed!",
                          old_altitude);
    }
    if (insertVisible(p_o, new_altitude) == -1)
    {
        return logFailure(
            "SceneGraph::updateAltitude()): insert visible object at altitude %d failed!",
            new_altitude);
    }
    return 0;
}

// Relies on p_o still having its old solidness. A solid object changing between HARD and SOFT
// passes both branches untouched: the first needs SPECTRAL, the second an object that is not yet
// solid.
int SceneGraph::updateSolidness(Object* p_o, Solidness new_solidness)
{
    change_count++;
    if (!p_o->isActive())
    {
        return 0;
    }
    const bool new_solid = new_solidness == HARD || new_solidness == SOFT;
    if (p_o->isSolid() && new_solidness == SPECTRAL && counts(removeSolid(p_o)))
    {
        // Reported only: the object is no longer in the list either way.
        LogManager::getInstance().writeLog(
            "SceneGraph::updateSolidness(): unable to remove solid object (%s)",
            p_o->getType().c_str());
    }
    if (!p_o->isSolid() && new_solid && counts(insertSolid(p_o)))
    {
        return logFailure("SceneGraph::updateSolidness(): Error! unable to insert solid object");
    }
    return 0;
}

// The old list is found through p_o->getType(), so the object must not have stored new_type yet.
// If it cannot be removed there, it is not added to the new list, which keeps it from being listed
// under two types.
int SceneGraph::updateType(Object* p_o, std::string new_type)
{
    if (!p_o->isActive())
    {
        return 0;
    }
    const std::string old_type = p_o->getType();
    if (removeFromType(p_o, old_type) == -1)
    {
        return logFailure("SceneGraph::updateType(): Error! Unable to remove Object (%d) type %s",
                          p_o->getId(), old_type.c_str());
    }
    if (insertIntoType(p_o, new_type) == -1)
    {
        return logFailure("SceneGraph::updateType(): Error! Unable to insert Object (%d) type %s",
                          p_o->getId(), old_type.c_str());
    }
    return 0;
}

int SceneGraph::updatePosition(Object* p_o, Vector new_position)
{
    change_count++;
    // Only the grid depends on position, so no list changes. The box is worked out for
    // new_position and not from where p_o stands.
    grid.move(p_o, getWorldBox(p_o, new_position));
    return 0;
}

void SceneGraph::setArea(const Box& area)
{
    grid.setArea(area);
}

int SceneGraph::insertSolid(Object* p_o)
{
    if (solid_objects.insert(p_o) == -1)
    {
        return -1;
    }
    // Reached only once the list has accepted the object, so the grid is not given one that
    // solid_objects refused.
    grid.insert(p_o);
    return 0;
}

int SceneGraph::removeSolid(Object* p_o)
{
    // The grid drops the object whether or not the list holds it; the result speaks for the list
    // alone.
    grid.remove(p_o);
    return solid_objects.remove(p_o);
}

int SceneGraph::insertVisible(Object* p_o, int altitude)
{
    // An altitude out of range gives -1, the same answer as a failed insert, and visible_objects
    // is not indexed.
    return altitudeInRange(altitude) ? visible_objects[altitude].insert(p_o) : -1;
}

int SceneGraph::removeVisible(Object* p_o, int altitude)
{
    return altitudeInRange(altitude) ? visible_objects[altitude].remove(p_o) : -1;
}

int SceneGraph::insertIntoType(Object* p_o, const std::string& type)
{
    // A failed insert leaves the list as it was, so no copy is needed to keep it intact.
    ObjectList& list = type_map[type];
    if (list.insert(p_o) == -1)
    {
        // operator[] may just have created this list. Erasing it when empty keeps the rule that a
        // type without objects has no entry; list must not be used after that.
        if (list.isEmpty())
        {
            type_map.erase(type);
        }
        return -1;
    }
    return 0;
}

int SceneGraph::removeFromType(Object* p_o, const std::string& type)
{
    const auto found = type_map.find(type);
    if (found == type_map.end())
    {
        return -1;
    }
    // The result is kept first because erasing the entry destroys the list it came from.
    const int result = found->second.remove(p_o);
    if (found->second.isEmpty())
    {
        type_map.erase(found);
    }
    return result;
}

} // namespace vl
