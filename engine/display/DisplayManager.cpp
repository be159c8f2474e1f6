/// The window and character-cell drawing.
#include "DisplayManager.h"

#include "Config.h"
#include "LogManager.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Text.hpp>

#include <X11/Xlib.h>
#include <cmath>
#include <cstdlib>
#include <unistd.h>
#include <utility>

namespace vl
{

namespace
{

// Glyph sizes outside this range are a broken font_scale, not a picture.
const float MIN_CHARACTER_SIZE = 1.0f;
const float MAX_CHARACTER_SIZE = 1024.0f;

// Cell rounding slack, so that a position a float error short of a cell edge lands in the
// cell it is drawn in.
const float CELL_EPSILON = 0.01f;

bool isCaptureConfigured()
{
    return Config::getInstance().getValue("screen_capture") == "true";
}

/// Whether the configuration asks for the terminal (`display:terminal,`); -1 for a value that
/// is neither terminal nor window.
int terminalConfigured(bool& wanted)
{
    const std::string display = Config::getInstance().getValue("display");
    wanted = display == "terminal";
    if (wanted || display.empty() || display == "window")
    {
        return 0;
    }
    LogManager::getInstance().writeLog(
        "DisplayManager::startUp(): Error! Unknown display '%s' (window or terminal).",
        display.c_str());
    return -1;
}

} // namespace

DisplayManager::DisplayManager()
    : p_window(nullptr)
    , window_horizontal_pixels(0)
    , window_vertical_pixels(0)
    , window_horizontal_chars(0)
    , window_vertical_chars(0)
    , p_rectangle(nullptr)
    , p_text(nullptr)
    , capturing(false)
    , has_focus(false)
{
    setType("DisplayManager");
}

DisplayManager& DisplayManager::getInstance()
{
    static DisplayManager display_manager;
    return display_manager;
}

int DisplayManager::startUp()
{
    if (isStarted())
    {
        return warnAlreadyStarted();
    }
    const Config& config = Config::getInstance();
    const LogManager& log = LogManager::getInstance();
    window_horizontal_pixels = config.getWindowHorizontalPixels();
    window_vertical_pixels = config.getWindowVerticalPixels();
    window_horizontal_chars = config.getWindowHorizontalChars();
    window_vertical_chars = config.getWindowVerticalChars();
    if (checkGeometry() != 0)
    {
        return -1;
    }
    window_background_color = colorToSFML(static_cast<Color>(config.getWindowBackgroundColor()));
    bool on_terminal = false;
    if (terminalConfigured(on_terminal) != 0)
    {
        return -1;
    }
    on_terminal = on_terminal && !config.getHeadless();
    view = Box();
    has_focus = false;
    startCapture(on_terminal);

    if (config.getHeadless())
    {
        log.writeLog(1, "DisplayManager::startUp(): not doing graphics since in headless mode.");
    }
    else if (on_terminal)
    {
        if (terminal.open(STDIN_FILENO, STDOUT_FILENO) != 0)
        {
            startCapture(false);
            return -1;
        }
    }
    else if (openWindow() != 0)
    {
        // Nothing half-made survives a failed start, so a later start begins afresh.
        releaseWindow();
        return -1;
    }
    Manager::startUp();
    log.writeLog(5, "DisplayManager::startUp(): successfully started.");
    return 0;
}

int DisplayManager::checkGeometry() const
{
    const bool usable = window_horizontal_pixels > 0 && window_vertical_pixels > 0 &&
                        window_horizontal_pixels <= MAX_WINDOW_PIXELS &&
                        window_vertical_pixels <= MAX_WINDOW_PIXELS &&
                        window_horizontal_chars > 0 && window_vertical_chars > 0 &&
                        window_horizontal_chars <= MAX_WINDOW_CHARS &&
                        window_vertical_chars <= MAX_WINDOW_CHARS;
    if (usable)
    {
        return 0;
    }
    LogManager::getInstance().writeLog(
        "DisplayManager::startUp(): Error! Window of %d x %d pixels and %d x %d characters is "
        "not usable (pixels 1 to %d, characters 1 to %d each way).",
        window_horizontal_pixels, window_vertical_pixels, window_horizontal_chars,
        window_vertical_chars, MAX_WINDOW_PIXELS, MAX_WINDOW_CHARS);
    return -1;
}

int DisplayManager::openWindow()
{
    const Config& config = Config::getInstance();
    const LogManager& log = LogManager::getInstance();
    // SFML aborts the process when it needs an X display it cannot open: ask first. The probe
    // stays connected until the window holds its own connection, because a server started
    // without -noreset (Xvfb's default) resets when its last client leaves and drops the
    // connections that arrive meanwhile.
    Display* p_probe = XOpenDisplay(nullptr);
    if (p_probe == nullptr)
    {
        const char* display_name = std::getenv("DISPLAY");
        log.writeLog("DisplayManager::startUp(): Error! Cannot open the X display '%s'. Run "
                     "under an X server (for example Xvfb), or add 'headless:true,' to "
                     "vl-config.txt to run without a window.",
                     display_name != nullptr ? display_name : "");
        return -1;
    }
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    log.writeLog(5, "DisplayManager::startUp(): window resolution (%d, %d) pixels.",
                 static_cast<int>(desktop.width), static_cast<int>(desktop.height));

    p_window = new sf::RenderWindow(
        sf::VideoMode(window_horizontal_pixels, window_vertical_pixels, 32),
        sf::String(config.getWindowTitle()), static_cast<sf::Uint32>(config.getWindowStyle()),
        sf::ContextSettings());
    XCloseDisplay(p_probe);
    if (!p_window->isOpen())
    {
        log.writeLog("DisplayManager::startUp(): Unable to allocate window!");
        return -1;
    }
    p_window->setMouseCursorVisible(config.getShowMouse());
    p_window->setVerticalSyncEnabled(true);

    if (!font.loadFromFile(config.getFontFile()))
    {
        log.writeLog("DisplayManager::startUp(): Unable to load font from file '%s'.",
                     config.getFontFile().c_str());
        return -1;
    }
    p_rectangle = new sf::RectangleShape(sf::Vector2f(cellWidth(), cellHeight()));
    p_text = new sf::Text();

    const float cell = cellHeight() > cellWidth() ? cellWidth() : cellHeight();
    const float character_size = config.getFontScale() * cell;
    if (!(character_size >= MIN_CHARACTER_SIZE && character_size <= MAX_CHARACTER_SIZE))
    {
        log.writeLog("DisplayManager::startUp(): Error! Font scale %.2f gives an unusable "
                     "character size of %.2f pixels.",
                     config.getFontScale(), character_size);
        return -1;
    }
    p_text->setFont(font);
    p_text->setStyle(sf::Text::Bold);
    p_text->setCharacterSize(static_cast<unsigned>(character_size));
    p_rectangle->setFillColor(window_background_color);
    p_window->clear(window_background_color);
    return 0;
}

void DisplayManager::startCapture(bool forced)
{
    capturing = forced || isCaptureConfigured();
    const int width = capturing ? window_horizontal_chars : 0;
    const int height = capturing ? window_vertical_chars : 0;
    drawing_grid.resize(width, height);
    drawing_grid.clear(window_background_color);
    shown_grid.resize(width, height);
    shown_grid.clear(window_background_color);
}

void DisplayManager::releaseWindow()
{
    if (p_window != nullptr)
    {
        p_window->close();
        delete p_window;
        p_window = nullptr;
    }
    delete p_text;
    p_text = nullptr;
    delete p_rectangle;
    p_rectangle = nullptr;
}

void DisplayManager::shutDown()
{
    releaseWindow();
    terminal.close();
    capturing = false;
    Manager::shutDown();
    LogManager::getInstance().writeLog(5, "DisplayManager::shutDown(): successfully stopped.");
}

int DisplayManager::drawChar(
    Vector world_pos, char ch, unsigned char r, unsigned char g, unsigned char b) const
{
    if (!isStarted())
    {
        LogManager::getInstance().writeLog("%s not started!", getType().c_str());
        return -1;
    }
    const Vector view_pos = world_pos - view.getCorner();
    if (capturing)
    {
        drawing_grid.setCell(static_cast<int>(std::floor(view_pos.getX() + CELL_EPSILON)),
                             static_cast<int>(std::floor(view_pos.getY() + CELL_EPSILON)), ch,
                             sf::Color(r, g, b));
    }
    if (Config::getInstance().getHeadless() || p_window == nullptr)
    {
        return capturing ? 0 : -1;
    }
    const Vector pixel = spacesToPixels(view_pos);
    p_rectangle->setPosition(pixel.getX() - cellWidth() / 10, pixel.getY() + cellHeight() / 5);
    p_window->draw(*p_rectangle);
    p_text->setString(sf::String(ch));
    p_text->setPosition(pixel.getX(), pixel.getY());
    p_text->setFillColor(sf::Color(r, g, b, 255));
    p_window->draw(*p_text);
    return 0;
}

int DisplayManager::drawChar(Vector world_pos, char ch, Color color) const
{
    if (Config::getInstance().getHeadless() && !capturing)
    {
        return -1;
    }
    // CUSTOM has no bytes of its own here: it draws white.
    unsigned char r = 255, g = 255, b = 255;
    colorToRGB(color, r, g, b);
    return drawChar(world_pos, ch, r, g, b);
}

int DisplayManager::swapBuffers()
{
    if (!isStarted())
    {
        LogManager::getInstance().writeLog("%s not started!", getType().c_str());
        return -1;
    }
    if (capturing)
    {
        std::swap(shown_grid, drawing_grid);
        drawing_grid.clear(window_background_color);
    }
    if (terminal.isOpen())
    {
        int focus_x = 0;
        int focus_y = 0;
        terminalFocus(focus_x, focus_y);
        return terminal.show(shown_grid, window_background_color, focus_x, focus_y);
    }
    if (Config::getInstance().getHeadless() || p_window == nullptr)
    {
        return capturing ? 0 : -1;
    }
    p_window->display();
    p_window->clear(window_background_color);
    return 0;
}

int DisplayManager::getHorizontal() const
{
    return window_horizontal_chars;
}

int DisplayManager::getVertical() const
{
    return window_vertical_chars;
}

void DisplayManager::setFocus(bool new_has_focus, Vector new_focus)
{
    has_focus = new_has_focus;
    focus = new_focus;
}

void DisplayManager::terminalFocus(int& x, int& y) const
{
    if (!has_focus)
    {
        x = shown_grid.getWidth() / 2;
        y = shown_grid.getHeight() / 2;
        return;
    }
    const Vector view_pos = focus - view.getCorner();
    x = static_cast<int>(std::floor(view_pos.getX()));
    y = static_cast<int>(std::floor(view_pos.getY()));
}

void DisplayManager::setView(Box new_view)
{
    view = new_view;
}

Box DisplayManager::getView() const
{
    return view;
}

int DisplayManager::getHorizontalPixels() const
{
    return window_horizontal_pixels;
}

int DisplayManager::getVerticalPixels() const
{
    return window_vertical_pixels;
}

unsigned DisplayManager::getCharacterSize() const
{
    return p_text != nullptr ? p_text->getCharacterSize() : 0;
}

sf::RenderWindow* DisplayManager::getWindow() const
{
    return p_window;
}

bool DisplayManager::isCapturing() const
{
    return capturing;
}

const TerminalScreen* DisplayManager::getTerminal() const
{
    return terminal.isOpen() ? &terminal : nullptr;
}

const CellGrid& DisplayManager::getDrawingGrid() const
{
    return drawing_grid;
}

const CellGrid& DisplayManager::getShownGrid() const
{
    return shown_grid;
}

float cellWidth()
{
    const DisplayManager& display = DisplayManager::getInstance();
    if (display.getHorizontal() <= 0)
    {
        return 0.0f;
    }
    return static_cast<float>(display.getHorizontalPixels()) /
           static_cast<float>(display.getHorizontal());
}

float cellHeight()
{
    const DisplayManager& display = DisplayManager::getInstance();
    if (display.getVertical() <= 0)
    {
        return 0.0f;
    }
    return static_cast<float>(display.getVerticalPixels()) /
           static_cast<float>(display.getVertical());
}

Vector spacesToPixels(Vector spaces)
{
    const Vector pixels(spaces.getX() * cellWidth(), spaces.getY() * cellHeight());
    LogManager::getInstance().writeLog(
        30, "spacesToPixels(int): spaces (%.2f,%.2f) = pixels (%.2f,%.2f)", spaces.getX(),
        spaces.getY(), pixels.getX(), pixels.getY());
    return pixels;
}

Vector pixelsToSpaces(Vector pixels)
{
    const float width = cellWidth();
    const float height = cellHeight();
    // Before start-up there are no cells: everything is in cell 0.
    const Vector spaces(width > 0 ? pixels.getX() / width : 0.0f,
                        height > 0 ? pixels.getY() / height : 0.0f);
    LogManager::getInstance().writeLog(30,
                                       "pixelsToSpaces(): pixels (%.2f,%.2f) = spaces (%.2f,%.2f)",
                                       pixels.getX(), pixels.getY(), spaces.getX(), spaces.getY());
    return spaces;
}

} // namespace vl
