/// Reads one sprite file line by line and section by section, counting the lines it consumes so
/// that messages can name them.
#ifndef VL_SPRITE_LINES_H
#define VL_SPRITE_LINES_H

#include "Frame.h"

#include <deque>
#include <istream>
#include <string>

namespace vl
{

/// Longest line a sprite file may have; a longer one ends the reading with a message.
const int MAX_SPRITE_LINE_LENGTH = 4096;

/// The integer at the start of text as atoi reads it (0 without digits), held to the range of
/// int where atoi's result would be undefined.
int textToInt(const std::string& text);

class SpriteLines
{
public:
    /// Reads file from where it stands; no line consumed yet.
    explicit SpriteLines(std::istream& init_file);

    /// The number of the line most recently consumed.
    int getLineNumber() const;

    /// Moves the count by delta, for lines consumed (or given back) without being read here.
    void countLines(int delta);

    /// One line without its line feed and one trailing carriage return; counted if count is
    /// true. A line cut off by the end of the file, or longer than MAX_SPRITE_LINE_LENGTH, is
    /// lost: empty result and a message, and nothing more is read.
    std::string getLine(bool count);

    /// Reads and counts one more line; true when the file ended right there (nothing, not
    /// even a line feed, after the last line). Otherwise extra holds what was there.
    bool endsHere(std::string& extra);

    /// The content lines between "<tag>" and "</tag>"; empty after an error or for an empty
    /// section. Counts the two tag lines only: the content lines are counted as they are used.
    std::deque<std::string> readData(const std::string& tag);

    /// Takes every line that starts with key out of lines (counting them); false when none
    /// did. value is then the last one's value: the text after key and one separator
    /// character, converted with textToInt.
    bool matchLineInt(std::deque<std::string>& lines, const char* key, int& value);

    /// As matchLineInt, keeping the value as text; empty when no line matches.
    std::string matchLineStr(std::deque<std::string>& lines, const char* key);

    /// Takes one frame of height rows of width characters and its "end" line from the front of
    /// lines; the empty frame after writing what is wrong.
    Frame readFrame(std::deque<std::string>& lines, int width, int height);

private:
    template <typename TakeValue>
    void takeMatchingLines(std::deque<std::string>& lines, const char* key, TakeValue take_value);
    Frame noMoreFrameData() const;
    bool readBounded(std::string& line);

    std::istream& file;
    int line_number; // of the line most recently consumed
};

} // namespace vl

#endif
