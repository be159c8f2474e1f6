/// The keys an object reads back, in the order they are applied.
#include "ObjectReader.h"

#include "AnimationAttributes.h"
#include "Color.h"
#include "LogManager.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

namespace vl
{

namespace
{

const char* const ORIGIN = "Object::deserialize()";

// Ids read from text stay below this, so that the id counter, raised past them, still has
// room for a billion new objects.
const int MAX_READ_ID = 1 << 30;

bool isBlank(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// The display names that serialize writes, the lower-case names of files, or the number.
bool readColor(const AttributeReader& in, const std::string& text, Color& color)
{
    for (int c = BLACK; c <= WHITE; c++)
    {
        if (text == colorToString(static_cast<Color>(c)))
        {
            color = static_cast<Color>(c);
            return true;
        }
    }
    if (colorFromName(text, color) == 0)
    {
        return true;
    }
    int number = 0;
    if (!in.toInt("color", text, number, BLACK, CUSTOM))
    {
        return false;
    }
    color = static_cast<Color>(number);
    return true;
}

// One number at text[at], advancing at past it; false if none is there or it is not finite.
bool readNumber(const std::string& text, std::size_t& at, float& number)
{
    const char* start = text.c_str() + at;
    char* end = nullptr;
    number = std::strtof(start, &end);
    if (end == start || !std::isfinite(number))
    {
        return false;
    }
    at += static_cast<std::size_t>(end - start);
    return true;
}

// Reads "x y|" nodes into nodes; the offset of the first node that cannot be read, or
// std::string::npos when all could.
std::size_t readPathNodes(const std::string& value, std::vector<Vector>& nodes)
{
    std::size_t at = 0;
    while (true)
    {
        while (at < value.size() && isBlank(value[at]))
        {
            at++;
        }
        if (at == value.size())
        {
            return std::string::npos;
        }
        const std::size_t node_start = at;
        float x = 0;
        float y = 0;
        if (!readNumber(value, at, x) || at == value.size() || !isBlank(value[at]) ||
            !readNumber(value, at, y))
        {
            return node_start;
        }
        while (at < value.size() && isBlank(value[at]))
        {
            at++;
        }
        if (at == value.size() || value[at] != '|')
        {
            return node_start;
        }
        at++;
        nodes.emplace_back(x, y);
    }
}

} // namespace

int ObjectReader::read(Object& object, std::string text)
{
    const AttributeReader in(std::move(text), ORIGIN);
    readId(object, in);
    bool active = false;
    if (in.readBool("is_active", active) && active != object.is_active)
    {
        object.setActive(active);
    }
    bool visible = false;
    if (in.readBool("is_visible", visible))
    {
        object.setVisible(visible);
    }
    readEvents(object, in);
    readBox(object, in);
    readPosition(object, in);
    std::string type;
    if (in.readString("type", type))
    {
        object.setType(type);
    }
    AnimationAttributes::read(object.animation, in);
    int altitude = 0;
    if (in.readInt("altitude", altitude) && altitude != object.altitude)
    {
        object.setAltitude(altitude);
    }
    int solidness = 0;
    if (in.readInt("solidness", solidness))
    {
        object.setSolidness(static_cast<Solidness>(solidness));
    }
    bool no_soft = false;
    if (in.readBool("no_soft", no_soft))
    {
        object.setNoSoft(no_soft);
    }
    readMotion(object, in);
    readShape(object, in);
    readPath(object, in);
    bool follow_path = false;
    if (in.readBool("follow_path", follow_path))
    {
        object.setFollowPath(follow_path);
    }
    bool avoid_collisions = false;
    if (in.readBool("avoid_collisions", avoid_collisions))
    {
        object.setAvoidCollisions(avoid_collisions);
    }
    return 0;
}

void ObjectReader::readId(Object& object, const AttributeReader& in)
{
    int id = 0;
    if (in.readInt("id", id, INT_MIN, MAX_READ_ID) && id != object.id)
    {
        object.setId(id);
    }
}

void ObjectReader::readEvents(Object& object, const AttributeReader& in)
{
    int count = 0;
    if (!in.readInt("event_count", count))
    {
        return;
    }
    for (int i = static_cast<int>(object.event_name.size()) - 1; i >= 0; i--)
    {
        object.unregisterInterest(object.event_name[i]);
    }
    if (count > MAX_OBJ_EVENTS)
    {
        // Serialize never writes more; reading on would only look for names that cannot fit.
        LogManager::getInstance().writeLog(
            "%s: Warning! event_count %d above the maximum (%d); reading %d names.", ORIGIN, count,
            MAX_OBJ_EVENTS, MAX_OBJ_EVENTS);
        count = MAX_OBJ_EVENTS;
    }
    // "event_name[i]", written into one buffer for every i.
    char key[32] = "event_name[";
    const std::size_t prefix = std::strlen(key);
    for (int i = 0; i < count; i++)
    {
        char* const p_end = std::to_chars(key + prefix, key + sizeof key - 1, i).ptr;
        *p_end = ']';
        std::string name;
        if (in.readQuoted(std::string_view(key, static_cast<std::size_t>(p_end + 1 - key)), name))
        {
            object.registerInterest(name);
        }
    }
}

void ObjectReader::readBox(Object& object, const AttributeReader& in)
{
    // Read as floats: the box is written as floats, and whole numbers would lose the default
    // box (corner -0.5, extents 0.99) on the way.
    float x = 0;
    float y = 0;
    float horizontal = 0;
    float vertical = 0;
    const bool has_x = in.readFloat("box-corner-x", x);
    const bool has_y = in.readFloat("box-corner-y", y);
    const bool has_horizontal = in.readFloat("box-horizontal", horizontal);
    const bool has_vertical = in.readFloat("box-vertical", vertical);
    if (has_x && has_y && has_horizontal && has_vertical)
    {
        object.setBox(Box(Vector(x, y), horizontal, vertical));
        return;
    }
    LogManager::getInstance().writeLog(20, "%s: box not complete, so ignoring.", ORIGIN);
}

void ObjectReader::readPosition(Object& object, const AttributeReader& in)
{
    float x = 0;
    float y = 0;
    const bool has_x = in.readFloat("pos-x", x);
    const bool has_y = in.readFloat("pos-y", y);
    if (has_x && has_y)
    {
        object.setPosition(Vector(x, y));
        return;
    }
    LogManager::getInstance().writeLog(20, "%s: position not complete, so ignoring.", ORIGIN);
}

void ObjectReader::readMotion(Object& object, const AttributeReader& in)
{
    float value = 0;
    if (in.readFloat("x_direction", value))
    {
        // Stored as it is; the y direction that follows normalizes it.
        object.direction = Vector(value, object.direction.getY());
    }
    if (in.readFloat("y_direction", value))
    {
        object.setVelocity(Vector(object.direction.getX(), value));
    }
    if (in.readFloat("speed", value))
    {
        object.setSpeed(value);
    }
    if (in.readFloat("x_acceleration", value))
    {
        object.setAcceleration(Vector(value, object.acceleration.getY()));
    }
    if (in.readFloat("y_acceleration", value))
    {
        object.setAcceleration(Vector(object.acceleration.getX(), value));
    }
}

void ObjectReader::readShape(Object& object, const AttributeReader& in)
{
    std::string type_text;
    std::string size_text;
    std::string color_text;
    std::string opacity_text;
    const bool has_type = in.readQuoted("shape", type_text);
    const bool has_size = in.readQuoted("size", size_text);
    const bool has_color = in.readQuoted("color", color_text);
    const bool has_opacity = in.readQuoted("opacity", opacity_text);
    if (!has_type || !has_size || !has_color || !has_opacity)
    {
        return;
    }
    int type = 0;
    float size = 0;
    Color color = BLACK;
    int opacity = 0;
    if (!in.toInt("shape", type_text, type) || !in.toFloat("size", size_text, size) ||
        !readColor(in, color_text, color) || !in.toInt("opacity", opacity_text, opacity, 0, 255))
    {
        return;
    }
    Shape shape = object.shape;
    shape.setType(type);
    shape.setSize(size);
    shape.setColor(color);
    shape.setOpacity(static_cast<unsigned char>(opacity));
    object.shape = shape;
    object.modified[SHAPE] = true;
}

void ObjectReader::readPath(Object& object, const AttributeReader& in)
{
    if (in.getValue("path").empty())
    {
        return;
    }
    // match removes the blank between a node's x and y, so the nodes are read from the value
    // as it was written.
    const std::string value = in.getRawValue("path");
    std::vector<Vector> nodes;
    const std::size_t malformed = readPathNodes(value, nodes);
    if (malformed != std::string::npos)
    {
        LogManager& log_manager = LogManager::getInstance();
        log_manager.writeLog("%s: malformed node %s.", ORIGIN, value.substr(malformed).c_str());
        log_manager.writeLog("\tNot added.");
    }
    Path path;
    path.setPoints(nodes);
    object.setPath(path);
}

} // namespace vl
