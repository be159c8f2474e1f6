/// Base class of everything that lives in the world: identity, kinematics, looks and interests.
#ifndef VL_OBJECT_H
#define VL_OBJECT_H

#include "Animation.h"
#include "Box.h"
#include "Path.h"
#include "PathSearch.h"
#include "Shape.h"
#include "Vector.h"

#include <string>
#include <vector>

namespace vl
{

class Event;
class Manager;

/// Drawing layers run from 0 (drawn first) to MAX_ALTITUDE.
const int MAX_ALTITUDE = 4;
const int MAX_OBJ_EVENTS = 100;

enum Solidness : int
{
    HARD = 0,     // collides, blocks other hard objects
    SOFT = 1,     // collides, blocks only objects that set no_soft
    SPECTRAL = 2, // never collides
};

/// Index of each attribute's modified flag.
enum ObjectAttribute : int
{
    ID,
    ACTIVE,
    VISIBLE,
    EVENTS,
    BOX,
    POSITION,
    TYPE,
    ANIMATION,
    ALTITUDE,
    SOLIDNESS,
    NO_SOFT,
    SPEED,
    DIRECTION,
    ACCELERATION,
    SHAPE,
    PATH,
    FOLLOW_PATH,
    AVOID_COLLISIONS,
};
const int ATTRIBUTE_COUNT = AVOID_COLLISIONS + 1;

class Object
{
public:
    /// Takes the next id and inserts the object into the world.
    Object();

    /// Objects are deleted only by the world manager (see WorldManager::markForDelete).
    virtual ~Object();

    /// Places the object without a collision test; 0, or -1 (logged) for a non-finite one.
    virtual int setPosition(Vector new_position);

    /// 1 when the event was handled, 0 when not; the base handles only path events.
    virtual int eventHandler(const Event* p_event);

    /// Draws the animation, then the shape if there is one.
    virtual int draw();

    /// The selected attributes as "key:value," text ("ALL", "" for the modified ones, or tags
    /// each with its comma); clears their modified flags. See ObjectWriter.
    virtual std::string serialize(std::string attributes);

    /// Applies the attributes the text names; always 0. See ObjectReader.
    virtual int deserialize(std::string text);

    /// Whether any attribute changed since the flags were last cleared.
    virtual bool isModified() const;

    /// Whether that one attribute changed since its flag was last cleared.
    virtual bool isModified(ObjectAttribute attribute) const;

    /// The object's id, unique in this run.
    int getId() const;

    /// The game's name for the kind of object; the world finds objects by it.
    std::string getType() const;
    void setType(std::string new_type);

    /// Inactive objects are neither moved, drawn nor sent events.
    bool isActive() const;
    void setActive(bool active = true);

    /// Invisible objects are not drawn; setVisible gives 0, or -1 if the world refused.
    bool isVisible() const;
    int setVisible(bool visible = true);

    /// The drawing layer; setAltitude gives -1 (logged) outside 0..MAX_ALTITUDE.
    int getAltitude() const;
    int setAltitude(int new_altitude);

    /// How it collides; setSolidness gives -1 (logged) for a value not a Solidness.
    Solidness getSolidness() const;
    int setSolidness(Solidness new_solidness);

    /// True for HARD and SOFT objects.
    bool isSolid() const;

    /// Whether SOFT objects block this one too.
    bool getNoSoft() const;
    void setNoSoft(bool new_no_soft = true);

    /// Whether a HARD mover slides along HARD obstacles instead of stopping.
    bool getAvoidCollisions() const;
    void setAvoidCollisions(bool new_avoid_collisions = true);

    /// The object's extent, relative to its position.
    Box getBox() const;

    /// Re-inserts the object into the world, so a changed box puts it at the end of its lists.
    void setBox(Box new_box);

    /// Shows the sprite of that label, taking its box; 0, or -1 (logged) when not loaded.
    int setSprite(std::string sprite_label);

    /// The object's position in world cells.
    Vector getPosition() const;

    /// The unit vector of motion, or (0,0); set through the velocity or setDirectionTo.
    Vector getDirection() const;

    /// Cells moved per frame; non-finite values are refused (logged).
    float getSpeed() const;
    void setSpeed(float new_speed);

    /// Direction times speed; setting it sets both.
    Vector getVelocity() const;
    void setVelocity(Vector new_velocity);

    /// Added to the velocity once per frame.
    Vector getAcceleration() const;
    void setAcceleration(Vector new_acceleration);

    /// Points the direction at target, keeping the speed.
    void setDirectionTo(Vector target);

    /// Where the object would be after one frame.
    Vector predictPosition() const;

    /// Adds the acceleration to the velocity; called once per frame by the world update.
    void accelerate();

    /// Registers with the event type's manager (MAX_OBJ_EVENTS at most); 0, or -1 (logged).
    int registerInterest(std::string event_type);

    /// Stops the event type reaching the object; 0, or -1 (logged) if it was not registered.
    int unregisterInterest(std::string event_type);

    /// The path the object follows (set by a found search, or by the game).
    Path getPath() const;
    void setPath(Path new_path);

    /// Whether the object steers along its path each frame.
    bool getFollowPath() const;

    /// Turns toward the path's current node (also when turning following off).
    void setFollowPath(bool new_follow_path = true);

    /// Steers toward the path's next node, snapping onto close ones; once per frame.
    void moveAlongPath();

    /// The object owns the search: it is removed from the path manager and deleted when its
    /// path event arrives or the object is destroyed.
    void setPathFind(PathSearch* p_new_path_find);

    /// The search the object owns, or null.
    PathSearch* getPathFind() const;

    /// Copies of the object's animation and shape.
    Animation getAnimation() const;
    Shape getShape() const;

protected:
    /// Draws the animation, then the shape if there is one, at a world position.
    int drawAt(Vector where);

private:
    friend class ObjectReader;
    friend class ObjectWriter;

    void releasePathFind();

    /// An id read from outside; no later object gets it or one below it.
    void setId(int new_id);

    int id;
    std::string type;
    bool is_active;
    bool is_visible;
    Box box; // relative to the position
    Vector position;
    Vector direction; // a unit vector or (0,0)
    float speed;      // cells per frame
    Vector acceleration;
    int altitude;
    Solidness solidness;
    Animation animation;
    bool no_soft; // blocked by SOFT objects too
    // The registered event types, at most MAX_OBJ_EVENTS; grown on demand so that objects stay
    // small and the collision tests, which touch every solid object, stay in cache.
    std::vector<std::string> event_name;
    std::vector<Manager*> event_owner; // the manager that keeps each of them
    bool modified[ATTRIBUTE_COUNT];
    Shape shape;
    PathSearch* p_path_find; // owned
    Path path;
    bool follow_path;
    bool avoid_collisions; // slide along HARD obstacles instead of stopping
};

} // namespace vl

#endif
