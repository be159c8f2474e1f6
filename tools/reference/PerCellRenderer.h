/// The window drawn the plain way, one rectangle and one text draw call per character cell, every
/// frame from a cleared window: the drawing the reference pictures were captured with, and the
/// figure the display benchmark prints beside the batched drawing's.
#ifndef VL_PER_CELL_RENDERER_H
#define VL_PER_CELL_RENDERER_H

#include "SfmlRenderer.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Text.hpp>

namespace vlref
{

class PerCellRenderer : public vl::SfmlRenderer
{
public:
    int open(const vl::RendererSettings& new_settings) override;
    int drawCell(vl::Vector cell, vl::Vector pixel, char ch, vl::Rgba color) override;
    int drawPolygon(const vl::Polygon& polygon) override;
    int present() override;
    int capture(vl::PixelImage& image) override;

private:
    sf::RectangleShape rectangle; // cell background, drawn behind every character
    sf::Text text;                // reused for every character
};

} // namespace vlref

#endif
