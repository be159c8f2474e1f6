/// The cell picture on a text terminal, through ncurses.
#include "TerminalScreen.h"

#include "LogManager.h"
#include "TerminalGuard.h"

#include <algorithm>
#include <cstdlib>
#include <curses.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace vl
{

namespace
{

// Any-motion mouse reporting in the SGR form (no 223-cell limit); terminals that do not know
// these modes ignore them.
const char MOUSE_ON[] = "\x1b[?1003h\x1b[?1006h";
// Also resets modes 1002 and 1000, which MOUSE_ON does not set, so that no mouse tracking mode
// stays on.
const char MOUSE_OFF[] = "\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l";

const int TERMINAL_COLORS = 8;

/// A terminfo string capability, or "" when the terminal has none.
std::string capability(const char* name)
{
    const char* p_value = tigetstr(const_cast<char*>(name));
    // tigetstr gives null for an absent capability and -1 for a name that is not a string
    // capability; neither may be made into a string.
    if (p_value == nullptr || p_value == reinterpret_cast<const char*>(-1))
    {
        return "";
    }
    return p_value;
}

std::string terminalName()
{
    const char* p_term = std::getenv("TERM");
    return p_term != nullptr ? p_term : "";
}

} // namespace

// Each channel of 128 or more sets one bit, in the order of the curses colour numbers: (200, 130,
// 40) gives 1 + 2 = 3, yellow, and (127, 127, 127) gives 0, black.
int terminalColorIndex(Rgba color)
{
    return (color.r >= 128 ? 1 : 0) + (color.g >= 128 ? 2 : 0) + (color.b >= 128 ? 4 : 0);
}

TerminalScreen::TerminalScreen()
    : p_screen(nullptr)
    , p_out(nullptr)
    , p_in(nullptr)
    , out_fd(-1)
    , colors(false)
    , mouse(false)
    , columns(0)
    , rows(0)
    , offset_x(0)
    , offset_y(0)
    , view_width(0)
    , view_height(0)
    , full_redraw(true)
    , background_index(0)
{
}

TerminalScreen::~TerminalScreen()
{
    close();
}

int TerminalScreen::open(int in_fd, int new_out_fd)
{
    if (isOpen())
    {
        return -1;
    }
    if (!isatty(in_fd) || !isatty(new_out_fd))
    {
        return logFailure("DisplayManager::startUp(): Error! display:terminal needs a terminal on "
                          "standard input and output; use display:window, or headless:true, to run "
                          "without one.");
    }
    // Saved before anything changes, so that every way out can put it back.
    if (TerminalGuard::engage(new_out_fd) != 0)
    {
        return logFailure("DisplayManager::startUp(): Error! Cannot read the terminal's modes.");
    }
    if (startCurses(in_fd, new_out_fd) != 0)
    {
        // Startup may have failed half way: close releases the guard and frees only what was
        // opened.
        close();
        return -1;
    }
    return 0;
}

int TerminalScreen::startCurses(int in_fd, int new_out_fd)
{
    const LogManager& log = LogManager::getInstance();
    out_fd = new_out_fd;
    // The streams get duplicates of the descriptors, so the fclose calls in close leave the
    // caller's own descriptors open.
    p_out = fdopen(dup(new_out_fd), "w");
    p_in = fdopen(dup(in_fd), "r");
    if (p_out != nullptr && p_in != nullptr)
    {
        p_screen = newterm(nullptr, p_out, p_in);
    }
    if (p_screen == nullptr)
    {
        return logFailure(
            "DisplayManager::startUp(): Error! Cannot use the terminal '%s' (set TERM "
            "to the terminal's type, for example xterm-256color).",
            terminalName().c_str());
    }
    if (capability("cup").empty())
    {
        return logFailure("DisplayManager::startUp(): Error! The terminal '%s' cannot place the "
                          "cursor, so it cannot show the game.",
                          terminalName().c_str());
    }
    // Keys arrive without waiting for Enter and are not echoed. cbreak leaves the signal keys
    // working, so Ctrl-C still raises SIGINT for the guard's handler.
    cbreak();
    noecho();
    nonl();
    // Ctrl-Z would stop the game with the terminal in its game modes: it does nothing here.
    struct termios modes;
    if (tcgetattr(in_fd, &modes) == 0)
    {
        modes.c_cc[VSUSP] = _POSIX_VDISABLE;
        tcsetattr(in_fd, TCSANOW, &modes);
    }
    // Curses records the modes as its program modes here, after the change to VSUSP, so that
    // returning to them keeps Ctrl-Z off.
    def_prog_mode();
    curs_set(0);
    // COLORS is known only once colours are started.
    colors = has_colors() && start_color() == OK && COLORS >= TERMINAL_COLORS;
    if (!colors)
    {
        log.writeLog("DisplayManager::startUp(): the terminal '%s' has no colours; drawing in "
                     "its one colour.",
                     terminalName().c_str());
    }
    mouse = !capability("kmous").empty();
    if (!mouse)
    {
        log.writeLog("DisplayManager::startUp(): the terminal '%s' reports no mouse; the "
                     "keyboard still works.",
                     terminalName().c_str());
    }
    std::string leave = mouse ? MOUSE_OFF : "";
    leave += capability("sgr0") + capability("cnorm") + capability("rmcup");
    if (capability("rmcup").empty())
    {
        // Without an alternate screen to leave, the shell's prompt would otherwise follow on the
        // line the cursor is on.
        leave += "\r\n";
    }
    // The guard gets the text before mouse reporting goes on, so an exit right after MOUSE_ON
    // still turns it off.
    TerminalGuard::setLeaveText(leave);
    if (mouse)
    {
        // The write below goes around the stream's buffer; flushing first keeps the bytes in
        // order.
        fflush(p_out);
        ssize_t ignored = write(out_fd, MOUSE_ON, sizeof(MOUSE_ON) - 1);
        (void)ignored;
    }
    readSize();
    full_redraw = true;
    log.writeLog(1, "DisplayManager::startUp(): drawing on terminal '%s' of %d x %d cells.",
                 terminalName().c_str(), columns, rows);
    return 0;
}

void TerminalScreen::close()
{
    // The guard writes what undoes the game's modes and puts the saved modes back.
    TerminalGuard::release();
    if (p_screen != nullptr)
    {
        // The screen uses both streams, so it is deleted before they are closed.
        delscreen(p_screen);
        p_screen = nullptr;
    }
    if (p_out != nullptr)
    {
        std::fclose(p_out);
        p_out = nullptr;
    }
    if (p_in != nullptr)
    {
        std::fclose(p_in);
        p_in = nullptr;
    }
    pairs.clear();
    last.resize(0, 0);
}

bool TerminalScreen::isOpen() const
{
    return p_screen != nullptr;
}

bool TerminalScreen::hasColors() const
{
    return colors;
}

bool TerminalScreen::hasMouse() const
{
    return mouse;
}

void TerminalScreen::readSize()
{
    struct winsize size;
    // A size of 0 is no usable answer; curses then keeps the size it already has. COLS and LINES
    // are read afterwards because resize_term updates them.
    if (ioctl(out_fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0)
    {
        resize_term(size.ws_row, size.ws_col);
    }
    columns = COLS;
    rows = LINES;
}

// Draws only the cells that differ from the last grid shown, unless something makes that
// comparison useless: a resize, a new background, a new grid size or a moved view. Returns -1 when
// the screen is not open.
int TerminalScreen::show(const CellGrid& grid, Rgba background, int focus_x, int focus_y)
{
    if (!isOpen())
    {
        return -1;
    }
    if (TerminalGuard::takeResize())
    {
        readSize();
        full_redraw = true;
    }
    if (background != last_background || grid.getWidth() != last.getWidth() ||
        grid.getHeight() != last.getHeight())
    {
        full_redraw = true;
    }
    const int old_x = offset_x;
    const int old_y = offset_y;
    placeView(grid, focus_x, focus_y);
    // Cells are compared by grid position, so a moved view would go unnoticed: when the offset
    // goes from 0 to 1, an unchanged cell still has to move one column left.
    if (offset_x != old_x || offset_y != old_y)
    {
        full_redraw = true;
    }
    if (full_redraw)
    {
        last_background = background;
        background_index = terminalColorIndex(background);
        // Each pair includes the background colour, so all are forgotten and set up again on first
        // use. This has to come before the pairFor call below.
        pairs.assign(TERMINAL_COLORS, 0);
        if (colors)
        {
            // Set before erase, which fills the window with this background.
            bkgdset(' ' | COLOR_PAIR(pairFor(background_index)));
        }
        erase();
        drawNotice(grid);
    }
    for (int y = 0; y < view_height; y++)
    {
        for (int x = 0; x < view_width; x++)
        {
            const int grid_x = x + offset_x;
            const int grid_y = y + offset_y;
            const char ch = grid.getChar(grid_x, grid_y);
            const Rgba color = grid.getColor(grid_x, grid_y);
            const bool filled = grid.isFilled(grid_x, grid_y);
            if (full_redraw || ch != last.getChar(grid_x, grid_y) ||
                color != last.getColor(grid_x, grid_y) || filled != last.isFilled(grid_x, grid_y))
            {
                drawCell(x, y, ch, color, filled);
            }
        }
    }
    last = grid;
    if (full_redraw)
    {
        // Makes the coming doupdate repaint the whole terminal instead of trusting what curses
        // believes is on it.
        clearok(curscr, TRUE);
        full_redraw = false;
    }
    wnoutrefresh(stdscr);
    doupdate();
    return 0;
}

void TerminalScreen::placeView(const CellGrid& grid, int focus_x, int focus_y)
{
    const bool fits = columns >= grid.getWidth() && rows >= grid.getHeight();
    // One row for the notice when the whole picture does not fit.
    const int free_rows = fits ? rows : std::max(rows - 1, 0);
    view_width = std::min(columns, grid.getWidth());
    view_height = std::min(free_rows, grid.getHeight());
    // Centres the view on the focus, then holds it inside the grid. With 80 columns and a grid 100
    // wide, focus 90 gives 50, held to 20; focus 10 gives -30, held to 0. A grid that fits always
    // gets offset 0.
    offset_x = std::clamp(focus_x - view_width / 2, 0, grid.getWidth() - view_width);
    offset_y = std::clamp(focus_y - view_height / 2, 0, grid.getHeight() - view_height);
}

void TerminalScreen::drawNotice(const CellGrid& grid)
{
    if (columns >= grid.getWidth() && rows >= grid.getHeight())
    {
        return;
    }
    char text[160];
    std::snprintf(text, sizeof(text),
                  "Terminal %dx%d is smaller than the game's %dx%d: showing the part around the "
                  "view.",
                  columns, rows, grid.getWidth(), grid.getHeight());
    attrset(A_REVERSE);
    // placeView left this last row out of the view, so the cell loop does not overwrite the
    // notice. The text is cut at the terminal's width.
    mvaddnstr(rows - 1, 0, text, columns);
    attrset(A_NORMAL);
}

void TerminalScreen::drawCell(int x, int y, char ch, Rgba color, bool filled)
{
    // Only printable ASCII has one terminal cell for one byte in every locale.
    const chtype glyph = ch >= 0x20 && ch < 0x7f ? static_cast<unsigned char>(ch) : '?';
    // A filled cell swaps its two colours: the cell takes the given colour and the glyph the
    // background's.
    const chtype attribute = (colors ? COLOR_PAIR(pairFor(terminalColorIndex(color))) : A_NORMAL) |
                             (filled ? A_REVERSE : A_NORMAL);
    mvaddch(y, x, glyph | attribute);
}

// Gives the pair for a colour index of 0 to 7, setting it up on first use. Curses reserves pair 0,
// so 0 can mark an entry not yet set, and index 7 becomes pair 8. show must have sized the table
// first.
short TerminalScreen::pairFor(int foreground)
{
    short& pair = pairs[foreground];
    if (pair == 0)
    {
        pair = static_cast<short>(foreground + 1);
        init_pair(pair, static_cast<short>(foreground), static_cast<short>(background_index));
    }
    return pair;
}

// The grid column shown in the terminal's first column; adding it to a terminal column within the
// view gives the grid column.
int TerminalScreen::getOffsetX() const
{
    return offset_x;
}

int TerminalScreen::getOffsetY() const
{
    return offset_y;
}

int TerminalScreen::getColumns() const
{
    return columns;
}

int TerminalScreen::getRows() const
{
    return rows;
}

} // namespace vl
