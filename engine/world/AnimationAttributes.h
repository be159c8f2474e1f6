/// An animation's attribute text: its sprite's name, current frame and slowdown count.
#ifndef VL_ANIMATION_ATTRIBUTES_H
#define VL_ANIMATION_ATTRIBUTES_H

#include "Animation.h"
#include "AttributeReader.h"

#include <string>

namespace vl
{

class AnimationAttributes
{
public:
    /// The three pairs when attributes is "ALL", contains "ANIMATION,", or is empty while the
    /// animation is modified (which it then no longer is); "" otherwise.
    static std::string write(Animation& animation, const std::string& attributes);

    /// Takes the sprite of the name the resource manager holds, then index and slowdown
    /// count. Always 0.
    static int read(Animation& animation, const std::string& text);

    /// As read, from attribute text another reader has parsed (an object's).
    static int read(Animation& animation, const AttributeReader& object_in);
};

} // namespace vl

#endif
