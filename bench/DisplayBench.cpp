// Milliseconds per frame of character drawing through the display manager, in a real window.
// Run it under an X server, for example the tests' private Xvfb:
//   d=$(mktemp -d); bash tests/support/xvfb/start.sh $d
//   bash tests/support/xvfb/with-display.sh $d build/bench/DisplayBench
//   bash tests/support/xvfb/stop.sh $d
#include "Config.h"
#include "DisplayManager.h"
#include "LogManager.h"
#include "PerCellRenderer.h"
#include "WindowBench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{

const int WARM_UP_FRAMES = 90; // the first ~30 frames under llvmpipe are several times slower
const int MEASURED_FRAMES = 300;
const int OBJECTS = 700;      // scattered one-character objects
const int SOME_CHANGING = 50; // of them, changing each frame while the others stay
const int FEW_OBJECTS = 50;   // scattered objects alone, all changing

// Median ms per frame of each kind of frame.
struct Figures
{
    double grid_ms = 0;
    double objects_ms = 0;
    double some_objects_ms = 0;
    double few_objects_ms = 0;
};

// Median milliseconds of one frame: drawFrame, then the buffer swap.
double medianFrameMs(const std::function<void(int)>& drawFrame)
{
    vl::DisplayManager& display = vl::DisplayManager::getInstance();
    std::vector<double> times;
    for (int frame = 0; frame < WARM_UP_FRAMES + MEASURED_FRAMES; frame++)
    {
        const auto start = std::chrono::steady_clock::now();
        drawFrame(frame);
        display.swapBuffers();
        const std::chrono::duration<double, std::milli> elapsed =
            std::chrono::steady_clock::now() - start;
        if (frame >= WARM_UP_FRAMES)
        {
            times.push_back(elapsed.count());
        }
    }
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

// Median ms per frame of the full grid and of scattered objects, all or some of them changing,
// in a window opened by the renderer given (null: the display's own). false when the display
// did not start.
bool measure(std::unique_ptr<vl::Renderer> renderer, Figures& figures)
{
    vl::DisplayManager& display = vl::DisplayManager::getInstance();
    display.setRenderer(std::move(renderer));
    if (display.startUp() != 0)
    {
        return false;
    }
    const int columns = display.getHorizontal();
    const int rows = display.getVertical();
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(0, static_cast<float>(columns - 1));
    std::uniform_real_distribution<float> down(0, static_cast<float>(rows - 1));
    std::vector<vl::Vector> objects;
    for (int i = 0; i < OBJECTS; i++)
    {
        objects.emplace_back(across(random), down(random));
    }
    // The first `count` objects; every one changes its character each frame, or only every
    // `stride`-th one does.
    const auto drawObjects = [&](std::size_t count, std::size_t stride)
    {
        return [&objects, &display, count, stride](int frame)
        {
            for (std::size_t i = 0; i < count; i++)
            {
                const std::size_t step = i % stride == 0 ? static_cast<std::size_t>(frame) : 0;
                display.drawChar(objects[i], static_cast<char>('a' + (i + step) % 26),
                                 static_cast<vl::Color>(1 + i % 7));
            }
        };
    };
    // Few objects first: after larger frames the graphics driver's memory is laid out for them
    // and a few blocks' cost no longer shows.
    figures.few_objects_ms = medianFrameMs(drawObjects(FEW_OBJECTS, 1));
    figures.grid_ms = medianFrameMs(
        [&](int frame)
        {
            for (int y = 0; y < rows; y++)
            {
                for (int x = 0; x < columns; x++)
                {
                    const int n = x + y + frame;
                    display.drawChar(vl::Vector(x, y), static_cast<char>('!' + n % 90),
                                     static_cast<vl::Color>(1 + n % 7));
                }
            }
        });
    figures.objects_ms = medianFrameMs(drawObjects(OBJECTS, 1));
    figures.some_objects_ms = medianFrameMs(drawObjects(OBJECTS, OBJECTS / SOME_CHANGING));
    display.shutDown();
    return true;
}

} // namespace

int main()
{
    const std::string folder = vlbench::prepareWindowBench("DisplayBench");
    if (folder.empty())
    {
        return 1;
    }
    Figures ours;
    Figures cells;
    if (vl::LogManager::getInstance().startUp() != 0 || !measure(nullptr, ours) ||
        !measure(std::make_unique<vlref::PerCellRenderer>(), cells))
    {
        std::fprintf(stderr, "DisplayBench: the display did not start; see %s/bench.log\n",
                     folder.c_str());
        return 1;
    }
    std::printf("Median ms per frame after %d warm-up frames, %d frames measured "
                "(batched, per-cell reference, ratio):\n",
                WARM_UP_FRAMES, MEASURED_FRAMES);
    std::printf("  full grid of characters: %.2f  %.2f  %.2f\n", ours.grid_ms, cells.grid_ms,
                ours.grid_ms / cells.grid_ms);
    std::printf("  %d scattered one-character objects: %.2f  %.2f  %.2f\n", OBJECTS,
                ours.objects_ms, cells.objects_ms, ours.objects_ms / cells.objects_ms);
    std::printf("  %d of them changing, the others staying: %.2f  %.2f  %.2f\n", SOME_CHANGING,
                ours.some_objects_ms, cells.some_objects_ms,
                ours.some_objects_ms / cells.some_objects_ms);
    std::printf("  %d scattered objects alone, all changing: %.2f  %.2f  %.2f\n", FEW_OBJECTS,
                ours.few_objects_ms, cells.few_objects_ms,
                ours.few_objects_ms / cells.few_objects_ms);
    vl::LogManager::getInstance().shutDown();
    return 0;
}
