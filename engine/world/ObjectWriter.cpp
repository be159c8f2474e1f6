/// Attribute selection, key order and keys of an object's text form.
#include "ObjectWriter.h"

#include "LogManager.h"

namespace vl
{

namespace
{

// The order in which attributes are written (direction before speed, follow_path before path).
const ObjectAttribute WRITE_ORDER[] = {
    ID,    ACTIVE,       VISIBLE,  EVENTS,      BOX,     POSITION,
    TYPE,  ANIMATION,    ALTITUDE, SOLIDNESS,   NO_SOFT, DIRECTION,
    SPEED, ACCELERATION, SHAPE,    FOLLOW_PATH, PATH,    AVOID_COLLISIONS,
};

// Indexed by ObjectAttribute.
const char* const TAGS[ATTRIBUTE_COUNT] = {
    "ID,",        "ACTIVE,",       "VISIBLE,",  "EVENTS,",    "BOX,",         "POSITION,",
    "TYPE,",      "ANIMATION,",    "ALTITUDE,", "SOLIDNESS,", "NO_SOFT,",     "SPEED,",
    "DIRECTION,", "ACCELERATION,", "SHAPE,",    "PATH,",      "FOLLOW_PATH,", "AVOID_COLLISIONS,",
};

// "x y|" for every node, first to last.
std::string formatPath(const Path& path)
{
    std::string text;
    for (const Vector& node : path.getPoints())
    {
        // Every node ends with '|', the last one too, and a blank separates x from y;
        // ObjectReader's readPathNodes stops at a node that lacks either. A path without nodes
        // gives an empty string.
        text += AttributeWriter::formatFloat(node.getX()) + " " +
                AttributeWriter::formatFloat(node.getY()) + "|";
    }
    return text;
}

} // namespace

// Walks WRITE_ORDER, not the order of the tags asked for, so "SPEED,POSITION," still puts the
// position first. The object is not const because its modified flags are cleared on the way.
std::string ObjectWriter::write(Object& object, const std::string& attributes)
{
    LogManager& log_manager = LogManager::getInstance();
    log_manager.writeLog(20, "Object::serialize(): attr is '%s'", attributes.c_str());
    // Only a warning: tags are searched for together with their commas, so with "POSITION,SPEED"
    // the position is written and the speed is not.
    if (!attributes.empty() && attributes != "ALL" && attributes.back() != ',')
    {
        log_manager.writeLog("Object::serialize(): Warning! Attribute '%s' missing trailing ','",
                             attributes.c_str());
    }
    AttributeWriter out;
    for (ObjectAttribute attribute : WRITE_ORDER)
    {
        if (isSelected(object, attribute, attributes))
        {
            writeAttribute(object, attribute, out);
            // From here on a write with "" skips the attribute until its flag is set again. The
            // flag is cleared however the attribute was selected, "ALL" included.
            object.modified[attribute] = false;
        }
    }
    return out.getText();
}

bool ObjectWriter::isSelected(const Object& object,
                              ObjectAttribute attribute,
                              const std::string& attributes)
{
    // Only the exact text "ALL" is taken here; "ALL," goes on to the tag search, where it matches
    // no tag.
    if (attributes == "ALL")
    {
        return true;
    }
    if (attributes.empty())
    {
        return object.modified[attribute];
    }
    // A plain search, so "FOLLOW_PATH," also selects PATH.
    return attributes.find(TAGS[attribute]) != std::string::npos;
}

// Apart from path_index, the keys spelled out here are the ones ObjectReader looks up, so a key
// renamed here must be renamed there as well.
void ObjectWriter::writeAttribute(Object& object, ObjectAttribute attribute, AttributeWriter& out)
{
    switch (attribute)
    {
    case ID:
        out.addInt("id", object.id);
        break;
    case ACTIVE:
        out.addBool("is_active", object.is_active);
        break;
    case VISIBLE:
        out.addBool("is_visible", object.is_visible);
        break;
    case EVENTS:
        // The count tells ObjectReader how many names to ask for, from event_name[0] to count - 1.
        // A count of 0 still matters: it makes the reader unregister the names its object held.
        out.addInt("event_count", static_cast<int>(object.event_name.size()));
        for (std::size_t i = 0; i < object.event_name.size(); i++)
        {
            out.addString("event_name[" + std::to_string(i) + "]", object.event_name[i]);
        }
        break;
    case BOX:
        // The four keys belong together: ObjectReader ignores the box unless it can read all of
        // them.
        out.addFloat("box-corner-x", object.box.getCorner().getX());
        out.addFloat("box-corner-y", object.box.getCorner().getY());
        out.addFloat("box-horizontal", object.box.getHorizontal());
        out.addFloat("box-vertical", object.box.getVertical());
        break;
    case POSITION:
        out.addFloat("pos-x", object.position.getX());
        out.addFloat("pos-y", object.position.getY());
        break;
    case TYPE:
        out.addString("type", object.type);
        break;
    case ANIMATION:
        // The animation decides for itself: its pairs appear only when it changed.
        out.addPairs(object.animation.serialize(""));
        break;
    case ALTITUDE:
        out.addInt("altitude", object.altitude);
        break;
    case SOLIDNESS:
        out.addInt("solidness", object.solidness);
        break;
    case NO_SOFT:
        out.addBool("no_soft", object.no_soft);
        break;
    case DIRECTION:
        // Both parts are written even if one is 0, because on reading x is merely stored and it is
        // y that passes the pair to setVelocity.
        out.addFloat("x_direction", object.direction.getX());
        out.addFloat("y_direction", object.direction.getY());
        break;
    case SPEED:
        out.addFloat("speed", object.speed);
        break;
    case ACCELERATION:
        out.addFloat("x_acceleration", object.acceleration.getX());
        out.addFloat("y_acceleration", object.acceleration.getY());
        break;
    case SHAPE:
        // ObjectReader changes the shape only if all four values are present and usable. The color
        // goes out as its display name, the form that readColor tries first.
        out.addInt("shape", object.shape.getType());
        out.addFloat("size", object.shape.getSize());
        out.addString("color", colorToString(object.shape.getColor()));
        out.addInt("opacity", object.shape.getOpacity());
        break;
    case FOLLOW_PATH:
        out.addBool("follow_path", object.follow_path);
        break;
    case PATH:
        out.addString("path", formatPath(object.path));
        out.addInt("path_index", object.path.getIndex());
        break;
    case AVOID_COLLISIONS:
        out.addBool("avoid_collisions", object.avoid_collisions);
        break;
    }
}

} // namespace vl
