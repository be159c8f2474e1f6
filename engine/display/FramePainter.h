/// Draws frames' draw lists on a window. When the window keeps its picture after showing it (as
/// a software renderer's does), only the blocks of pixels where the new list differs from the
/// one the window holds are cleared and drawn again: the other pixels would come out the same.
/// Otherwise, and whenever the window's picture is in doubt, the frame is drawn whole.
#ifndef VL_FRAME_PAINTER_H
#define VL_FRAME_PAINTER_H

#include "BoxCoalescer.h"
#include "DrawList.h"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/RenderStates.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <vector>

namespace vl
{

class FramePainter
{
public:
    /// Paints on the window from now on, at its size in pixels; finds out whether it keeps its
    /// picture (showing one frame of the background) and leaves it cleared to the background.
    void open(sf::RenderWindow* p_new_window, sf::Color new_background, sf::Vector2u new_size);
    void close();

    /// Makes the window hold the list: only what changed since the list it holds, when it can.
    /// Quads are in clip space on the texture; polygons in window pixels.
    void paint(const DrawList& list, const sf::Texture& texture);

    /// The window was shown holding `list`: it is kept as the list the window holds when the
    /// window keeps its picture; `list` is left empty.
    void shown(DrawList& list);

    /// The window holds `list`, just painted and not shown.
    void painted(const DrawList& list);

    /// The next frame is drawn whole (the picture the window holds is no longer sure).
    void forget();

    /// Draws a polygon on the window now.
    void drawPolygon(const Polygon& polygon);

private:
    bool keepsPicture();
    /// Paints only the changed blocks; false, having drawn nothing, when they are too large.
    bool paintChanged(const DrawList& list, const sf::Texture& texture);
    /// Draws the list's items that may touch the block, or every item when it is null.
    void
    drawItems(const DrawList& list, const sf::Texture& texture, const DrawList::PixelBox* p_within);
    /// Draws the triangles in `batch` in the view and empties it.
    void drawBatch(const sf::View& view, const sf::RenderStates& states);

    sf::RenderWindow* p_window = nullptr;
    sf::Color background;
    sf::Vector2u size;          // the window's own size, one pixel drawn per pixel
    bool keeps_picture = false; // the window's picture survives being shown
    bool holds_held = false;    // the window holds `held`, at `held_size`
    DrawList held;
    sf::Vector2u held_size;
    std::vector<DrawList::PixelBox> changed; // where a frame differs from `held`
    BoxCoalescer coalescer;
    std::vector<sf::Vertex> batch;           // triangles being drawn
    sf::CircleShape polygon_shape{0.0f, 30}; // reconfigured for every polygon
};

} // namespace vl

#endif
