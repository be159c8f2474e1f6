/// Animation stepping and extent.
#include "Animation.h"

#include "AnimationAttributes.h"

#include <utility>

namespace vl
{

// Each object keeps its own place in a sprite it doesn't own, and drawing is what moves that place
// forward. The setters raise the modified flag when a value really changes, and draw goes through
// them, so playback alone marks the object for serializing. Writing and reading the state is
// delegated to AnimationAttributes, which clears the flag after writing.
Animation::Animation()
    : p_sprite(nullptr)
    , index(0)
    , slowdown_count(0)
    , modified(true)
{
}

void Animation::setSprite(Sprite* p_new_sprite)
{
    if (p_new_sprite != nullptr)
    {
        setName(p_new_sprite->getLabel());
    }
    p_sprite = p_new_sprite;
    modified = true;
    // The slowdown count is not touched, so an animation frozen with -1 stays frozen under its new
    // sprite.
    setIndex(0);
}

Sprite* Animation::getSprite() const
{
    return p_sprite;
}

void Animation::setName(std::string new_name)
{
    if (new_name != name)
    {
        name = std::move(new_name);
        modified = true;
    }
}

std::string Animation::getName() const
{
    return name;
}

void Animation::setIndex(int new_index)
{
    if (new_index != index)
    {
        index = new_index;
        modified = true;
    }
}

int Animation::getIndex() const
{
    return index;
}

void Animation::setSlowdownCount(int new_slowdown_count)
{
    if (new_slowdown_count != slowdown_count)
    {
        slowdown_count = new_slowdown_count;
        modified = true;
    }
}

int Animation::getSlowdownCount() const
{
    return slowdown_count;
}

int Animation::draw(Vector position)
{
    if (p_sprite == nullptr)
    {
        return 0;
    }
    const int result = p_sprite->draw(index, position, p_sprite->getTransparency());
    if (slowdown_count == -1)
    {
        return result;
    }
    // With a slowdown of 3, the third draw of a frame brings the count to 3, which resets it and
    // moves to the next frame. Slowdowns 0 and 1 both advance on every draw.
    setSlowdownCount(slowdown_count + 1);
    if (slowdown_count >= p_sprite->getSlowdown())
    {
        setSlowdownCount(0);
        setIndex(index + 1);
        // Index 1 of a two-frame sprite steps to 2 and wraps to 0.
        if (index >= p_sprite->getFrameCount())
        {
            setIndex(0);
        }
    }
    return result;
}

Box Animation::getBox() const
{
    if (p_sprite == nullptr)
    {
        return Box(Vector(-0.5f, -0.5f), 0.99f, 0.99f);
    }
    const float w = static_cast<float>(p_sprite->getWidth());
    const float h = static_cast<float>(p_sprite->getHeight());
    // A 4 by 2 sprite gets its corner at (-2, -1).
    return Box(Vector(-w * 0.5f, -h * 0.5f), w, h);
}

bool Animation::isModified() const
{
    return modified;
}

std::string Animation::serialize(std::string attributes)
{
    return AnimationAttributes::write(*this, attributes);
}

int Animation::deserialize(std::string text)
{
    return AnimationAttributes::read(*this, text);
}

} // namespace vl
