/// Per-object state that walks through a shared sprite's frames.
#ifndef VL_ANIMATION_H
#define VL_ANIMATION_H

#include "Box.h"
#include "Sprite.h"
#include "Vector.h"

#include <string>

namespace vl
{

class Animation
{
public:
    /// No sprite, index 0, slowdown count 0, no name; modified.
    Animation();
    virtual ~Animation() = default; // serialize and deserialize may be overridden

    /// Takes the sprite's label as name (when not null) and restarts at frame 0.
    void setSprite(Sprite* p_new_sprite);

    /// The sprite shown (null if none), shared with the resource manager.
    Sprite* getSprite() const;

    /// The sprite's label, kept for serializing.
    void setName(std::string new_name);
    std::string getName() const;

    /// The frame shown, counted from 0.
    void setIndex(int new_index);
    int getIndex() const;

    /// Game frames shown so far of the current frame; -1 freezes the animation on it.
    void setSlowdownCount(int new_slowdown_count);
    int getSlowdownCount() const;

    /// Draws the current frame, then advances (also when drawing failed);
    /// the result of Sprite::draw, or 0 without a sprite.
    int draw(Vector position);

    /// The sprite's extent centred on the origin; a just-under-one-cell box without a sprite.
    Box getBox() const;

    /// Whether a field changed since the last serialization.
    bool isModified() const;

    /// The sprite name, index and slowdown count as "key:value," text, when selected ("ALL",
    /// "ANIMATION,", or "" while modified); clears modified. See AnimationAttributes.
    virtual std::string serialize(std::string attributes);

    /// Reads those three keys; always 0.
    virtual int deserialize(std::string text);

private:
    friend class AnimationAttributes;

    Sprite* p_sprite;   // shared, owned by the resource manager
    int index;          // frame shown, 0-based
    int slowdown_count; // game frames the current frame has been shown
    std::string name;   // the sprite's label
    bool modified;      // some field changed since the last serialization
};

} // namespace vl

#endif
