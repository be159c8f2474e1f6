/// Sprite file readers. Every problem is logged, most with its line number, and a failed file
/// leaves nothing behind: the partly built sprite is deleted with its unique_ptr.
#include "SpriteReaders.h"

#include "LogManager.h"
#include "SpriteLines.h"

#include <memory>
#include <new>

namespace vl
{

namespace
{

void logValidColors()
{
    const LogManager& log = LogManager::getInstance();
    log.writeLog("  Valid colors are: black, red, green, yellow,");
    log.writeLog("                    blue, magenta, cyan and white.");
}

void logHeaderValues(int frames, int width, int height, int slowdown)
{
    const LogManager& log = LogManager::getInstance();
    log.writeLog(5, "\t      Frames: %d", frames);
    log.writeLog(5, "\t       Width: %d", width);
    log.writeLog(5, "\t      Height: %d", height);
    log.writeLog(5, "\t    Slowdown: %d", slowdown);
}

std::unique_ptr<Sprite> newSprite(int frames, const char* reader)
{
    std::unique_ptr<Sprite> p_sprite(new (std::nothrow) Sprite(frames));
    if (!p_sprite)
    {
        LogManager::getInstance().writeLog("RM::%s(): Error! Unable to create Sprite.", reader);
    }
    return p_sprite;
}

// A header line of the simple format: its text, or empty after saying which value is missing.
std::string readSimpleLine(std::istream& file, const char* missing)
{
    std::string line = getLine(file, true);
    if (line.empty())
    {
        const LogManager& log = LogManager::getInstance();
        log.writeLog("RM::loadSimpleSprite(): Error! Unexpected end of file.");
        log.writeLog("\tMissing %s.", missing);
    }
    return line;
}

// Width, height or slowdown of the simple format: 0 with the value, or -1 after the messages.
int readSimpleInt(
    std::istream& file, const char* missing, const char* name, int minimum, int& value)
{
    const std::string line = readSimpleLine(file, missing);
    if (line.empty())
    {
        return -1;
    }
    value = textToInt(line);
    if (value < minimum)
    {
        LogManager::getInstance().writeLog("RM::loadSimpleSprite(): Error line %d! %s is '%s'.",
                                           line_number, name, line.c_str());
        return -1;
    }
    return 0;
}

// The frames of the simple format, row after row; -1 after the messages of the first fault.
int readSimpleFrames(std::istream& file, Sprite& sprite, int frames)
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
            const std::string line = getLine(file, true);
            if (line.empty())
            {
                log.writeLog("RM::loadSimpleSprite(): Error! Unexpected end of file.");
                log.writeLog("\tReading frame %d of %d, row %d of %d.", n + 1, frames, row, height);
                return -1;
            }
            if (line.size() != static_cast<std::size_t>(width))
            {
                log.writeLog("RM::loadSimpleSprite(): Error line %d!", line_number);
                log.writeLog("\tWidth is %zu, expected %d.", line.size(), width);
                return -1;
            }
            frame_str += line;
        }
        if (sprite.addFrame(Frame(width, height, frame_str)) != 0)
        {
            log.writeLog("RM::loadSimpleSprite(): Error! Cannot add Frame.");
            log.writeLog("\tFramecount is %d, max is %d.", sprite.getFrameCount() + 1, frames);
            return -1;
        }
    }
    return 0;
}

// The simple format ends right after the last row's line feed.
int checkSimpleEnd(std::istream& file)
{
    std::string line;
    std::getline(file, line);
    line_number++;
    if (file.eof() && line.empty())
    {
        return 0;
    }
    if (!line.empty() && line.back() == '\r')
    {
        line.pop_back();
    }
    const LogManager& log = LogManager::getInstance();
    log.writeLog("RM::loadSimpleSprite(): Error line %d!", line_number);
    log.writeLog("\tExtra file data: '%s'", line.c_str());
    return -1;
}

// The frames of the robust body; -1 after the messages of the first fault.
int readRobustFrames(std::deque<std::string>& body, Sprite& sprite, int frames)
{
    const LogManager& log = LogManager::getInstance();
    for (int n = 0; n < frames; n++)
    {
        const Frame frame = readFrame(body, sprite.getWidth(), sprite.getHeight());
        if (frame.getString().empty())
        {
            log.writeLog("RM::loadRobustSprite(): Error! No frame data to add.");
            return -1;
        }
        if (sprite.addFrame(frame) != 0)
        {
            log.writeLog("RM::loadRobustSprite(): Error! Cannot add Frame.");
            log.writeLog("\tFramecount is %d, max is %d", sprite.getFrameCount() + 1, frames);
            return -1;
        }
    }
    return 0;
}

// "default" is the robust format's own name for white.
int robustColor(const std::string& name, Color& color)
{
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

void warnAbsentKey(const char* key)
{
    LogManager::getInstance().writeLog(5, "RM::loadRobustSprite(): Warning! No '%s' in header.",
                                       key);
}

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

} // namespace

Sprite* loadSimpleSprite(std::istream& file)
{
    const LogManager& log = LogManager::getInstance();
    const std::string frames_line = readSimpleLine(file, "frames (an integer)");
    if (frames_line.empty())
    {
        return nullptr;
    }
    const int frames = textToInt(frames_line);
    if (frames < 1)
    {
        log.writeLog("RM::loadSimpleSprite(): Error line %d! Number of frames is %d.", line_number,
                     frames);
        return nullptr;
    }
    int width = 0;
    int height = 0;
    int slowdown = 0;
    if (readSimpleInt(file, "width (an integer)", "Width", 1, width) != 0 ||
        readSimpleInt(file, "height (an integer)", "Height", 1, height) != 0 ||
        readSimpleInt(file, "slowdown (an integer)", "Slowdown", 0, slowdown) != 0)
    {
        return nullptr;
    }
    const std::string color_line = readSimpleLine(file, "color (a string)");
    if (color_line.empty())
    {
        return nullptr;
    }
    Color color = COLOR_DEFAULT;
    if (colorFromName(color_line, color) != 0)
    {
        log.writeLog("RM::loadSimpleSprite(): Error line %d! Unrecognized color '%s'.", line_number,
                     color_line.c_str());
        logValidColors();
        return nullptr;
    }
    logHeaderValues(frames, width, height, slowdown);
    log.writeLog(5, "\t       Color: %s", colorToString(color).c_str());

    std::unique_ptr<Sprite> p_sprite = newSprite(frames, "loadSimpleSprite");
    if (!p_sprite)
    {
        return nullptr;
    }
    p_sprite->setWidth(width);
    p_sprite->setHeight(height);
    p_sprite->setSlowdown(slowdown);
    p_sprite->setColor(color);
    p_sprite->setTransparency(0);
    if (readSimpleFrames(file, *p_sprite, frames) != 0 || checkSimpleEnd(file) != 0)
    {
        return nullptr;
    }
    return p_sprite.release();
}

Sprite* loadRobustSprite(std::istream& file)
{
    const LogManager& log = LogManager::getInstance();
    std::deque<std::string> header = readData(file, "HEADER");
    if (header.empty())
    {
        return nullptr;
    }
    const char* const required[] = {"frames", "width", "height"};
    int sizes[3] = {};
    for (int i = 0; i < 3; i++)
    {
        sizes[i] = matchLineInt(header, required[i]);
        if (sizes[i] == -1)
        {
            log.writeLog("RM::loadRobustSprite(): Error! Missing '%s' in header.", required[i]);
            return nullptr;
        }
    }
    const int frames = sizes[0];
    const int width = sizes[1];
    const int height = sizes[2];
    std::string color_name = matchLineStr(header, "color");
    if (color_name.empty())
    {
        warnAbsentKey("color");
        color_name = "default";
    }
    const std::string transparency_text = matchLineStr(header, "transparency");
    const char transparency = transparency_text.empty() ? 0 : transparency_text[0];
    if (transparency_text.empty())
    {
        warnAbsentKey("transparency");
    }
    int slowdown = matchLineInt(header, "slowdown");
    if (slowdown == -1)
    {
        warnAbsentKey("slowdown");
        slowdown = 0;
    }
    warnUnusedLines(header, "HEADER");
    line_number += static_cast<int>(header.size());
    logHeaderValues(frames, width, height, slowdown);
    if (transparency != 0)
    {
        log.writeLog(5, "\tTransparency: %c", transparency);
    }
    else
    {
        log.writeLog(5, "\tTransparency: (none)");
    }

    std::deque<std::string> body = readData(file, "BODY");
    if (body.empty())
    {
        return nullptr;
    }
    std::unique_ptr<Sprite> p_sprite = newSprite(frames, "loadRobustSprite");
    if (!p_sprite)
    {
        return nullptr;
    }
    p_sprite->setWidth(width);
    p_sprite->setHeight(height);
    p_sprite->setSlowdown(slowdown);
    p_sprite->setTransparency(transparency);
    Color color = COLOR_DEFAULT;
    if (robustColor(color_name, color) != 0)
    {
        return nullptr;
    }
    p_sprite->setColor(color);
    log.writeLog(5, "\t       Color: %s", colorToString(color).c_str());

    line_number--; // back on the "<BODY>" line: the frames count their own lines
    if (readRobustFrames(body, *p_sprite, frames) != 0)
    {
        return nullptr;
    }
    line_number++;
    if (!body.empty())
    {
        log.writeLog(1, "RM::loadRobustSprite(): Error! Extra BODY:");
        for (const std::string& line : body)
        {
            log.writeLog("\tline %d: %s", line_number, line.c_str());
            line_number++;
        }
        return nullptr;
    }

    std::deque<std::string> footer = readData(file, "FOOTER");
    if (footer.empty())
    {
        return nullptr;
    }
    if (matchLineStr(footer, "version").empty())
    {
        log.writeLog("RM::loadRobustSprite(): Error! Missing '%s' in FOOTER (line %d).", "version",
                     line_number);
        return nullptr;
    }
    warnUnusedLines(footer, "FOOTER");
    return p_sprite.release();
}

Sprite* readSpriteFile(std::istream& file, const std::string& label)
{
    const LogManager& log = LogManager::getInstance();
    line_number = 0;
    const std::string first_line = getLine(file, false);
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

} // namespace vl
