/// One rectangle and one sf::Text draw call per cell.
#include "PerCellRenderer.h"

namespace vlref
{

// Draws a character cell as a filled rectangle and then a bold letter, straight into the window. A
// successful open() comes first, since it sizes the shared rectangle to one cell and prepares the
// shared text; until then the other methods return -1. Cells and polygons land in call order, so
// later ones cover earlier ones, until present() shows the frame.
int PerCellRenderer::open(const vl::RendererSettings& new_settings)
{
    if (SfmlRenderer::open(new_settings) != 0)
    {
        return -1;
    }
    const vl::RendererSettings& open_settings = getSettings();
    rectangle.setSize(sf::Vector2f(static_cast<float>(open_settings.horizontal_pixels) /
                                       static_cast<float>(open_settings.horizontal_chars),
                                   static_cast<float>(open_settings.vertical_pixels) /
                                       static_cast<float>(open_settings.vertical_chars)));
    rectangle.setFillColor(sf::Color(open_settings.background.r, open_settings.background.g,
                                     open_settings.background.b, open_settings.background.a));
    text.setFont(getFont());
    text.setStyle(sf::Text::Bold);
    text.setCharacterSize(static_cast<unsigned>(open_settings.character_size));
    return 0;
}

int PerCellRenderer::drawCell(vl::Vector, vl::Vector pixel, char ch, vl::Rgba color)
{
    if (!isOpen())
    {
        return -1;
    }

    const float cell_width = rectangle.getSize().x;
    const float cell_height = rectangle.getSize().y;
    // The background sits a tenth of a cell left of the letter's position and a fifth below it: a
    // 10 by 20 cell at (100, 40) gets its rectangle at (99, 44).
    rectangle.setPosition(pixel.getX() - cell_width / 10, pixel.getY() + cell_height / 5);
    getWindow().draw(rectangle);
    text.setString(sf::String(ch));
    text.setPosition(pixel.getX(), pixel.getY());
    text.setFillColor(sf::Color(color.r, color.g, color.b, 255));
    getWindow().draw(text);
    return 0;
}

int PerCellRenderer::drawPolygon(const vl::Polygon& polygon)
{
    if (!isOpen())
    {
        return -1;
    }
    drawPolygonNow(polygon);
    return 0;
}

int PerCellRenderer::present()
{
    if (!isOpen())
    {
        return -1;
    }
    const vl::Rgba clear = getSettings().background;
    // Shown before clearing, or the window would display an empty frame.
    getWindow().display();
    getWindow().clear(sf::Color(clear.r, clear.g, clear.b, clear.a));
    return 0;
}

int PerCellRenderer::capture(vl::PixelImage& image)
{
    return isOpen() ? readWindow(image) : -1;
}

} // namespace vlref
