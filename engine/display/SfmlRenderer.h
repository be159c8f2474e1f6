/// The renderer of a real window, drawn with SFML. The cells of a frame are collected into one
/// vertex array on the font's glyph texture (each cell's background, then its glyph, in drawing
/// order) and drawn in a few calls when something else is drawn, the frame is captured or shown;
/// the picture is pixel for pixel the one a rectangle and a text object per cell give.
#ifndef VL_SFML_RENDERER_H
#define VL_SFML_RENDERER_H

#include "DrawnArea.h"
#include "Renderer.h"

#include <SFML/Graphics/CircleShape.hpp>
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

    /// Draws the cells collected so far; anything drawn on the window comes after this.
    void flush();

private:
    /// A character's glyph as a text object places it: corners relative to the text's
    /// position, and in the font's texture.
    struct GlyphQuad
    {
        bool loaded = false;
        bool drawn = false;  // blanks have no glyph
        float area_left = 0; // the corners relative to the text's position, in pixels
        float area_top = 0;
        float area_right = 0;
        float area_bottom = 0;
        sf::Vector2f top_left; // and in clip space
        sf::Vector2f bottom_right;
        sf::Vector2f texture_top_left;
        sf::Vector2f texture_bottom_right;
    };

    int openWindow();
    const GlyphQuad& glyphOf(char ch);
    /// A cell's background, its top left corner in pixels.
    void addBackground(sf::Vector2f corner);
    void addQuad(sf::Vector2f top_left,
                 sf::Vector2f bottom_right,
                 sf::Color color,
                 sf::Vector2f texture_top_left,
                 sf::Vector2f texture_bottom_right);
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
    std::vector<sf::Vertex> batch;     // triangles of the cells not yet drawn
    DrawnArea drawn_area;              // where the frame holds more than the clear colour
    sf::CircleShape polygon_shape;     // reconfigured for every polygon
};

} // namespace vl

#endif
