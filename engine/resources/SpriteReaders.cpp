/// Sprite file readers. Every problem is logged, most with its line number, and a failed file
/// leaves nothing behind: the partly built sprite is deleted with its unique_ptr.
#include "SpriteReaders.h"

#include "LogManager.h"
#include "SpriteLines.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <system_error>

namespace vl
{

namespace
{

// The header values both formats hold to the same rule: the least each may be.
struct SizeRule
{
    const char* key;    // in the robust header
    const char* name;   // in messages
    const char* detail; // what the simple format's reader says is missing
    // Compared with value < minimum. A minimum of 1 also refuses text without digits, since
    // textToInt turns that into 0.
    int minimum;
};

// readSimpleInt recognises this rule by its address, so it has to be passed on by reference; a
// copy would get the general message.
const SizeRule FRAMES_RULE = {"frames", "Number of frames", "frames (an integer)", 1};
const SizeRule WIDTH_RULE = {"width", "Width", "width (an integer)", 1};
const SizeRule HEIGHT_RULE = {"height", "Height", "height (an integer)", 1};
// Zero is a legal slowdown, and it is also what readRobustInt supplies when the key is absent.
const SizeRule SLOWDOWN_RULE = {"slowdown", "Slowdown", "slowdown (an integer)", 0};

// What a header says about the sprite, once its values have passed the rules.
struct Header
{
    int frames;
    int width;
    int height;
    int slowdown;
    Color color;
    // Zero stands for no transparent character. The simple format has no line for it, so there it
    // keeps the zero that the loader starts with.
    char transparency;
};

void logValidColors()
{
    const LogManager& log = LogManager::getInstance();
    log.writeLog("  Valid colors are: black, red, green, yellow,");
    log.writeLog("                    blue, magenta, cyan and white.");
}

void logHeaderValues(const Header& header)
{
    const LogManager& log = LogManager::getInstance();
    log.writeLog(5, "\t      Frames: %d", header.frames);
    log.writeLog(5, "\t       Width: %d", header.width);
    log.writeLog(5, "\t      Height: %d", header.height);
    log.writeLog(5, "\t    Slowdown: %d", header.slowdown);
}

// Kept apart from logHeaderValues because the robust loader resolves the colour only after the
// header values have been logged.
void logColor(Color color)
{
    LogManager::getInstance().writeLog(5, "\t       Color: %s", colorToString(color).c_str());
}

// The new sprite with the header's values, or null after the message.
std::unique_ptr<Sprite> newSprite(const Header& header, const char* reader)
{
    // The nothrow form gives null when the memory for the object can't be had, which the test
    // below turns into a message. The header must have passed its rules before this call, as
    // nothing is checked again here.
    std::unique_ptr<Sprite> p_sprite(new (std::nothrow) Sprite(header.frames));
    if (!p_sprite)
    {
        LogManager::getInstance().writeLog("RM::%s(): Error! Unable to create Sprite.", reader);
        return p_sprite;
    }
    p_sprite->setWidth(header.width);
    p_sprite->setHeight(header.height);
    p_sprite->setSlowdown(header.slowdown);
    p_sprite->setColor(header.color);
    p_sprite->setTransparency(header.transparency);
    return p_sprite;
}

// A header line of the simple format: its text, or empty after saying which value is missing.
std::string readSimpleLine(SpriteLines& in, const char* missing)
{
    std::string line = in.getLine(true);
    // A blank line and the end of the file both arrive as an empty string, so both are reported as
    // a missing value.
    if (line.empty())
    {
        const LogManager& log = LogManager::getInstance();
        log.writeLog("RM::loadSimpleSprite(): Error! Unexpected end of file.");
        log.writeLog("\tMissing %s.", missing);
    }
    return line;
}

// A number of the simple format's header: 0 with the value, or -1 after the messages.
int readSimpleInt(SpriteLines& in, const SizeRule& rule, int& value)
{
    const std::string line = readSimpleLine(in, rule.detail);
    if (line.empty())
    {
        return -1;
    }
    value = textToInt(line);
    if (value >= rule.minimum)
    {
        return 0;
    }
    const LogManager& log = LogManager::getInstance();
    // Both messages name the line just read, which is still the current one because readSimpleLine
    // counted it.
    if (&rule == &FRAMES_RULE)
    {
        log.writeLog("RM::loadSimpleSprite(): Error line %d! Number of frames is %d.",
                     in.getLineNumber(), value);
    }
    else
    {
        // Shows the text instead of the number, so that "abc" appears as written and not as the 0
        // it was converted to.
        log.writeLog("RM::loadSimpleSprite(): Error line %d! %s is '%s'.", in.getLineNumber(),
                     rule.name, line.c_str());
    }
    return -1;
}

// The frames of the simple format, row after row; -1 after the messages of the first fault.
int readSimpleFrames(SpriteLines& in, Sprite& sprite, int frames)
{
    const LogManager& log = LogManager::getInstance();
    const int width = sprite.getWidth();
    const int height = sprite.getHeight();
    for (int n = 0; n < frames; n++)
    {
        log.writeLog(15, "RM::loadSimpleSprite(): Reading frame %d.", n);
        std::string frame_str;
        for (int row = 1; row <= height; row++)
        {
            const std::string line = in.getLine(true);
            // The width is at least 1 by its rule, so an empty line can't be a valid row and is
            // treated as the end of the data.
            if (line.empty())
            {
                log.writeLog("RM::loadSimpleSprite(): Error! Unexpected end of file.");
                return logFailure("\tReading frame %d of %d, row %d of %d.", n + 1, frames, row,
                                  height);
            }
            if (line.size() != static_cast<std::size_t>(width))
            {
                log.writeLog("RM::loadSimpleSprite(): Error line %d!", in.getLineNumber());
                return logFailure("\tWidth is %zu, expected %d.", line.size(), width);
            }
            // Each row has exactly width characters by now, so the finished string holds width
            // times height of them, row after row.
            frame_str += line;
        }
        if (sprite.addFrame(Frame(width, height, frame_str)) != 0)
        {
            log.writeLog("RM::loadSimpleSprite(): Error! Cannot add Frame.");
            // The frame just refused is not in the sprite's count, hence the added 1.
            return logFailure("\tFramecount is %d, max is %d.", sprite.getFrameCount() + 1, frames);
        }
    }
    return 0;
}

// The simple format ends right after the last row's line feed.
int checkSimpleEnd(SpriteLines& in)
{
    std::string extra;
    // endsHere counts the line it tries to read, so the number logged below is that of the extra
    // data.
    if (in.endsHere(extra))
    {
        return 0;
    }
    const LogManager& log = LogManager::getInstance();
    log.writeLog("RM::loadSimpleSprite(): Error line %d!", in.getLineNumber());
    return logFailure("\tExtra file data: '%s'", extra.c_str());
}

// A number of the robust header: 0 with the value (fallback when the key is absent and
// optional), or -1 after the message.
int readRobustInt(SpriteLines& in,
                  std::deque<std::string>& header,
                  const SizeRule& rule,
                  bool required,
                  int& value)
{
    const LogManager& log = LogManager::getInstance();
    // A match also removes the line from header. Whatever is left once all keys have been asked
    // for is therefore unused, which warnUnusedLines relies on.
    if (!in.matchLineInt(header, rule.key, value))
    {
        if (required)
        {
            return logFailure("RM::loadRobustSprite(): Error! Missing '%s' in header.", rule.key);
        }
        log.writeLog(5, "RM::loadRobustSprite(): Warning! No '%s' in header.", rule.key);
        // Set here because matchLineInt leaves value alone when the key is absent.
        value = 0;
        return 0;
    }
    // If the key occurs several times, this tests the last value, the one matchLineInt keeps.
    if (value < rule.minimum)
    {
        return logFailure(
            "RM::loadRobustSprite(): Error! %s is %d in header; it must be %d or more.", rule.name,
            value, rule.minimum);
    }
    return 0;
}

// "default" is the robust format's own name for white.
int robustColor(const std::string& name, Color& color)
{
    // Tested before the general colour names. readRobustHeader supplies this same word when the
    // header has no colour, so a missing colour and a written "default" take one path.
    if (name == "default")
    {
        color = COLOR_DEFAULT;
        return 0;
    }
    if (colorFromName(name, color) == 0)
    {
        return 0;
    }
    LogManager::getInstance().writeLog("RM::loadRobustSprite(): Error! Unrecognized color '%s'.",
                                       name.c_str());
    logValidColors();
    return -1;
}

// Reports the lines without removing or counting them; readRobustHeader adds the header's
// leftovers to the line count itself.
void warnUnusedLines(const std::deque<std::string>& lines, const char* section)
{
    if (lines.empty())
    {
        return;
    }
    const LogManager& log = LogManager::getInstance();
    log.writeLog(1, "RM::loadRobustSprite(): Warning! Unused %s lines:", section);
    for (const std::string& line : lines)
    {
        log.writeLog(1, "\t'%s'", line.c_str());
    }
}

// The robust header's values but the colour, which is checked once the body has been read;
// its name goes to color_name. 0, or -1 after the messages of the first fault.
int readRobustHeader(SpriteLines& in,
                     std::deque<std::string>& lines,
                     Header& header,
                     std::string& color_name)
{
    const LogManager& log = LogManager::getInstance();
    // Evaluation stops at the first fault, so one missing or invalid value gives one error message
    // and later keys are not looked at.
    if (readRobustInt(in, lines, FRAMES_RULE, true, header.frames) != 0 ||
        readRobustInt(in, lines, WIDTH_RULE, true, header.width) != 0 ||
        readRobustInt(in, lines, HEIGHT_RULE, true, header.height) != 0)
    {
        return -1;
    }
    color_name = in.matchLineStr(lines, "color");
    if (color_name.empty())
    {
        log.writeLog(5, "RM::loadRobustSprite(): Warning! No 'color' in header.");
        color_name = "default";
    }
    const std::string transparency_text = in.matchLineStr(lines, "transparency");
    // Only the first character of the value is used: "transparency #" gives '#', and anything
    // after it is ignored.
    header.transparency = transparency_text.empty() ? 0 : transparency_text[0];
    if (transparency_text.empty())
    {
        log.writeLog(5, "RM::loadRobustSprite(): Warning! No 'transparency' in header.");
    }
    if (readRobustInt(in, lines, SLOWDOWN_RULE, false, header.slowdown) != 0)
    {
        return -1;
    }
    warnUnusedLines(lines, "HEADER");
    in.countLines(static_cast<int>(lines.size()));
    logHeaderValues(header);
    if (header.transparency != 0)
    {
        log.writeLog(5, "\tTransparency: %c", header.transparency);
    }
    else
    {
        log.writeLog(5, "\tTransparency: (none)");
    }
    return 0;
}

// The frames of the robust body; -1 after the messages of the first fault.
int readRobustFrames(SpriteLines& in, std::deque<std::string>& body, Sprite& sprite, int frames)
{
    const LogManager& log = LogManager::getInstance();
    for (int n = 0; n < frames; n++)
    {
        // Each call takes its rows and the "end" line from the front of body, so the next call
        // starts at the next frame. Lines beyond the last frame stay in body for loadRobustSprite
        // to find.
        const Frame frame = in.readFrame(body, sprite.getWidth(), sprite.getHeight());
        // readFrame signals a fault with an empty frame. Width and height are at least 1, so a
        // good frame has at least one character and can't be mistaken for that.
        if (frame.getString().empty())
        {
            return logFailure("RM::loadRobustSprite(): Error! No frame data to add.");
        }
        if (sprite.addFrame(frame) != 0)
        {
            log.writeLog("RM::loadRobustSprite(): Error! Cannot add Frame.");
            return logFailure("\tFramecount is %d, max is %d", sprite.getFrameCount() + 1, frames);
        }
    }
    return 0;
}

} // namespace

Sprite* loadSimpleSprite(std::istream& file)
{
    SpriteLines in(file);
    Header header{0, 0, 0, 0, COLOR_DEFAULT, 0};
    // The calls run left to right and each consumes one line, so their order is the order of the
    // lines in the file and can't be changed freely.
    if (readSimpleInt(in, FRAMES_RULE, header.frames) != 0 ||
        readSimpleInt(in, WIDTH_RULE, header.width) != 0 ||
        readSimpleInt(in, HEIGHT_RULE, header.height) != 0 ||
        readSimpleInt(in, SLOWDOWN_RULE, header.slowdown) != 0)
    {
        return nullptr;
    }
    const std::string color_line = readSimpleLine(in, "color (a string)");
    if (color_line.empty())
    {
        return nullptr;
    }
    if (colorFromName(color_line, header.color) != 0)
    {
        LogManager::getInstance().writeLog(
            "RM::loadSimpleSprite(): Error line %d! Unrecognized color '%s'.", in.getLineNumber(),
            color_line.c_str());
        logValidColors();
        return nullptr;
    }
    logHeaderValues(header);
    logColor(header.color);
    std::unique_ptr<Sprite> p_sprite = newSprite(header, "loadSimpleSprite");
    // The null test has to come first because the next call dereferences the pointer. The end
    // check is meaningful only after every row has been consumed.
    if (!p_sprite || readSimpleFrames(in, *p_sprite, header.frames) != 0 || checkSimpleEnd(in) != 0)
    {
        return nullptr;
    }
    // Gives up ownership to the caller. On the earlier returns after its creation the unique_ptr
    // deletes the sprite instead.
    return p_sprite.release();
}

Sprite* loadRobustSprite(std::istream& file)
{
    const LogManager& log = LogManager::getInstance();
    SpriteLines in(file);
    // The sections are read in the fixed order HEADER, BODY, FOOTER; readData accepts nothing but
    // the expected opening tag as the next line.
    std::deque<std::string> header_lines = in.readData("HEADER");
    Header header{0, 0, 0, 0, COLOR_DEFAULT, 0};
    std::string color_name;
    if (header_lines.empty() || readRobustHeader(in, header_lines, header, color_name) != 0)
    {
        return nullptr;
    }
    std::deque<std::string> body = in.readData("BODY");
    // An unknown colour is reported only after the body has been read, so a fault in the body's
    // tags is the one that shows up first.
    if (body.empty() || robustColor(color_name, header.color) != 0)
    {
        return nullptr;
    }
    std::unique_ptr<Sprite> p_sprite = newSprite(header, "loadRobustSprite");
    if (!p_sprite)
    {
        return nullptr;
    }
    logColor(header.color);
    in.countLines(-1); // back on the "<BODY>" line: the frames count their own lines
    if (readRobustFrames(in, body, *p_sprite, header.frames) != 0)
    {
        return nullptr;
    }
    in.countLines(1);
    if (!body.empty())
    {
        log.writeLog(1, "RM::loadRobustSprite(): Error! Extra BODY:");
        for (const std::string& line : body)
        {
            log.writeLog("\tline %d: %s", in.getLineNumber(), line.c_str());
            in.countLines(1);
        }
        return nullptr;
    }

    std::deque<std::string> footer = in.readData("FOOTER");
    if (footer.empty())
    {
        return nullptr;
    }
    // The version must be present with some text, but its value is not compared with anything.
    if (in.matchLineStr(footer, "version").empty())
    {
        log.writeLog("RM::loadRobustSprite(): Error! Missing '%s' in FOOTER (line %d).", "version",
                     in.getLineNumber());
        return nullptr;
    }
    warnUnusedLines(footer, "FOOTER");
    return p_sprite.release();
}

Sprite* readSpriteFile(std::istream& file, const std::string& label)
{
    const LogManager& log = LogManager::getInstance();
    // A temporary reader looks at the first line without counting it. The chosen loader makes its
    // own reader, which starts at zero again, so the stream must go back to the beginning and
    // therefore has to be seekable.
    const std::string first_line = SpriteLines(file).getLine(false);
    file.clear(); // a file of one unfinished line has set end of file; the seek needs it clear
    file.seekg(0);
    Sprite* p_sprite = nullptr;
    if (first_line == "<HEADER>")
    {
        log.writeLog(1, "RM::loadSprite(): assuming robust sprite file format.");
        p_sprite = loadRobustSprite(file);
    }
    else if (textToInt(first_line) > 0)
    {
        // The simple format begins with its frame count, so a positive number identifies it. A
        // first line of "0" is reported as an unknown format and doesn't reach the frames rule.
        log.writeLog(1, "RM::loadSprite(): assuming simple sprite file format.");
        p_sprite = loadSimpleSprite(file);
    }
    else
    {
        log.writeLog("RM::loadSprite(): Error! Unknown sprite file format.");
        log.writeLog("RM::loadSprite(): First line is '%s'.", first_line.c_str());
    }
    if (p_sprite == nullptr)
    {
        log.writeLog("RM::loadSprite(): Sprite '%s' NOT loaded.", label.c_str());
    }
    return p_sprite;
}

Sprite* readSpriteFile(const std::string& filename, const std::string& label)
{
    const LogManager& log = LogManager::getInstance();
    std::error_code error;
    // The error_code forms report failure without throwing. A path that doesn't exist skips the
    // regular-file test and gets the "Cannot open" message below.
    const bool exists = std::filesystem::exists(filename, error);
    if (exists && !std::filesystem::is_regular_file(filename, error))
    {
        log.writeLog("RM::loadSprite(): Error! '%s' is not a regular file.", filename.c_str());
        log.writeLog("RM::loadSprite(): Sprite '%s' not loaded.", label.c_str());
        return nullptr;
    }
    // Binary mode hands over the bytes without line-end translation; getLine takes off carriage
    // returns itself.
    std::ifstream file(filename, std::ios::binary);
    if (!file.is_open())
    {
        log.writeLog("RM::loadSprite(): Error! Cannot open file '%s'.", filename.c_str());
        log.writeLog("RM::loadSprite(): Sprite '%s' not loaded.", label.c_str());
        return nullptr;
    }
    return readSpriteFile(file, label);
}

} // namespace vl
