/// The engine's settings: built-in defaults overridden once by the configuration file.
#ifndef VL_CONFIG_H
#define VL_CONFIG_H

#include <memory>
#include <string>
#include <vector>

namespace vl
{

class KeyValueText;

inline const std::string CONFIG_FILENAME = "vl-config.txt";
inline const std::string LOGFILE_NAME = "vellumar.log";
inline const std::string FONT_FILE_DEFAULT = "vl-font.ttf";
inline const std::string WINDOW_TITLE_DEFAULT = "Vellumar";

class Config
{
public:
    /// The one configuration.
    static Config& getInstance();

    /// The configuration file's text without comment lines, or "" when it cannot be read.
    std::string readConfig() const;

    /// Back to the built-in defaults, with no configuration text and no game keys.
    void reset();

    /// Applies a configuration text over the current settings; "" reads the file first.
    void loadConfig(std::string new_config_string = "");

    /// Writes the settings block to the log.
    void print() const;

    /// The value of any key of the loaded configuration text, or "" (for settings of engine
    /// features beyond the fixed table, such as recorded input).
    std::string getValue(const std::string& key) const;

    /// Declares a key of the game's own (read with getValue), so that checkKeys knows it.
    /// Call it before GameManager::startUp(), which checks the keys.
    void addKey(const std::string& key);

    /// Writes a warning to the log for every key of the loaded text that neither the engine
    /// nor the game reads, naming the known key one typo away if there is one; returns how
    /// many keys were unknown.
    int checkKeys() const;

    /// The window's size in pixels and in cells.
    int getWindowHorizontalPixels() const;
    int getWindowVerticalPixels() const;
    int getWindowHorizontalChars() const;
    int getWindowVerticalChars() const;

    /// The window's sf::Style bits and background (a Color value).
    int getWindowStyle() const;
    int getWindowBackgroundColor() const;

    /// The target frame length in milliseconds.
    int getFrameTime() const;

    /// The glyphs' size relative to a cell.
    float getFontScale() const;

    /// The window's title and whether the mouse pointer shows over it.
    std::string getWindowTitle() const;
    bool getShowMouse() const;

    /// Whether the game runs without a window.
    bool getHeadless() const;

    /// The font file and the log file (the environment's VELLUMAR_LOG wins over it).
    std::string getFontFile() const;
    std::string getLogFile() const;

    /// The random seed; 0 seeds from the clock.
    int getRandomSeed() const;

    /// Whether the game loop starts the network manager and polls connections.
    bool getNetworking() const;

private:
    Config();
    ~Config();
    Config(const Config&) = delete;
    void operator=(const Config&) = delete;

    std::string config_string;            // the last loaded configuration text
    std::unique_ptr<KeyValueText> parsed; // config_string's pairs, for every lookup
    std::vector<std::string> game_keys;   // declared with addKey
    int window_horizontal_pixels;
    int window_vertical_pixels;
    int window_horizontal_chars;
    int window_vertical_chars;
    int window_style; // sf::Style bits: 5 titlebar and close, 8 full screen
    int window_background_color;
    int frame_time; // milliseconds
    float font_scale;
    std::string window_title;
    bool show_mouse;
    bool headless;
    std::string font_file;
    std::string logfile;
    int random_seed; // 0 seeds from the clock
    bool networking;
    // Kept for scene graphs other than the simple one; nothing reads them.
    int quadtree_threshold;
    int quadtree_depth;
    int grid_width;
    int grid_height;
};

} // namespace vl

#endif
