/// The cell picture of each frame on the text terminal.
#include "TerminalRenderer.h"

#include "PolygonCells.h"

#include <unistd.h>

namespace vl
{

int TerminalRenderer::open(const RendererSettings& settings)
{
    background = settings.background;
    // Shapes come in window pixels: the cells are sized as the window's would be.
    cell_width = static_cast<float>(settings.horizontal_pixels) / settings.horizontal_chars;
    cell_height = static_cast<float>(settings.vertical_pixels) / settings.vertical_chars;
    picture.resize(settings.horizontal_chars, settings.vertical_chars);
    picture.clear(background);
    return screen.open(STDIN_FILENO, STDOUT_FILENO);
}

void TerminalRenderer::close()
{
    screen.close();
}

bool TerminalRenderer::isWindow() const
{
    return true;
}

int TerminalRenderer::drawCell(Vector cell, Vector, char ch, Rgba color)
{
    picture.setCellAt(cell, ch, color);
    return 0;
}

int TerminalRenderer::drawPolygon(const Polygon& polygon)
{
    fillPolygonCells(picture, polygon, cell_width, cell_height);
    return 0;
}

int TerminalRenderer::present()
{
    const int shown = screen.show(picture, background, focus_x, focus_y);
    picture.clear(background);
    return shown;
}

void TerminalRenderer::setFocus(int x, int y)
{
    focus_x = x;
    focus_y = y;
}

const TerminalScreen& TerminalRenderer::getScreen() const
{
    return screen;
}

} // namespace vl
