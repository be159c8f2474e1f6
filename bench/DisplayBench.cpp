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

// Median ms per frame of the full grid and of 700 scattered cells, in a window opened by the
// renderer given (null: the display's own). false when the display did not start.
bool measure(std::unique_ptr<vl::Renderer> renderer, double& grid_ms, double& objects_ms)
{
    vl::DisplayManager& display = vl::DisplayManager::getInstance();
    display.setRenderer(std::move(renderer));
    if (display.startUp() != 0)
    {
        return false;
    }
    const int columns = display.getHorizontal();
    const int rows = display.getVertical();
    grid_ms = medianFrameMs(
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
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(0, static_cast<float>(columns - 1));
    std::uniform_real_distribution<float> down(0, static_cast<float>(rows - 1));
    std::vector<vl::Vector> objects;
    for (int i = 0; i < 700; i++)
    {
        objects.emplace_back(across(random), down(random));
    }
    objects_ms = medianFrameMs(
        [&](int frame)
        {
            for (std::size_t i = 0; i < objects.size(); i++)
            {
                display.drawChar(objects[i], static_cast<char>('a' + (i + frame) % 26),
                                 static_cast<vl::Color>(1 + i % 7));
            }
        });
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
    double grid_ms = 0, objects_ms = 0, cell_grid_ms = 0, cell_objects_ms = 0;
    if (vl::LogManager::getInstance().startUp() != 0 ||
        !measure(std::make_unique<vlref::PerCellRenderer>(), cell_grid_ms, cell_objects_ms) ||
        !measure(nullptr, grid_ms, objects_ms))
    {
        std::fprintf(stderr, "DisplayBench: the display did not start; see %s/bench.log\n",
                     folder.c_str());
        return 1;
    }
    std::printf("Median ms per frame after %d warm-up frames, %d frames measured "
                "(batched, per-cell reference, ratio):\n",
                WARM_UP_FRAMES, MEASURED_FRAMES);
    std::printf("  full grid of characters: %.2f  %.2f  %.2f\n", grid_ms, cell_grid_ms,
                grid_ms / cell_grid_ms);
    std::printf("  700 scattered one-character objects: %.2f  %.2f  %.2f\n", objects_ms,
                cell_objects_ms, objects_ms / cell_objects_ms);
    vl::LogManager::getInstance().shutDown();
    return 0;
}
