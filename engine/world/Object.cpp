/// Object identity, setters that keep the scene graph in step, event routing and path following.
#include "Object.h"

#include "EventOwners.h"
#include "EventPath.h"
#include "Geometry.h"
#include "LogManager.h"
#include "ObjectReader.h"
#include "ObjectWriter.h"
#include "ResourceManager.h"
#include "SceneGraph.h"
#include "WorldManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vl
{

namespace
{

int next_id = 1; // process-wide; never reset, so ids stay unique in a run

SceneGraph& sceneGraph()
{
    return WorldManager::getInstance().getSceneGraph();
}

// NaN or infinite values would take an object out of every collision and drawing test;
// they are refused with a log line naming the operation.
bool refuseNonFinite(const char* operation, float x, float y)
{
    // Both values must be finite to pass. Callers with a single number, such as setSpeed, give 0
    // for the other.
    if (std::isfinite(x) && std::isfinite(y))
    {
        return false;
    }
    LogManager::getInstance().writeLog("Object::%s(): Warning! (%f,%f) is not finite. Ignored.",
                                       operation, x, y);
    return true;
}

bool refuseNonFinite(const char* operation, Vector v)
{
    return refuseNonFinite(operation, v.getX(), v.getY());
}

// Works on a copy, so the caller's vector keeps its length.
Vector unit(Vector v)
{
    v.normalize();
    return v;
}

} // namespace

// The members get their defaults first and the object enters the world in the last statement, when
// its position, box and layer can already be read. A derived class's part is not yet constructed
// at that moment.
Object::Object()
    : id(next_id++)
    , type("(Undefined)")
    , is_active(true)
    , is_visible(true)
    , box(Vector(-0.5f, -0.5f), 0.99f, 0.99f)
    , position(1, 1)
    , direction()
    , speed(0)
    , acceleration()
    , altitude(MAX_ALTITUDE / 2)
    , solidness(HARD)
    , no_soft(false)
    , p_path_find(nullptr)
    , follow_path(false)
    , avoid_collisions(false)
{
    // A new object counts as changed in every attribute until the flags are cleared, so isModified
    // is true from the start.
    for (bool& flag : modified)
    {
        flag = true;
    }
    // Objects show no shape unless one is given to them.
    shape.setType(UNDEFINED_SHAPE);
    WorldManager::getInstance().insertObject(this);
}

Object::~Object()
{
    // Runs backwards because each success erases an entry from both event lists; the indexes still
    // to visit stay valid, even when a manager refuses and its entry remains.
    for (int i = static_cast<int>(event_name.size()) - 1; i >= 0; i--)
    {
        unregisterInterest(event_name[i]);
    }
    releasePathFind();
    WorldManager::getInstance().removeObject(this);
}

int Object::getId() const
{
    return id;
}

void Object::setId(int new_id)
{
    // Keeps the counter above every id taken in: with next_id at 8, an id of 20 moves it to 21,
    // while an id of 5 leaves it at 8.
    if (new_id >= next_id)
    {
        next_id = new_id + 1;
    }
    id = new_id;
    modified[ID] = true;
}

std::string Object::getType() const
{
    return type;
}

void Object::setType(std::string new_type)
{
    // The scene graph is told while the object still reports its old type, so it can find the old
    // entry through the object. The other setters that call the graph keep the same order.
    sceneGraph().updateType(this, new_type);
    type = new_type;
    modified[TYPE] = true;
}

bool Object::isActive() const
{
    return is_active;
}

void Object::setActive(bool active)
{
    // An unchanged value returns before the graph is called. If the graph refuses, neither the
    // member nor its flag changes, so object and graph still agree.
    if (active == is_active || sceneGraph().updateActive(this, active) == -1)
    {
        return;
    }
    is_active = active;
    modified[ACTIVE] = true;
}

bool Object::isVisible() const
{
    return is_visible;
}

int Object::setVisible(bool visible)
{
    if (visible == is_visible)
    {
        return 0;
    }
    // Asks the graph before changing anything, so -1 means that the object is as visible as it was
    // and its flag is untouched.
    if (sceneGraph().updateVisible(this, visible) == -1)
    {
        return -1;
    }
    is_visible = visible;
    modified[VISIBLE] = true;
    return 0;
}

int Object::getAltitude() const
{
    return altitude;
}

int Object::setAltitude(int new_altitude)
{
    if (new_altitude == altitude)
    {
        return 0;
    }
    // Both ends are allowed, so with MAX_ALTITUDE at 4 there are five layers. The test comes
    // before the graph is called, which therefore gets no layer outside them from here.
    if (!valueInRange(static_cast<float>(new_altitude), 0, MAX_ALTITUDE))
    {
        return logFailure("Object::setAltitude(): Altitude %d not in range [%d,%d].  Ignored.",
                          new_altitude, 0, MAX_ALTITUDE);
    }
    if (sceneGraph().updateAltitude(this, new_altitude) == -1)
    {
        return -1;
    }
    altitude = new_altitude;
    modified[ALTITUDE] = true;
    return 0;
}

Solidness Object::getSolidness() const
{
    return solidness;
}

int Object::setSolidness(Solidness new_solidness)
{
    if (new_solidness == solidness)
    {
        return 0;
    }
    // Unsigned, so that negative values are caught too.
    if (static_cast<unsigned>(new_solidness) > static_cast<unsigned>(SPECTRAL))
    {
        return logFailure("Object::setSolidness(): Solidness %d not one of HARD, SOFT or SPECTRAL.",
                          static_cast<int>(new_solidness));
    }
    // Only a changed value that names a real Solidness gets this far, and the graph still sees the
    // old one in the object.
    if (sceneGraph().updateSolidness(this, new_solidness) == -1)
    {
        return -1;
    }
    solidness = new_solidness;
    modified[SOLIDNESS] = true;
    return 0;
}

bool Object::isSolid() const
{
    return solidness == HARD || solidness == SOFT;
}

bool Object::getNoSoft() const
{
    return no_soft;
}

void Object::setNoSoft(bool new_no_soft)
{
    no_soft = new_no_soft;
    modified[NO_SOFT] = true;
}

bool Object::getAvoidCollisions() const
{
    return avoid_collisions;
}

void Object::setAvoidCollisions(bool new_avoid_collisions)
{
    avoid_collisions = new_avoid_collisions;
    modified[AVOID_COLLISIONS] = true;
}

Box Object::getBox() const
{
    return box;
}

void Object::setBox(Box new_box)
{
    // An equal box returns before the object is taken out, so it keeps its place in the world's
    // lists. Non-finite sizes and corners are refused before that as well, leaving the object in
    // the world.
    if (new_box == box ||
        refuseNonFinite("setBox", new_box.getHorizontal(), new_box.getVertical()) ||
        refuseNonFinite("setBox", new_box.getCorner()))
    {
        return;
    }
    WorldManager& world = WorldManager::getInstance();
    // The box changes only between removal and insertion: removeObject sees the object with its
    // old box and insertObject with the new one.
    world.removeObject(this);
    box = new_box;
    world.insertObject(this);
    modified[BOX] = true;
}

int Object::setSprite(std::string sprite_label)
{
    // Looked up before anything changes, so an unknown label leaves both the animation and the box
    // as they were.
    Sprite* p_sprite = ResourceManager::getInstance().getSprite(sprite_label);
    if (p_sprite == nullptr)
    {
        return logFailure("Object::setSprite(): Warning! Sprite '%s' not found",
                          sprite_label.c_str());
    }
    // The sprite must be set first, because the box read from the animation on the next line is to
    // be the new sprite's.
    animation.setSprite(p_sprite);
    setBox(animation.getBox());
    return 0;
}

Vector Object::getPosition() const
{
    return position;
}

int Object::setPosition(Vector new_position)
{
    // Setting the same position is a success that neither calls the graph nor sets the flag, so an
    // object at rest does not show up as modified.
    if (new_position == position)
    {
        return 0;
    }
    if (refuseNonFinite("setPosition", new_position))
    {
        return -1;
    }
    // The graph gets the new position while getPosition still gives the old one; assigning first
    // would hide where the object came from.
    sceneGraph().updatePosition(this, new_position);
    position = new_position;
    modified[POSITION] = true;
    return 0;
}

Vector Object::getDirection() const
{
    return direction;
}

float Object::getSpeed() const
{
    return speed;
}

void Object::setSpeed(float new_speed)
{
    if (refuseNonFinite("setSpeed", new_speed, 0))
    {
        return;
    }
    speed = new_speed;
    modified[SPEED] = true;
}

Vector Object::getVelocity() const
{
    // Direction has length 1 or 0, so scaling gives a vector of length speed: (0.6,0.8) at speed 5
    // is (3,4). With direction (0,0) the velocity is zero whatever the speed.
    Vector velocity = direction;
    velocity.scale(speed);
    return velocity;
}

void Object::setVelocity(Vector new_velocity)
{
    if (refuseNonFinite("setVelocity", new_velocity))
    {
        return;
    }
    // Splits the vector into length and direction, the inverse of getVelocity: (3,4) is stored as
    // speed 5 and direction (0.6,0.8).
    speed = new_velocity.getMagnitude();
    direction = unit(new_velocity);
    modified[SPEED] = true;
    modified[DIRECTION] = true;
}

Vector Object::getAcceleration() const
{
    return acceleration;
}

void Object::setAcceleration(Vector new_acceleration)
{
    if (refuseNonFinite("setAcceleration", new_acceleration))
    {
        return;
    }
    acceleration = new_acceleration;
    modified[ACCELERATION] = true;
}

void Object::setDirectionTo(Vector target)
{
    if (refuseNonFinite("setDirectionTo", target))
    {
        return;
    }
    direction = unit(target - position);
}

Vector Object::predictPosition() const
{
    return position + getVelocity();
}

void Object::accelerate()
{
    // Without acceleration the speed and direction flags stay clear, so a steady object is not
    // marked as modified every frame.
    if (acceleration == Vector())
    {
        return;
    }
    // The sum is formed on the whole velocity and then split again, so acceleration can turn the
    // object as well as speed it up: (3,0) plus (0,4) gives speed 5 and direction (0.6,0.8).
    Vector velocity = getVelocity() + acceleration;
    speed = velocity.getMagnitude();
    direction = unit(velocity);
    modified[SPEED] = true;
    modified[DIRECTION] = true;
}

int Object::registerInterest(std::string event_type)
{
    // Tested before the manager is asked; otherwise a manager could hold a registration that the
    // object has no entry for and would not undo in its destructor.
    if (static_cast<int>(event_name.size()) == MAX_OBJ_EVENTS)
    {
        return logFailure(
            "Object::registerInterest(): maximum (%d) reached, cannot register for event '%s'",
            MAX_OBJ_EVENTS, event_type.c_str());
    }
    Manager* p_owner = EventOwners::getInstance().getOwner(event_type);
    if (p_owner == nullptr || p_owner->registerInterest(this, event_type) == -1)
    {
        return -1;
    }
    // The two lists run in parallel: the owner at an index keeps the event type at that index, so
    // both must grow and shrink together.
    event_name.push_back(event_type);
    event_owner.push_back(p_owner);
    modified[EVENTS] = true;
    return 0;
}

int Object::unregisterInterest(std::string event_type)
{
    const auto found = std::find(event_name.begin(), event_name.end(), event_type);
    if (found == event_name.end())
    {
        return logFailure("Object::unregisterInterest(): event '%s' not previously registered",
                          event_type.c_str());
    }
    // The same offset in the parallel list gives the manager that accepted the registration,
    // without asking EventOwners again.
    const auto owner = event_owner.begin() + (found - event_name.begin());
    // If the manager refuses, both entries stay, so the object still lists what the manager may
    // still hold.
    if ((*owner)->unregisterInterest(this, event_type) == -1)
    {
        return -1;
    }
    event_name.erase(found);
    event_owner.erase(owner);
    modified[EVENTS] = true;
    return 0;
}

int Object::eventHandler(const Event* p_event)
{
    if (p_event->getType() != PATH_EVENT)
    {
        return 0;
    }
    // The type is only a label and does not prove the event's class, so the cast is checked before
    // the path is read.
    const EventPath* p_path_event = dynamic_cast<const EventPath*>(p_event);
    if (p_path_event == nullptr)
    {
        LogManager::getInstance().writeLog(
            "Object::eventHandler(): Error! Dynamic cast to EventPath failed.");
        return 0;
    }
    if (p_path_event->getResult() == FOUND)
    {
        // The path goes in first because setFollowPath turns the object toward the current node of
        // the path it finds.
        setPath(p_path_event->getPath());
        setFollowPath(true);
    }
    // Reached for every result, not only FOUND: the search has reported and is deleted. After a
    // failed search the object keeps its old path and following state.
    releasePathFind();
    return 1;
}

int Object::draw()
{
    return drawAt(position);
}

int Object::drawAt(Vector where)
{
    // Only the animation's result is returned; the shape is drawn even when the animation reports
    // a failure.
    const int result = animation.draw(where);
    if (shape.getType() != UNDEFINED_SHAPE)
    {
        shape.draw(where);
    }
    return result;
}

std::string Object::serialize(std::string attributes)
{
    return ObjectWriter::write(*this, attributes);
}

int Object::deserialize(std::string text)
{
    return ObjectReader::read(*this, std::move(text));
}

bool Object::isModified() const
{
    // Stops at the first flag that is set, so the log shows the attributes only up to that one. A
    // new object logs just index 0.
    for (int i = 0; i < ATTRIBUTE_COUNT; i++)
    {
        LogManager::getInstance().writeLog(20, "Object::isModified(): %d is %s", i,
                                           modified[i] ? "true" : "false");
        if (modified[i])
        {
            return true;
        }
    }
    return false;
}

bool Object::isModified(ObjectAttribute attribute) const
{
    return modified[attribute];
}

Path Object::getPath() const
{
    return path;
}

void Object::setPath(Path new_path)
{
    path = new_path;
    modified[PATH] = true;
}

bool Object::getFollowPath() const
{
    return follow_path;
}

void Object::setFollowPath(bool new_follow_path)
{
    follow_path = new_follow_path;
    // The current node is read only while the path has one. At the end the direction is left
    // alone, which moveAlongPath relies on when it stops the object.
    if (!path.isAtEnd())
    {
        direction = unit(path.getCurrent() - position);
    }
    modified[FOLLOW_PATH] = true;
}

void Object::moveAlongPath()
{
    if (!follow_path)
    {
        return;
    }
    // One call can pass several close nodes. At speed 2 the limit is 2 * 3 * 0.25 = 1.5: a node 1
    // away is snapped onto, and if the next is 4 from there, the object turns toward it and the
    // call returns.
    while (!path.isAtEnd())
    {
        const Vector node = path.getCurrent();
        // Snap onto a node within three quarters of one frame's travel.
        const float travel = speed * 3;
        if (distance(position, node) > travel * 0.25)
        {
            setDirectionTo(node);
            return;
        }
        // Snapping moves the object without a collision test, and the next distance is measured
        // from the node.
        setPosition(node);
        path.next();
        modified[PATH] = true;
    }
    // Reached when no nodes are left. A zero direction makes the velocity zero while the speed is
    // kept for later use; the call below cannot turn the object again, as the path is at its end.
    direction = Vector();
    setFollowPath(false);
}

void Object::setPathFind(PathSearch* p_new_path_find)
{
    // Setting the search already owned must not release it, or the pointer stored below would
    // refer to a deleted object. A different one, null included, deletes the old search first.
    if (p_new_path_find != p_path_find)
    {
        releasePathFind();
    }
    p_path_find = p_new_path_find;
}

PathSearch* Object::getPathFind() const
{
    return p_path_find;
}

void Object::releasePathFind()
{
    if (p_path_find == nullptr)
    {
        return;
    }
    delete p_path_find; // leaves the path manager's list too
    // Cleared so that a later release, from the destructor for example, does not delete the search
    // twice.
    p_path_find = nullptr;
}

Animation Object::getAnimation() const
{
    return animation;
}

Shape Object::getShape() const
{
    return shape;
}

} // namespace vl
