/// What the display draws on and the input manager reads from: a window (SfmlRenderer), nothing
/// (HeadlessRenderer), or another surface such as a terminal.
///
/// The display manager owns one renderer from startUp to shutDown and makes every drawing call;
/// the input manager polls its events. A renderer may collect what it is given and draw it
/// later in batches, but the picture it shows must be the one drawing every call at once, in
/// call order, would give. Positions are window pixels unless said otherwise.
#ifndef VL_RENDERER_H
#define VL_RENDERER_H

#include "Color.h"
#include "Vector.h"
#include "WindowEvent.h"

#include <cstddef>
#include <string>
#include <vector>

namespace vl
{

/// Everything a renderer needs to open, taken from the configuration by the display.
struct RendererSettings
{
    int horizontal_pixels;
    int vertical_pixels;
    int horizontal_chars;
    int vertical_chars;
    std::string title;
    int style; // window style bits: 1 title bar, 4 close button, 8 full screen
    bool show_mouse;
    std::string font_file;
    float font_scale;
    float character_size; // font_scale times the smaller cell side, before truncation
    Rgba background;
};

/// A filled regular polygon, the way shapes are drawn: `points` corners on a circle of `radius`
/// whose bounding box's top-left corner, before rotating by `rotation` degrees clockwise
/// around it, is at (x, y).
struct Polygon
{
    std::size_t points;
    float radius;
    float x;
    float y;
    float rotation;
    Rgba fill;
};

/// A picture read back from a renderer, row by row from the top, four bytes (RGBA) a pixel.
struct PixelImage
{
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;
};

class Renderer
{
public:
    virtual ~Renderer() = default;

    /// Opens the surface and clears it to the background; 0, or -1 after a log line saying
    /// why. A failed open leaves nothing to release but close() is still safe.
    virtual int open(const RendererSettings& settings) = 0;

    /// Closes the surface; safe after a failed open and when called twice.
    virtual void close() = 0;

    /// Whether the drawing reaches a window or screen (false for the headless renderer).
    virtual bool isWindow() const = 0;

    /// One character cell: a cell-sized rectangle in the background colour whose corner is a
    /// tenth of a cell left of and a fifth of a cell below `pixel`, then the glyph of `ch` with
    /// its origin at `pixel` in the colour (always opaque). `cell` is the same place in cells
    /// counted from the window's top-left corner, for surfaces made of cells. 0, or -1 when
    /// nothing was drawn.
    virtual int drawCell(Vector cell, Vector pixel, char ch, Rgba color) = 0;

    /// 0, or -1 when nothing was drawn.
    virtual int drawPolygon(const Polygon& polygon) = 0;

    /// Shows everything drawn since the last present and starts the next frame from the
    /// background colour; 0 or -1.
    virtual int present() = 0;

    // A surface without a window of its own (headless, terminal) keeps the answers below: no
    // picture to read back, no window events, no window id.

    /// The picture drawn since the last present, as it will be shown; -1 when there is none.
    virtual int capture(PixelImage&) { return -1; }

    /// The next event that arrived since the last call; false when there is none.
    virtual bool pollEvent(WindowEvent&) { return false; }

    /// Whether holding a key sends repeated presses.
    virtual void setKeyRepeat(bool) {}

    /// The window system's id of the window (an X window for SFML), or 0.
    virtual unsigned long getWindowHandle() const { return 0; }
};

} // namespace vl

#endif
