/// Line, section and key readers shared by the two sprite file formats.
#ifndef VL_SPRITE_LINES_H
#define VL_SPRITE_LINES_H

#include "Frame.h"

#include <deque>
#include <istream>
#include <string>

namespace vl
{

/// The number of the sprite file line most recently consumed; messages print it.
/// Set to 0 before a file is read.
extern int line_number;

/// The integer at the start of text as atoi reads it (0 without digits), held to the range of
/// int where atoi's result would be undefined.
int textToInt(const std::string& text);

/// One line without its line feed and one trailing carriage return; counted if count is true.
/// A line cut off by the end of the file is lost: empty result and a message.
std::string getLine(std::istream& file, bool count);

/// The content lines between "<tag>" and "</tag>"; empty after an error or for an empty
/// section. Counts the two tag lines only: the content lines are counted as they are used.
std::deque<std::string> readData(std::istream& file, std::string tag);

/// Takes every line that starts with key out of lines (counting them) and returns the value
/// of the last one: the text after key and one separator character, converted with
/// textToInt. -1 when no line matches.
int matchLineInt(std::deque<std::string>& lines, const char* key);

/// As matchLineInt, keeping the value as text; empty when no line matches.
std::string matchLineStr(std::deque<std::string>& lines, const char* key);

/// Takes one frame of height rows of width characters and its "end" line from the front of
/// lines; the empty frame after writing what is wrong.
Frame readFrame(std::deque<std::string>& lines, int width, int height);

} // namespace vl

#endif
