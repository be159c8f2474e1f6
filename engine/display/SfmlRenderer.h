/// The renderer of a real window, drawn with SFML. A frame's cells become quads on the font's
/// glyph texture (each cell's background, then its glyph, in drawing order), kept with its
/// polygons in a draw list, and drawn (by a FramePainter: only where the frame changed, when it
/// can) in a few calls when the frame is captured or shown; the picture is pixel for pixel the
/// one a rectangle and a text object per cell give.
#ifndef VL_SFML_RENDERER_H
#define VL_SFML_RENDERER_H

#include "DrawList.h"
#include "DrawnArea.h"
#include "FramePainter.h"
#include "Renderer.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Vertex.hpp>

#include <array>
#include <memory>
#include <vector>

namespace vl
{

class SfmlRenderer : public Renderer
{
public:
    SfmlRenderer();

    int open(const RendererSettings& new_settings) override;
    void close() override;
    bool isWindow() const override;
    int drawCell(Vector cell, Vector pixel, char ch, Rgba color) override;
    int drawPolygon(const Polygon& polygon) override;
    int present() override;
    int capture(PixelImage& image) override;
    bool pollEvent(WindowEvent& event) override;
    void setKeyRepeat(bool enabled) override;
    unsigned long getWindowHandle() const override;

protected:
    /// For renderers that draw on the same window their own way; valid while open.
    bool isOpen() const;
    sf::RenderWindow& getWindow() const;
    const sf::Font& getFont() const;
    const RendererSettings& getSettings() const;

    /// Draws a polygon on the window now.
    void drawPolygonNow(const Polygon& polygon);
    /// The window's picture as it is now; 0 or -1.
    int readWindow(PixelImage& image);

private:
    /// A character's glyph as a text object places it: corners relative to the text's
    /// position, and in the font's texture.
    struct GlyphQuad
    {
        bool loaded = false;
        bool drawn = false; // blanks have no glyph
        // Relative to the text's position, in pixels: the quad, padded on every side, and the
        // glyph's bitmap inside it. Beyond the bitmap only the pixels next to it can change
        // (the texture is filtered at a fractional position).
        DrawnArea::Rectangle area;
        DrawnArea::Rectangle bitmap;
        sf::Vector2f top_left; // the quad in clip space
        sf::Vector2f bottom_right;
        sf::Vector2f texture_top_left;
        sf::Vector2f texture_bottom_right;
    };

    int openWindow();
    const GlyphQuad& glyphOf(char ch);
    /// A cell's background, its top left corner in pixels.
    void addBackground(sf::Vector2f corner);
    /// A quad in clip space, which changes at most the pixels in `box`.
    void addQuad(sf::Vector2f top_left,
                 sf::Vector2f bottom_right,
                 sf::Color color,
                 sf::Vector2f texture_top_left,
                 sf::Vector2f texture_bottom_right,
                 const DrawList::PixelBox& box);
    /// Where a text object placed at the position has its origin, in clip space.
    sf::Vector2f clipOffset(sf::Vector2f position) const;
    /// A corner relative to that origin, scaled to clip space.
    sf::Vector2f clipScale(sf::Vector2f local) const;

    std::unique_ptr<sf::RenderWindow> p_window;
    sf::Font font;
    RendererSettings settings;
    sf::Color background;
    sf::Vector2f cell_size;
    sf::Transform projection;    // the window's view, from pixels to clip space
    sf::Vector2f clip_cell_size; // cell_size in clip space
    unsigned character_size;
    std::array<GlyphQuad, 256> glyphs; // by byte value, looked up on first use
    DrawList frame;                    // what this frame drew so far
    DrawnArea drawn_area;              // where the frame holds more than the clear colour
    FramePainter painter;
};

} // namespace vl

#endif
