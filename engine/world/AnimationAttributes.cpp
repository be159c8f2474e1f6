/// Writing and reading an animation's three keys.
#include "AnimationAttributes.h"

#include "AttributeReader.h"
#include "AttributeWriter.h"
#include "LogManager.h"
#include "ResourceManager.h"

namespace vl
{

// Translates an animation's state to and from attribute text, using friend access for writing and
// the public setters for reading. Reading applies the sprite first and the numbers after it,
// because setting a sprite resets the index. Keys that can't be read leave their fields as they
// are, and a successful write clears the modified flag.
std::string AnimationAttributes::write(Animation& animation, const std::string& attributes)
{
    // An empty request writes only if something changed; "ALL" and "ANIMATION," write regardless.
    const bool selected = attributes == "ALL" || (attributes.empty() && animation.modified) ||
                          attributes.find("ANIMATION,") != std::string::npos;
    if (!selected)
    {
        return "";
    }
    AttributeWriter out;
    out.addString("sprite_name", animation.name);
    out.addInt("sprite_index", animation.index);
    out.addInt("sprite_slowdown_count", animation.slowdown_count);
    animation.modified = false;
    return out.getText();
}

int AnimationAttributes::read(Animation& animation, const std::string& text)
{
    return read(animation, AttributeReader(text, ""));
}

int AnimationAttributes::read(Animation& animation, const AttributeReader& object_in)
{
    const AttributeReader in(object_in, "Animation::deserialize()");
    std::string name;
    if (in.readQuoted("sprite_name", name))
    {
        Sprite* p_sprite = ResourceManager::getInstance().getSprite(name);
        if (p_sprite != nullptr)
        {
            animation.setSprite(p_sprite);
        }
        else
        {
            LogManager::getInstance().writeLog("Animation::Match(): Sprite '%s' not found",
                                               name.c_str());
        }
        // Keeps the name even when the sprite wasn't found, so that a later write still contains
        // it.
        animation.setName(name);
    }
    // Drawing counts both up by one, so the largest int is refused.
    int value = 0;
    // Has to follow setSprite, which would put the index back to 0.
    if (in.readInt("sprite_index", value, INT_MIN, INT_MAX - 1))
    {
        animation.setIndex(value);
    }
    if (in.readInt("sprite_slowdown_count", value, INT_MIN, INT_MAX - 1))
    {
        animation.setSlowdownCount(value);
    }
    return 0;
}

} // namespace vl
