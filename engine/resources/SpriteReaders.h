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

/// Picks the format from the first line and reads the file with it. Null after writing that
/// the sprite with this label was NOT loaded.
Sprite* readSpriteFile(std::istream& file, const std::string& label);

/// Opens the file and reads it as readSpriteFile does. Only a regular file is opened: a pipe
/// or a device could block or never end. The resource manager and vl-sprite load through here.
Sprite* readSpriteFile(const std::string& filename, const std::string& label);

} // namespace vl

#endif
