/// Reading sprite files line by line and section by section, keeping the line count.
#include "SpriteLines.h"

#include "LogManager.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace vl
{

// Text is drawn from the stream through one bounded read, which getLine, endsHere and, through
// getLine, readData build on. A section is read whole into a deque first, and the match and frame
// methods then take lines out of it. The line counter is advanced partly while reading and partly
// while those stored lines are used, so it names the right line only when the calls follow the
// file's order. A line that is too long marks the stream bad, which makes later reads return at
// once.
int textToInt(const std::string& text)
{
    // The width of long depends on the platform, and strtol itself stops at the limits of long.
    // With a 64-bit long, "3000000000" arrives intact and is cut to INT_MAX below; with a 32-bit
    // long, strtol has already returned that same limit.
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT_MAX)
    {
        return INT_MAX;
    }
    if (value < INT_MIN)
    {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

SpriteLines::SpriteLines(std::istream& init_file)
    : file(init_file)
    , line_number(0)
{
}

int SpriteLines::getLineNumber() const
{
    return line_number;
}

void SpriteLines::countLines(int delta)
{
    line_number += delta;
}

// One line up to its line feed, keeping at most MAX_SPRITE_LINE_LENGTH characters: a file with
// no line feeds (a huge binary) can never fill memory. True when a whole line was read (its
// line feed was there). A line too long is written about once, and then nothing more is read.
bool SpriteLines::readBounded(std::string& line)
{
    line.clear();
    if (file.bad())
    {
        return false;
    }
    // Two bytes more than the limit: one for the terminating null, and one so that a 4097th
    // character can be stored and recognised as too many. A carriage return before the line feed
    // counts towards the limit here, because getLine removes it later.
    char buffer[MAX_SPRITE_LINE_LENGTH + 2];
    file.getline(buffer, sizeof(buffer));
    // The stream stays good only if the line feed was found. Text cut off by the end of the file
    // sets eof, so gcount holds no line feed to subtract.
    const bool whole = file.good();
    const std::streamsize stored = file.gcount() - (whole ? 1 : 0); // less the line feed
    if (stored > MAX_SPRITE_LINE_LENGTH || (file.fail() && !file.eof()))
    {
        LogManager::getInstance().writeLog(
            "getLine(): Error! Line %d is longer than %d characters.", line_number + 1,
            MAX_SPRITE_LINE_LENGTH);
        // The bad state is what later calls test first, so the message appears once and getLine
        // adds no end-of-file message of its own.
        file.setstate(std::ios::badbit);
        return false;
    }
    line.assign(buffer, static_cast<std::size_t>(std::max<std::streamsize>(stored, 0)));
    return whole;
}

std::string SpriteLines::getLine(bool count)
{
    std::string line;
    if (!readBounded(line))
    {
        // A bad stream has already been reported, so only a plain end of file is logged here.
        if (!file.bad())
        {
            LogManager::getInstance().writeLog("getLine(): Error! Unexpected end of file.");
        }
        return "";
    }
    // Dropping the carriage return lets files with Windows line ends match the tags and the frame
    // width exactly.
    if (!line.empty() && line.back() == '\r')
    {
        line.pop_back();
    }
    if (count)
    {
        line_number++;
    }
    return line;
}

bool SpriteLines::endsHere(std::string& extra)
{
    const bool whole = readBounded(extra);
    // Counted even when nothing was there, so that getLineNumber names the line of the extra data
    // if there is some.
    line_number++;
    // A lone line feed also leaves extra empty but reads as a whole line, and leftover text
    // without a line feed reaches the end of file with extra filled. Neither counts as the end.
    if (!whole && file.eof() && extra.empty())
    {
        return true;
    }
    if (!extra.empty() && extra.back() == '\r')
    {
        extra.pop_back();
    }
    return false;
}

std::deque<std::string> SpriteLines::readData(const std::string& tag)
{
    const LogManager& log = LogManager::getInstance();
    const std::string open = "<" + tag + ">";
    const std::string close = "</" + tag + ">";
    const std::string first = getLine(true);
    if (first != open)
    {
        log.writeLog("readData(): Error line %d! Expected '%s', have '%s'.", line_number,
                     open.c_str(), first.c_str());
        return {};
    }
    std::deque<std::string> lines;
    while (true)
    {
        std::string line = getLine(false);
        if (line == close)
        {
            line_number++;
            return lines;
        }
        // getLine gives an empty string for a blank line as well as for a failed read, so a blank
        // line inside a section also ends it with this error.
        if (line.empty())
        {
            log.writeLog("readData(): Error! Never encountered '%s'.", close.c_str());
            return {};
        }
        lines.push_back(std::move(line));
    }
}

// Removes every line that starts with key, counting each, and hands its value (the text after
// key and one separator character; empty for a bare key) to take_value in file order.
template <typename TakeValue>
void SpriteLines::takeMatchingLines(std::deque<std::string>& lines,
                                    const char* key,
                                    TakeValue take_value)
{
    const std::size_t key_length = std::strlen(key);
    std::size_t kept = 0;
    // One pass that keeps the other lines in order: cost stays linear in the section's size.
    for (std::size_t i = 0; i < lines.size(); i++)
    {
        std::string& line = lines[i];
        if (line.compare(0, key_length, key) == 0)
        {
            line_number++;
            // For key "frames" and line "frames 5" the value starts at index 7, giving "5". A bare
            // key has no separator to skip, and the size test keeps substr within the line.
            const std::string value =
                line.size() > key_length ? line.substr(key_length + 1) : std::string();
            take_value(line, value);
        }
        else
        {
            // Until the first match each line is already in its place, and moving a string onto
            // itself could lose its text.
            if (kept != i)
            {
                lines[kept] = std::move(line);
            }
            kept++;
        }
    }
    lines.resize(kept);
}

bool SpriteLines::matchLineInt(std::deque<std::string>& lines, const char* key, int& value)
{
    bool found = false;
    takeMatchingLines(lines, key,
                      [&](const std::string& line, const std::string& text)
                      {
                          if (found)
                          {
                              LogManager::getInstance().writeLog(
                                  1, "matchLineInt(): Warning! '%s' matches multiple lines.",
                                  line.c_str());
                          }
                          found = true;
                          // Later matches overwrite earlier ones. Without a match value is left
                          // untouched, so the caller must supply its own default.
                          value = textToInt(text);
                      });
    return found;
}

std::string SpriteLines::matchLineStr(std::deque<std::string>& lines, const char* key)
{
    std::string text;
    takeMatchingLines(lines, key,
                      [&text](const std::string& line, const std::string& value)
                      {
                          if (!text.empty())
                          {
                              LogManager::getInstance().writeLog(
                                  1, "matchLineStr(): Warning! '%s' matches multiple lines.",
                                  line.c_str());
                          }
                          // The last match wins even if it is a bare key, which then makes the
                          // result empty, just as if no line had matched.
                          text = value;
                      });
    return text;
}

// The body ran out before a frame was complete.
Frame SpriteLines::noMoreFrameData() const
{
    // Nothing was taken for the missing line, so the count still stands on the last one used and
    // the message names the one after it.
    LogManager::getInstance().writeLog("\tError! Line %d: No more frame data before 'end'.",
                                       line_number + 1);
    return Frame();
}

Frame SpriteLines::readFrame(std::deque<std::string>& lines, int width, int height)
{
    const LogManager& log = LogManager::getInstance();
    std::string frame_str;
    for (int row = 0; row < height; row++)
    {
        if (lines.empty())
        {
            return noMoreFrameData();
        }
        line_number++;
        const std::string& line = lines.front();
        if (line.size() != static_cast<std::size_t>(width))
        {
            log.writeLog("\tError! Line %d: Line length is %zu (frame width is %d).", line_number,
                         line.size(), width);
            log.writeLog("\tLine %d: '%s'", line_number, line.c_str());
            return Frame();
        }
        // Rows are joined without separators: "abc" and "def" become "abcdef" for a 3 by 2 frame.
        // The append must come before pop_front, which destroys the string that line refers to.
        frame_str += line;
        lines.pop_front();
    }
    if (lines.empty())
    {
        return noMoreFrameData();
    }
    line_number++;
    if (lines.front() != "end")
    {
        log.writeLog("\tError! Line %d: Expected '%s'.", line_number, "end");
        log.writeLog("\tLine %d: '%s'", line_number, lines.front().c_str());
        return Frame();
    }
    lines.pop_front();
    return Frame(width, height, frame_str);
}

} // namespace vl
