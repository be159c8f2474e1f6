/// The renderer of a text terminal: the cells drawn in a frame are kept as a cell picture and
/// shown on the terminal of standard input and output (TerminalScreen). Shapes are drawn as the
/// cells they cover (PolygonCells).
/// The terminal's keys and mouse are read by the input manager (TerminalInput).
#ifndef VL_TERMINAL_RENDERER_H
#define VL_TERMINAL_RENDERER_H

#include "CellGrid.h"
#include "Renderer.h"
#include "TerminalScreen.h"

namespace vl
{

class TerminalRenderer : public Renderer
{
public:
    int open(const RendererSettings& settings) override;
    void close() override;
    bool isWindow() const override;
    int drawCell(Vector cell, Vector pixel, char ch, Rgba color) override;
    int drawPolygon(const Polygon& polygon) override;
    int present() override;

    /// The cell of the picture a terminal smaller than it keeps in sight from the next present.
    void setFocus(int x, int y);

    const TerminalScreen& getScreen() const;

private:
    TerminalScreen screen;
    CellGrid picture; // this frame's cells
    Rgba background;
    float cell_width = 0; // pixels, as the window's cells
    float cell_height = 0;
    int focus_x = 0;
    int focus_y = 0;
};

} // namespace vl

#endif
