/// Reading and applying the configuration file.
#include "Config.h"

#include "KeyValueText.h"
#include "KnownKeys.h"
#include "LogManager.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string_view>

namespace vl
{

namespace
{

const int STYLE_DEFAULT = 5; // title bar and close button
const int STYLE_FULLSCREEN = 8;

// Lower-case colour names as configuration files spell them, in Color order.
const char* const COLOR_NAMES[] = {"black", "red",     "green", "yellow",
                                   "blue",  "magenta", "cyan",  "white"};

// The position in COLOR_NAMES is the result, so the table's order is the mapping: "yellow" gives
// 3. The match is exact, and "Yellow" or an unlisted name gives -1.
int colorNumber(const std::string& name)
{
    // The bound must equal the number of names in the table; a longer one would read past its end.
    for (int i = 0; i < 8; i++)
    {
        if (name == COLOR_NAMES[i])
        {
            return i;
        }
    }
    return -1;
}

// Every key the engine reads: the settings below and those its managers read with getValue.
// A new key must be added here, or checkKeys calls it unknown.
const char* const ENGINE_KEYS[] = {
    "frame_time",
    "font_scale",
    "window_horizontal_pixels",
    "window_vertical_pixels",
    "window_horizontal_chars",
    "window_vertical_chars",
    "window_background_color",
    "window_style",
    "window_title",
    "show_mouse",
    "headless",
    "font_file",
    "logfile",
    "random_seed",
    "networking",
    "grid_width",
    "grid_height",
    "quadtree_depth",
    "quadtree_threshold",
    "screen_capture",
    "display",
    "terminal_key_release",
    "terminal_repeat_delay",
    "input_record",
    "input_replay",
    "max_message_size",
    "max_send_queue",
    "max_sockets",
    "idle_timeout",
};

const char* boolText(bool value)
{
    return value ? "true" : "false";
}

// Each applies the key's value to its setting; a missing key or an empty value changes nothing.

void applyInt(const KeyValueText& text, const char* key, int& setting)
{
    const std::string value = text.getValue(key);
    if (!value.empty())
    {
        // atoi takes the leading digits and ignores the rest: "80x" sets 80, and a value with no
        // number at all sets 0 instead of keeping the old setting.
        setting = std::atoi(value.c_str());
    }
}

// Frame times beyond this many milliseconds would overflow the loop's microsecond arithmetic;
// sixteen minutes a frame is no game anyway.
const long MAX_FRAME_TIME = 1000000;

// As applyInt, holding the value to 0..MAX_FRAME_TIME with a message.
void applyFrameTime(const KeyValueText& text, int& setting)
{
    const std::string value = text.getValue("frame_time");
    if (value.empty())
    {
        return;
    }
    const long number = std::strtol(value.c_str(), nullptr, 10); // saturates where atoi fails
    // Worked values: "5000000" is held to 1000000 and "-5" to 0, both with the message below. Text
    // without a number parses as 0, which is in range, so it sets 0 silently.
    const long held = std::min(std::max(number, 0L), MAX_FRAME_TIME);
    if (held != number)
    {
        LogManager::getInstance().writeLog(
            "Config::loadConfig(): Warning! frame_time '%s' is outside 0 to %ld ms; using %ld.",
            value.c_str(), MAX_FRAME_TIME, held);
    }
    // The cast loses nothing, because the clamp has already brought the value within the range of
    // int.
    setting = static_cast<int>(held);
}

// Same parsing rule as applyInt, with fractions: "1.5" sets 1.5, and text that starts with no
// number sets 0.
void applyFloat(const KeyValueText& text, const char* key, float& setting)
{
    const std::string value = text.getValue(key);
    if (!value.empty())
    {
        setting = static_cast<float>(std::atof(value.c_str()));
    }
}

void applyBool(const KeyValueText& text, const char* key, bool& setting)
{
    const std::string value = text.getValue(key);
    if (!value.empty())
    {
        // Only the exact word "true" switches a setting on. Any other non-empty value, such as
        // "True", "yes" or "1", switches it off, even if it was on before.
        setting = value == "true";
    }
}

void applyText(const KeyValueText& text, const char* key, std::string& setting)
{
    const std::string value = text.getValue(key);
    if (!value.empty())
    {
        setting = value;
    }
}

// The setting is written only after the name has been found, so an unknown color leaves the
// previous one in force and it stays an index into COLOR_NAMES.
void applyColor(const KeyValueText& text, int& setting)
{
    const std::string value = text.getValue("window_background_color");
    if (value.empty())
    {
        return;
    }
    const int color = colorNumber(value);
    if (color < 0)
    {
        LogManager::getInstance().writeLog("loadConfig(): Unsupported window color '%s'",
                                           value.c_str());
        return;
    }
    setting = color;
}

void applyStyle(const KeyValueText& text, int& setting)
{
    const std::string value = text.getValue("window_style");
    if (value == "fullscreen")
    {
        setting = STYLE_FULLSCREEN;
    }
    else if (value == "default")
    {
        setting = STYLE_DEFAULT;
    }
    else if (!value.empty())
    {
        // An empty value falls through all the branches silently; only a non-empty, unknown style
        // is logged, and the setting keeps its old value.
        LogManager::getInstance().writeLog("loadConfig(): Unsupported window style '%s'",
                                           value.c_str());
    }
}

} // namespace

Config::Config()
{
    // Going through reset() gives the settings their defaults and makes parsed non-null before
    // getValue() or checkKeys() can dereference it.
    reset();
}

// Returns to the state of a new Config: default settings, no loaded text and no game keys. A game
// that still needs its own keys accepted has to call addKey() again afterwards.
void Config::reset()
{
    config_string.clear();
    // A parser over empty text rather than a null pointer, so lookups need no check before the
    // first load.
    parsed = std::make_unique<KeyValueText>("");
    game_keys.clear();
    window_horizontal_pixels = 1024;
    window_vertical_pixels = 768;
    window_horizontal_chars = 80;
    window_vertical_chars = 24;
    window_style = STYLE_DEFAULT;
    window_background_color = 0;
    frame_time = 33;
    font_scale = 2.0f;
    window_title = WINDOW_TITLE_DEFAULT;
    show_mouse = false;
    headless = false;
    font_file = FONT_FILE_DEFAULT;
    logfile = LOGFILE_NAME;
    random_seed = 0;
    networking = false;
    quadtree_threshold = 1;
    quadtree_depth = 10;
    grid_width = 20;
    grid_height = 8;
}

Config::~Config() = default;

// Built on the first call; until loadConfig() runs, the getters return the defaults set by
// reset().
Config& Config::getInstance()
{
    static Config config;
    return config;
}

// Joins the file's lines into one string without line breaks, so the text itself must separate the
// entries: the lines "a:1," and "b:2," become "a:1,b:2,".
std::string Config::readConfig() const
{
    const char* p_env = std::getenv("VELLUMAR_CONFIG");
    // A variable that is set always decides the name: if its file cannot be opened,
    // CONFIG_FILENAME is not tried instead.
    const std::string filename = p_env != nullptr ? p_env : CONFIG_FILENAME;
    std::ifstream file(filename);
    if (!file.is_open())
    {
        LogManager::getInstance().writeLog(
            1, "Config::readConfig(): Cannot open Vellumar configuration file '%s'.",
            filename.c_str());
        return "";
    }
    std::string result;
    std::string line;
    while (std::getline(file, line))
    {
        // Drops the carriage return of Windows line endings. This comes before the test for empty
        // lines, so that a blank line holding only "\r" is skipped too.
        if (!line.empty() && line.back() == '\r')
        {
            line.pop_back();
        }
        // A '#' marks a comment only as the very first character; after a space or a value it is
        // kept as part of the text.
        if (!line.empty() && line[0] != '#')
        {
            result += line;
        }
    }
    return result;
}

// Loads on top of the current settings: a key absent from the new text keeps its value from an
// earlier load, so call reset() first for a clean start. Text passed in is parsed as it stands,
// without the comment and line handling of readConfig().
void Config::loadConfig(std::string new_config_string)
{
    if (new_config_string.empty())
    {
        new_config_string = readConfig();
    }
    config_string = new_config_string;
    parsed = std::make_unique<KeyValueText>(config_string);
    const KeyValueText& text = *parsed;

    applyFrameTime(text, frame_time);
    applyFloat(text, "font_scale", font_scale);
    applyInt(text, "window_horizontal_pixels", window_horizontal_pixels);
    applyInt(text, "window_vertical_pixels", window_vertical_pixels);
    applyInt(text, "window_horizontal_chars", window_horizontal_chars);
    applyInt(text, "window_vertical_chars", window_vertical_chars);
    applyColor(text, window_background_color);
    applyStyle(text, window_style);
    applyText(text, "window_title", window_title);
    applyBool(text, "show_mouse", show_mouse);
    applyBool(text, "headless", headless);
    applyText(text, "font_file", font_file);
    applyText(text, "logfile", logfile);
    applyInt(text, "random_seed", random_seed);
    applyBool(text, "networking", networking);
    applyInt(text, "grid_width", grid_width);
    applyInt(text, "grid_height", grid_height);
    applyInt(text, "quadtree_depth", quadtree_depth);
    applyInt(text, "quadtree_threshold", quadtree_threshold);
}

void Config::print() const
{
    const LogManager& log = LogManager::getInstance();
    const char* dashes = "-----------------------------------";
    log.writeLog(1, "%s", dashes);
    log.writeLog(1, "Vellumar configuration:");
    log.writeLog(1, "  Window horizontal pixels: %d", window_horizontal_pixels);
    log.writeLog(1, "  Window vertical pixels: %d", window_vertical_pixels);
    log.writeLog(1, "  Window horizontal characters: %d", window_horizontal_chars);
    log.writeLog(1, "  Window vertical characters: %d", window_vertical_chars);
    log.writeLog(1, "  Window background color: %d", window_background_color);
    log.writeLog(1, "  Frame time: %d", frame_time);
    // Relies on applyStyle() storing just the two style constants; a third style would be printed
    // as "fullscreen" here.
    log.writeLog(1, "  Window style: %s", window_style == STYLE_DEFAULT ? "default" : "fullscreen");
    log.writeLog(1, "  Window title: %s", window_title.c_str());
    log.writeLog(1, "  Show mouse: %s", boolText(show_mouse));
    log.writeLog(1, "  Headless: %s", boolText(headless));
    log.writeLog(1, "  Font file: %s", font_file.c_str());
    log.writeLog(1, "  Log file: %s", logfile.c_str());
    log.writeLog(1, "  Random seed: %d", random_seed);
    log.writeLog(1, "  Networking: %s", boolText(networking));
    log.writeLog(1, "  Scene graph: simple");
    log.writeLog(1, "%s", dashes);
}

// Looks in the loaded text, not in the settings, so defaults do not show: with no "frame_time" in
// the text, getFrameTime() still gives 33 but this finds no such entry.
std::string Config::getValue(const std::string& key) const
{
    return parsed->getValue(key);
}

// Needed before checkKeys() for each key the game reads through getValue(), or that key is
// reported as unknown.
void Config::addKey(const std::string& key)
{
    game_keys.push_back(key);
}

// Returns how many of the listed keys are unknown and logs a warning for each. It changes no
// setting, so the caller decides what a non-zero count means.
int Config::checkKeys() const
{
    if (config_string.empty())
    {
        return 0;
    }
    // In the order suggestions are looked for.
    std::vector<std::string_view> known(std::begin(ENGINE_KEYS), std::end(ENGINE_KEYS));
    // These are views into the strings of game_keys, which must stay unchanged while known_keys is
    // in use.
    known.insert(known.end(), game_keys.begin(), game_keys.end());
    const KnownKeys known_keys(known);
    int unknown = 0;
    for (const std::string_view key : parsed->getKeys())
    {
        if (known_keys.contains(key))
        {
            continue;
        }
        unknown++;
        const std::string_view near = known_keys.nearest(key);
        if (!near.empty())
        {
            // A string_view need not end in a null character, so each key is printed with an
            // explicit length, which the format requires as an int.
            LogManager::getInstance().writeLog(
                "Config::checkKeys(): Warning! Unknown key '%.*s' (did you mean '%.*s'?).",
                static_cast<int>(key.size()), key.data(), static_cast<int>(near.size()),
                near.data());
        }
        else
        {
            LogManager::getInstance().writeLog("Config::checkKeys(): Warning! Unknown key '%.*s'.",
                                               static_cast<int>(key.size()), key.data());
        }
    }
    return unknown;
}

int Config::getWindowHorizontalPixels() const
{
    return window_horizontal_pixels;
}

int Config::getWindowVerticalPixels() const
{
    return window_vertical_pixels;
}

int Config::getWindowHorizontalChars() const
{
    return window_horizontal_chars;
}

int Config::getWindowVerticalChars() const
{
    return window_vertical_chars;
}

int Config::getWindowStyle() const
{
    return window_style;
}

// An index from 0 to 7 in the order of COLOR_NAMES.
int Config::getWindowBackgroundColor() const
{
    return window_background_color;
}

// Milliseconds, from 0 to MAX_FRAME_TIME.
int Config::getFrameTime() const
{
    return frame_time;
}

float Config::getFontScale() const
{
    return font_scale;
}

// Returned by value, so the caller's copy is unaffected by a later load or reset.
std::string Config::getWindowTitle() const
{
    return window_title;
}

bool Config::getShowMouse() const
{
    return show_mouse;
}

bool Config::getHeadless() const
{
    return headless;
}

std::string Config::getFontFile() const
{
    return font_file;
}

std::string Config::getLogFile() const
{
    return logfile;
}

int Config::getRandomSeed() const
{
    return random_seed;
}

bool Config::getNetworking() const
{
    return networking;
}

} // namespace vl
