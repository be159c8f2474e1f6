/// The window and character-cell drawing.
#include "DisplayManager.h"

#include "Config.h"
#include "HeadlessRenderer.h"
#include "LogManager.h"
#include "Screenshots.h"
#include "SfmlRenderer.h"
#include "TerminalRenderer.h"

#include <cmath>
#include <utility>

namespace vl
{

namespace
{

// Only the exact text "true" turns capturing on; a missing or differently spelled value leaves it
// off.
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
    // An empty value counts as the window, so a configuration without this setting still starts.
    if (wanted || display.empty() || display == "window")
    {
        return 0;
    }
    return logFailure(
        "DisplayManager::startUp(): Error! Unknown display '%s' (window or terminal).",
        display.c_str());
}

// Headless is tested first and so wins over the terminal; the window is what remains when neither
// is asked for.
std::unique_ptr<Renderer> makeConfiguredRenderer(bool on_terminal)
{
    if (Config::getInstance().getHeadless())
    {
        return std::make_unique<HeadlessRenderer>();
    }
    if (on_terminal)
    {
        return std::make_unique<TerminalRenderer>();
    }
    return std::make_unique<SfmlRenderer>();
}

} // namespace

// The sizes stay 0 until startUp() reads the configuration, and cellWidth() and cellHeight()
// answer 0 for them instead of dividing.
DisplayManager::DisplayManager()
    : window_horizontal_pixels(0)
    , window_vertical_pixels(0)
    , window_horizontal_chars(0)
    , window_vertical_chars(0)
    , character_size(0)
    , capturing(false)
    , has_focus(false)
    , p_screenshots(std::make_unique<Screenshots>())
{
    setType("DisplayManager");
}

DisplayManager::~DisplayManager() = default;

DisplayManager& DisplayManager::getInstance()
{
    // Built on the first call, which C++ makes happen exactly once even if several threads arrive
    // together.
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
    // The sizes go into the members first because checkGeometry(), startCapture() and
    // makeSettings() all read them from there.
    window_horizontal_pixels = config.getWindowHorizontalPixels();
    window_vertical_pixels = config.getWindowVerticalPixels();
    window_horizontal_chars = config.getWindowHorizontalChars();
    window_vertical_chars = config.getWindowVerticalChars();
    if (checkGeometry() != 0)
    {
        return -1;
    }
    // Must be known before startCapture(), which clears both grids to it, and before
    // makeSettings(), which passes it to the renderer.
    window_background_color = colorToRgba(static_cast<Color>(config.getWindowBackgroundColor()));
    bool on_terminal = false;
    if (terminalConfigured(on_terminal) != 0)
    {
        return -1;
    }
    // A headless run gets no terminal renderer, so the terminal setting must not force capturing
    // on there either.
    on_terminal = on_terminal && !config.getHeadless();
    view = Box();
    has_focus = false;
    // The terminal shows the capture picture, so capturing is on with it.
    startCapture(on_terminal);

    // A renderer handed to setRenderer() takes precedence over the configuration. Moving it out
    // leaves p_next_renderer empty, so it serves a single start and the next one goes by the
    // configuration again.
    p_renderer = p_next_renderer != nullptr ? std::move(p_next_renderer)
                                            : makeConfiguredRenderer(on_terminal);
    const RendererSettings settings = makeSettings();
    if (p_renderer->open(settings) != 0)
    {
        // Nothing half-made survives a failed start, so a later start begins afresh.
        p_renderer->close();
        p_renderer.reset();
        // Takes back capturing that was on just for the terminal; if the configuration itself asks
        // for it, it stays on.
        startCapture(false);
        return -1;
    }
    // The size is cut to whole pixels, for example 12.8 to 12. It is 0 when there is no window to
    // draw glyphs in.
    character_size = p_renderer->isWindow() ? static_cast<unsigned>(settings.character_size) : 0;
    // Comes after everything that can fail, so none of the early returns above has run the base
    // class's start.
    Manager::startUp();
    LogManager::getInstance().writeLog(5, "DisplayManager::startUp(): successfully started.");
    return 0;
}

int DisplayManager::checkGeometry() const
{
    // The lower bounds keep the cell size above zero, and the upper bounds limit what the grids
    // and the renderer are asked to allocate.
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
    return logFailure(
        "DisplayManager::startUp(): Error! Window of %d x %d pixels and %d x %d characters is "
        "not usable (pixels 1 to %d, characters 1 to %d each way).",
        window_horizontal_pixels, window_vertical_pixels, window_horizontal_chars,
        window_vertical_chars, MAX_WINDOW_PIXELS, MAX_WINDOW_CHARS);
}

RendererSettings DisplayManager::makeSettings() const
{
    const Config& config = Config::getInstance();
    RendererSettings settings;
    settings.horizontal_pixels = window_horizontal_pixels;
    settings.vertical_pixels = window_vertical_pixels;
    settings.horizontal_chars = window_horizontal_chars;
    settings.vertical_chars = window_vertical_chars;
    settings.title = config.getWindowTitle();
    settings.style = config.getWindowStyle();
    settings.show_mouse = config.getShowMouse();
    settings.font_file = config.getFontFile();
    settings.font_scale = config.getFontScale();
    // The shorter side of a cell sets the glyph size, so that a glyph fits both ways. With 1024 x
    // 768 pixels and 80 x 24 characters a cell is 12.8 by 32 pixels, so a font scale of 1 gives
    // 12.8.
    const float cell = cellHeight() > cellWidth() ? cellWidth() : cellHeight();
    settings.character_size = settings.font_scale * cell;
    settings.background = window_background_color;
    return settings;
}

// Without capturing both grids shrink to 0 by 0 cells: they hold no cells, and reading any cell
// gives the answer for outside the grid. Both are cleared to the window's background because
// resize() alone leaves them black.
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

void DisplayManager::shutDown()
{
    p_screenshots->drop();
    // There is no renderer before a start or after a failed one, so shutting down then skips this
    // step.
    if (p_renderer != nullptr)
    {
        p_renderer->close();
        p_renderer.reset();
    }
    // A renderer that was set but never started is discarded too, so it cannot turn up in a later
    // start.
    p_next_renderer.reset();
    character_size = 0;
    capturing = false;
    Manager::shutDown();
    LogManager::getInstance().writeLog(5, "DisplayManager::shutDown(): successfully stopped.");
}

void DisplayManager::reset()
{
    Manager::reset();
    p_next_renderer.reset();
}

// Draws to up to two places: the capture grid when capturing, and the renderer when it is a
// window. While capturing, the grid decides the result, so a failed window draw still returns 0.
int DisplayManager::drawChar(
    Vector world_pos, char ch, unsigned char r, unsigned char g, unsigned char b) const
{
    if (!isStarted())
    {
        return logFailure("%s not started!", getType().c_str());
    }
    // From world to window position: with the view's corner at (100, 10), world position (105, 12)
    // is drawn at (5, 2). Characters outside the view are not filtered here; the grid ignores them
    // itself.
    const Vector view_pos = world_pos - view.getCorner();
    if (capturing)
    {
        drawing_grid.setCellAt(view_pos, ch, Rgba{r, g, b, 255});
    }
    if (!p_renderer->isWindow())
    {
        // Without a window the grid is the only place a character can go, so with capturing off
        // nothing was drawn and the call fails.
        return capturing ? 0 : -1;
    }
    const int drawn =
        p_renderer->drawCell(view_pos, spacesToPixels(view_pos), ch, Rgba{r, g, b, 255});
    return capturing ? 0 : drawn;
}

int DisplayManager::drawChar(Vector world_pos, char ch, Color color) const
{
    // CUSTOM has no bytes of its own here: it draws white.
    unsigned char r = 255, g = 255, b = 255;
    // Leaves the white set above untouched for CUSTOM and for unknown values; the latter also
    // write a log line.
    colorToRGB(color, r, g, b);
    return drawChar(world_pos, ch, r, g, b);
}

// The polygon goes straight to the renderer: unlike drawChar(), this applies no view offset, and
// the renderer's result is returned even while capturing.
int DisplayManager::drawPolygon(const Polygon& polygon) const
{
    return isStarted() ? p_renderer->drawPolygon(polygon) : -1;
}

// Ends a frame. The order matters: the finished grid becomes the shown one first, then the
// terminal gets its focus, then screenshots are saved, and only then is the frame presented.
int DisplayManager::swapBuffers()
{
    if (!isStarted())
    {
        return logFailure("%s not started!", getType().c_str());
    }
    if (capturing)
    {
        // Swapping exchanges the grids' storage instead of copying every cell. The drawing grid
        // then holds the previous frame, so it must be cleared or old characters would show
        // through the next one.
        std::swap(shown_grid, drawing_grid);
        drawing_grid.clear(window_background_color);
    }
    // Null for every other kind of renderer; only the terminal is told where to focus.
    auto* p_terminal = dynamic_cast<TerminalRenderer*>(p_renderer.get());
    if (p_terminal != nullptr)
    {
        int focus_x = 0;
        int focus_y = 0;
        terminalFocus(focus_x, focus_y);
        // Set anew each frame, because both the focus and the view may have moved since the last
        // one.
        p_terminal->setFocus(focus_x, focus_y);
    }
    p_screenshots->save(*p_renderer);
    const int shown = p_renderer->present();
    return capturing ? 0 : shown;
}

int DisplayManager::saveScreenshot(const std::string& file_name)
{
    if (!isStarted())
    {
        return logFailure("DisplayManager::saveScreenshot(): Error! The display is not started.");
    }
    return p_screenshots->add(file_name, *p_renderer);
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
    // Kept in world coordinates and turned into a cell only in terminalFocus(), so a view set
    // later in the same frame still counts.
    has_focus = new_has_focus;
    focus = new_focus;
}

void DisplayManager::terminalFocus(int& x, int& y) const
{
    if (!has_focus)
    {
        // Without a focus the middle of the picture is used: cell (40, 12) for 80 by 24.
        x = shown_grid.getWidth() / 2;
        y = shown_grid.getHeight() / 2;
        return;
    }
    const Vector view_pos = focus - view.getCorner();
    // Rounds down so that -0.5 becomes -1 and not 0. The result is not limited to the grid: a
    // focus outside the view gives a cell outside it.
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
    return character_size;
}

bool DisplayManager::hasWindow() const
{
    return p_renderer != nullptr && p_renderer->isWindow();
}

// Null before a successful start and after shutDown(). The display keeps ownership, so the pointer
// must not be deleted or kept past shutDown().
Renderer* DisplayManager::getRenderer() const
{
    return p_renderer.get();
}

// Only stores the renderer: one already running carries on, and the new one is opened by the next
// startUp(). A second call before that replaces the first, while shutDown() and reset() discard
// it.
void DisplayManager::setRenderer(std::unique_ptr<Renderer> renderer)
{
    p_next_renderer = std::move(renderer);
}

bool DisplayManager::isCapturing() const
{
    return capturing;
}

const TerminalScreen* DisplayManager::getTerminal() const
{
    // The cast gives null both without a renderer and for one of another kind, so one test covers
    // both.
    const auto* p_terminal = dynamic_cast<const TerminalRenderer*>(p_renderer.get());
    return p_terminal != nullptr ? &p_terminal->getScreen() : nullptr;
}

const CellGrid& DisplayManager::getDrawingGrid() const
{
    return drawing_grid;
}

// The reference is to the member, whose contents swapBuffers() exchanges: a caller that keeps it
// sees each new frame, and must copy the grid to hold on to an old one.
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
    // Both numbers become float before dividing, so 1024 pixels over 80 characters give 12.8 and
    // not 12; whole numbers would put the last column 64 pixels too far left at the right edge.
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

// Scales each axis by its own cell size: with cells of 12.8 by 32 pixels, (10, 2) becomes (128,
// 64). Before the first start the cell size is 0, and so is the result.
Vector spacesToPixels(Vector spaces)
{
    const Vector pixels(spaces.getX() * cellWidth(), spaces.getY() * cellHeight());
    LogManager::getInstance().writeLog(
        30, "spacesToPixels(int): spaces (%.2f,%.2f) = pixels (%.2f,%.2f)", spaces.getX(),
        spaces.getY(), pixels.getX(), pixels.getY());
    return pixels;
}

// The reverse of spacesToPixels(): with cells of 12.8 by 32 pixels, (128, 64) gives (10, 2).
// Fractions are kept, so a caller that wants a whole cell must round down itself.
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
