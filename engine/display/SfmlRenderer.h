/// The renderer of a real window, drawn with SFML.
#ifndef VL_SFML_RENDERER_H
#define VL_SFML_RENDERER_H

#include "Renderer.h"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Text.hpp>

#include <memory>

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
    sf::RenderWindow& getWindow() const;
    const sf::Font& getFont() const;
    const RendererSettings& getSettings() const;

private:
    int openWindow();

    std::unique_ptr<sf::RenderWindow> p_window;
    sf::Font font;
    RendererSettings settings;
    sf::Color background;
    sf::RectangleShape rectangle;  // cell background, drawn behind every character
    sf::Text text;                 // reused for every character
    sf::CircleShape polygon_shape; // reconfigured for every polygon
};

} // namespace vl

#endif
