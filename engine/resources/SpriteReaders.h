/// The two sprite file formats: simple (five header lines, then rows) and robust (sections).
#ifndef VL_SPRITE_READERS_H
#define VL_SPRITE_READERS_H

#include "Sprite.h"

#include <istream>
#include <string>

namespace vl
{

/// Reads a simple-format file from its first line: a new sprite owned by the caller, or null
/// after the messages saying what is wrong.
Sprite* loadSimpleSprite(std::istream& file);

/// Reads a robust-format file from its "<HEADER>" line; as loadSimpleSprite.
Sprite* loadRobustSprite(std::istream& file);

/// Sets line_number to 0, picks the format from the first line and reads the file with it.
/// Null after writing that the sprite with this label was NOT loaded. The resource manager,
/// vl-sprite and the fuzz target all load through here.
Sprite* readSpriteFile(std::istream& file, const std::string& label);

} // namespace vl

#endif
