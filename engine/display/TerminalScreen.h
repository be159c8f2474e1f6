/// Draws a cell picture on a text terminal through ncurses, writing only the cells that changed
/// since the last frame. The engine's eight colours are the terminal's eight; a cell a shape
/// covers is a blank in reverse video (a solid block of its colour); a terminal smaller than the
/// picture shows the part around a focus cell, with a one-line notice.
#ifndef VL_TERMINAL_SCREEN_H
#define VL_TERMINAL_SCREEN_H

#include "CellGrid.h"
#include "Color.h"

#include <cstdio>
#include <string>
#include <vector>

struct screen;

namespace vl
{

class TerminalScreen
{
public:
    /// Not open until open(); destroying it gives the terminal back.
    TerminalScreen();
    ~TerminalScreen();
    TerminalScreen(const TerminalScreen&) = delete;
    void operator=(const TerminalScreen&) = delete;

    /// Takes over the terminal on in_fd and out_fd (its modes are saved first, and restored by
    /// close or by TerminalGuard whatever happens); 0, or -1 with a log line saying why.
    int open(int in_fd, int out_fd);

    /// Gives the terminal back as it was found.
    void close();

    /// Whether the terminal is taken over, and whether it shows colours and reports the mouse.
    bool isOpen() const;
    bool hasColors() const;
    bool hasMouse() const;

    /// Shows the picture: the cells that differ from the last frame, or everything after a
    /// resize or a change of background. When the terminal is smaller, the part shown keeps
    /// the focus cell near its middle. 0, or -1 when not open.
    int show(const CellGrid& grid, Rgba background, int focus_x, int focus_y);

    /// The picture's cell under the terminal's top-left cell.
    int getOffsetX() const;
    int getOffsetY() const;

    /// The terminal's size in cells (as of the last show).
    int getColumns() const;
    int getRows() const;

private:
    int startCurses(int in_fd, int out_fd);
    void readSize();
    void placeView(const CellGrid& grid, int focus_x, int focus_y);
    void drawCell(int x, int y, char ch, Rgba color, bool filled);
    void drawNotice(const CellGrid& grid);
    short pairFor(int foreground);

    ::screen* p_screen;
    std::FILE* p_out;
    std::FILE* p_in;
    int out_fd;
    bool colors;
    bool mouse;
    int columns;
    int rows;
    int offset_x;
    int offset_y;
    int view_width;  // picture cells shown across
    int view_height; // picture cells shown down
    bool full_redraw;
    CellGrid last;            // the picture as last shown
    Rgba last_background;     // its background
    int background_index;     // the background's terminal colour
    std::vector<short> pairs; // colour pair of each foreground on the background, 0 if none
};

/// The terminal colour (0 black ... 7 white, the curses order) nearest to an RGB colour.
int terminalColorIndex(Rgba color);

} // namespace vl

#endif
