// Bytes written and processor time per frame of the terminal display (TerminalScreen on a
// pseudo-terminal of 80 x 24, TERM=xterm-256color): a static level, a level where one
// character moves, and a full-grid change every frame. Beside it, from the same run, two
// references drawn with plain ncurses: every cell handed to ncurses each frame (ncurses finds
// the changes itself), and every cell repainted each frame (no change detection at all).
#include "CellGrid.h"
#include "TerminalScreen.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <curses.h>
#include <functional>
#include <poll.h>
#include <pty.h>
#include <thread>
#include <unistd.h>

namespace
{

const int WIDTH = 80;
const int HEIGHT = 24;
const int FRAMES = 300;

// Counts what the terminal side receives, so that a large frame never blocks the writer.
class Drain
{
public:
    explicit Drain(int new_fd)
        : fd(new_fd)
        , bytes(0)
        , running(true)
        , reader([this]() { run(); })
    {
    }

    ~Drain()
    {
        running = false;
        reader.join();
    }

    /// The bytes counted so far, once everything written has been read.
    long settle()
    {
        long last = -1;
        while (last != bytes.load())
        {
            last = bytes.load();
            usleep(20000);
        }
        return last;
    }

private:
    void run()
    {
        char buffer[65536];
        while (running)
        {
            struct pollfd waiting = {fd, POLLIN, 0};
            if (poll(&waiting, 1, 5) > 0)
            {
                const ssize_t count = read(fd, buffer, sizeof(buffer));
                if (count > 0)
                {
                    bytes += count;
                }
            }
        }
    }

    int fd;
    std::atomic<long> bytes;
    std::atomic<bool> running;
    std::thread reader;
};

double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// A level-like picture: walls around and across, and some scattered pieces.
vl::CellGrid level()
{
    vl::CellGrid grid;
    grid.resize(WIDTH, HEIGHT);
    grid.clear(vl::colorToRgba(vl::BLACK));
    for (int x = 0; x < WIDTH; x++)
    {
        grid.setCell(x, 0, '#', vl::colorToRgba(vl::WHITE));
        grid.setCell(x, HEIGHT - 1, '#', vl::colorToRgba(vl::WHITE));
        grid.setCell(x, 10, x % 7 == 0 ? ' ' : '#', vl::colorToRgba(vl::WHITE));
    }
    for (int y = 0; y < HEIGHT; y++)
    {
        grid.setCell(0, y, '#', vl::colorToRgba(vl::WHITE));
        grid.setCell(WIDTH - 1, y, '#', vl::colorToRgba(vl::WHITE));
    }
    for (int i = 0; i < 60; i++)
    {
        grid.setCell(5 + (i * 37) % 70, 2 + (i * 11) % 20, "O|=^"[i % 4],
                     i % 2 == 0 ? vl::colorToRgba(vl::CYAN) : vl::colorToRgba(vl::YELLOW));
    }
    return grid;
}

// Every cell different from the previous frame's, in another colour, and no frame a shifted
// copy of the last (ncurses would draw a shift with a few insert and delete sequences).
vl::CellGrid fullChange(int frame)
{
    const vl::Rgba colors[] = {vl::colorToRgba(vl::RED), vl::colorToRgba(vl::GREEN),
                               vl::colorToRgba(vl::BLUE), vl::colorToRgba(vl::YELLOW)};
    vl::CellGrid grid;
    grid.resize(WIDTH, HEIGHT);
    grid.clear(vl::colorToRgba(vl::BLACK));
    for (int y = 0; y < HEIGHT; y++)
    {
        for (int x = 0; x < WIDTH; x++)
        {
            const unsigned hash = (static_cast<unsigned>(x * 7919 + y * 104729) ^
                                   static_cast<unsigned>(frame) * 2654435761u) *
                                  2246822519u;
            grid.setCell(x, y, static_cast<char>('A' + (frame % 2) * 13 + (hash >> 16) % 13),
                         colors[(frame + (hash >> 8)) % 2 + (frame % 2) * 2]);
        }
    }
    return grid;
}

vl::CellGrid walking(int frame)
{
    vl::CellGrid grid = level();
    grid.setCell(2 + frame % 70, 5, '>', vl::colorToRgba(vl::GREEN));
    return grid;
}

struct Figures
{
    double micros; // processor time of the drawing thread per frame
    double bytes;  // written to the terminal per frame
};

// Opens a fresh pseudo-terminal, runs draw(frame) for every frame, and measures.
Figures measure(const std::function<void(int, int)>& open_and_draw)
{
    int controller = -1;
    int terminal = -1;
    struct winsize size = {};
    size.ws_col = WIDTH;
    size.ws_row = HEIGHT;
    if (openpty(&controller, &terminal, nullptr, nullptr, &size) != 0)
    {
        std::fprintf(stderr, "TerminalBench: cannot open a pseudo-terminal\n");
        std::exit(1);
    }
    Figures figures = {0.0, 0.0};
    {
        Drain drain(controller);
        open_and_draw(terminal, -1); // opening and the first frame are not counted
        const long bytes_before = drain.settle();
        const double start = threadSeconds();
        for (int frame = 0; frame < FRAMES; frame++)
        {
            open_and_draw(terminal, frame);
        }
        figures.micros = (threadSeconds() - start) * 1e6 / FRAMES;
        figures.bytes = static_cast<double>(drain.settle() - bytes_before) / FRAMES;
        open_and_draw(terminal, -2); // closing
    }
    close(terminal);
    close(controller);
    return figures;
}

Figures ours(const std::function<vl::CellGrid(int)>& picture)
{
    vl::TerminalScreen screen;
    return measure(
        [&](int terminal, int frame)
        {
            if (frame == -1)
            {
                screen.open(terminal, terminal);
            }
            if (frame == -2)
            {
                screen.close();
                return;
            }
            screen.show(picture(frame < 0 ? 0 : frame), vl::colorToRgba(vl::BLACK), 40, 12);
        });
}

// Plain ncurses: every cell each frame, optionally forcing a full repaint.
Figures reference(const std::function<vl::CellGrid(int)>& picture, bool repaint)
{
    SCREEN* p_screen = nullptr;
    std::FILE* p_out = nullptr;
    std::FILE* p_in = nullptr;
    return measure(
        [&](int terminal, int frame)
        {
            if (frame == -1)
            {
                p_out = fdopen(dup(terminal), "w");
                p_in = fdopen(dup(terminal), "r");
                p_screen = newterm(nullptr, p_out, p_in);
                start_color();
                for (short c = 0; c < 8; c++)
                {
                    init_pair(static_cast<short>(c + 1), c, COLOR_BLACK);
                }
            }
            if (frame == -2)
            {
                endwin();
                delscreen(p_screen);
                std::fclose(p_out);
                std::fclose(p_in);
                return;
            }
            const vl::CellGrid grid = picture(frame < 0 ? 0 : frame);
            for (int y = 0; y < HEIGHT; y++)
            {
                for (int x = 0; x < WIDTH; x++)
                {
                    mvaddch(y, x,
                            static_cast<chtype>(grid.getChar(x, y)) |
                                COLOR_PAIR(vl::terminalColorIndex(grid.getColor(x, y)) + 1));
                }
            }
            if (repaint)
            {
                clearok(curscr, TRUE);
            }
            refresh();
        });
}

void report(const char* name, const std::function<vl::CellGrid(int)>& picture)
{
    const Figures our = ours(picture);
    const Figures every_cell = reference(picture, false);
    const Figures full_repaint = reference(picture, true);
    std::printf("%-22s ours %8.1f us %8.0f bytes | every cell to ncurses %8.1f us %8.0f bytes "
                "| full repaint %8.1f us %8.0f bytes\n",
                name, our.micros, our.bytes, every_cell.micros, every_cell.bytes,
                full_repaint.micros, full_repaint.bytes);
}

} // namespace

int main()
{
    setenv("TERM", "xterm-256color", 1);
    std::printf("Terminal display, %d x %d cells, %d frames, per frame (processor time of the "
                "drawing thread, bytes written):\n",
                WIDTH, HEIGHT, FRAMES);
    report("static level", [](int) { return level(); });
    report("one character moving", walking);
    report("full-grid change", fullChange);
    return 0;
}
