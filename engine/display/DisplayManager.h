/// Owns the game window and draws the world as a grid of character cells.
///
/// The window itself is a Renderer (Renderer.h): SfmlRenderer for a real window,
/// TerminalRenderer with `display:terminal,`, HeadlessRenderer with `headless:true,`.
/// setRenderer() puts another one in place for the next start-up (a test's reference drawing,
/// another kind of surface).
///
/// Screen capture: with `screen_capture:true,` in the configuration the display also keeps an
/// in-memory picture of its cells (see CellGrid), with or without a window (headless too).
/// Every drawChar records its character and colour in the cell its glyph starts in, as it
/// would have been drawn, and then returns 0 even without a window. swapBuffers makes that
/// picture the shown one and starts the next frame from blank cells in the background colour.
/// Read the frame being drawn with getDrawingGrid() and the frame last shown with
/// getShownGrid(); CellGrid::getLines() gives them as text lines.
///
/// Terminal: with `display:terminal,` the cells are drawn on the text terminal of standard
/// input and output instead of a window (TerminalRenderer); the picture is the one screen
/// capture keeps, so capture is always on then.
#ifndef VL_DISPLAY_MANAGER_H
#define VL_DISPLAY_MANAGER_H

#include "Box.h"
#include "CellGrid.h"
#include "Color.h"
#include "Manager.h"
#include "Renderer.h"
#include "Vector.h"

#include <memory>

namespace vl
{

class Screenshots;
class TerminalScreen;

// Window sizes beyond these are refused at start-up as configuration mistakes.
const int MAX_WINDOW_PIXELS = 8192;
const int MAX_WINDOW_CHARS = 1024;

class DisplayManager : public Manager
{
public:
    /// The one display manager.
    static DisplayManager& getInstance();

    /// Opens the window (none when headless); 0, or -1 with a log line saying why.
    int startUp() override;

    /// Closes the window or terminal and stops capturing.
    void shutDown() override;

    /// Stops the display if it runs and forgets a renderer put in place for the next start-up.
    void reset() override;

    /// Draws one character at a world position in an opaque colour over a background-coloured
    /// cell; 0, or -1 if nothing was drawn (not started, or no window and no screen capture).
    int
    drawChar(Vector world_pos, char ch, unsigned char r, unsigned char g, unsigned char b) const;

    /// The same in a named colour (white for CUSTOM); -1 also when headless and not capturing.
    int drawChar(Vector world_pos, char ch, Color color) const;

    /// Draws a filled polygon (see Shape); 0, or -1 when there is no window to draw on.
    int drawPolygon(const Polygon& polygon) const;

    /// Shows what was drawn this frame and clears for the next; -1 without a window unless
    /// capturing.
    int swapBuffers();

    /// Saves the window's next picture as a PNG file (the name must end in ".png"): the frame
    /// being drawn, taken when swapBuffers shows it, so the whole frame the player sees. 0, or
    /// -1 with a log line when there is no picture (not started, headless, text terminal) or
    /// the file cannot be written; the saved file's place is logged.
    int saveScreenshot(const std::string& file_name);

    /// The window's size in cells.
    int getHorizontal() const;
    int getVertical() const;

    /// The part of the world shown: world positions are drawn relative to its corner. The
    /// world manager moves it (WorldManager::setView and view following).
    void setView(Box new_view);
    Box getView() const;

    /// The world position a terminal smaller than the picture keeps in sight (the object the
    /// view follows, set by the world manager as it draws); without one, the middle.
    void setFocus(bool new_has_focus, Vector new_focus = Vector());

    /// The window's size in pixels.
    int getHorizontalPixels() const;
    int getVerticalPixels() const;

    /// The glyphs' character size in pixels; 0 without a window.
    unsigned getCharacterSize() const;

    /// Whether frames go to a window (false before start-up, after shut-down and headless).
    bool hasWindow() const;

    /// The renderer in use, or null before start-up and after shut-down. Drawing goes through
    /// the display; the renderer is for reading back a frame and for the input manager.
    Renderer* getRenderer() const;

    /// The renderer the next start-up opens instead of the one the configuration picks; it is
    /// dropped at shut-down. Null goes back to the configured one.
    void setRenderer(std::unique_ptr<Renderer> renderer);

    /// Whether screen capture is on (set at start-up from `screen_capture:true,`).
    bool isCapturing() const;

    /// The text terminal drawn on, or null when there is none (window or headless).
    const TerminalScreen* getTerminal() const;

    /// The cells drawn so far this frame (empty when not capturing).
    const CellGrid& getDrawingGrid() const;

    /// The cells shown by the last swapBuffers (empty when not capturing).
    const CellGrid& getShownGrid() const;

private:
    DisplayManager();
    ~DisplayManager() override;
    DisplayManager(const DisplayManager&) = delete;
    void operator=(const DisplayManager&) = delete;

    /// Checks the configured sizes; -1 with a log line when they are unusable.
    int checkGeometry() const;
    RendererSettings makeSettings() const;
    void startCapture(bool forced);
    /// The view cell a small terminal keeps in sight.
    void terminalFocus(int& x, int& y) const;

    std::unique_ptr<Renderer> p_renderer;
    std::unique_ptr<Renderer> p_next_renderer; // set by setRenderer for the next start-up
    int window_horizontal_pixels;
    int window_vertical_pixels;
    int window_horizontal_chars;
    int window_vertical_chars;
    Rgba window_background_color;
    unsigned character_size; // 0 without a window
    bool capturing;
    Box view; // the part of the world shown
    bool has_focus;
    Vector focus; // world position kept in sight on a small terminal
    // Mutable because drawing is const for callers, as on the window.
    mutable CellGrid drawing_grid;
    CellGrid shown_grid;
    std::unique_ptr<Screenshots> p_screenshots; // asked for this frame (header kept inside)
};

/// Pixels per cell, horizontally and vertically; 0 before start-up.
float cellWidth();
float cellHeight();

/// Cells to pixels and back, with the current cell size.
Vector spacesToPixels(Vector spaces);
Vector pixelsToSpaces(Vector pixels);

} // namespace vl

#endif
