// Microseconds per frame of input: the live held-key and held-button scan in a real window, and
// replaying recorded input. Run it under an X server, for example the tests' private Xvfb:
//   d=$(mktemp -d); bash tests/support/xvfb/start.sh $d
//   bash tests/support/xvfb/with-display.sh $d build/bench/InputBench
//   bash tests/support/xvfb/stop.sh $d
#include "Config.h"
#include "DisplayManager.h"
#include "InputManager.h"
#include "InputRecord.h"
#include "InputReplayer.h"
#include "LogManager.h"
#include "WindowBench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;

// Median microseconds of one call of work over the given number of calls.
double medianMicroseconds(int calls, const std::function<void(int)>& work)
{
    std::vector<double> times;
    for (int i = 0; i < calls; i++)
    {
        const auto start = Clock::now();
        work(i);
        times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

// A recording of a busy session: a held key and a moving pointer in every frame.
void writeRecording(const std::string& path, int frames)
{
    std::ofstream file(path);
    for (int frame = 0; frame < frames; frame++)
    {
        file << "frame " << frame << " key held D\n"
             << "frame " << frame << " mouse moved " << frame % 80 << ".25 " << frame % 24 << "\n"
             << "frame " << frame << " mouse held LEFT " << frame % 80 << ".25 " << frame % 24
             << "\n";
    }
}

} // namespace

int main()
{
    const std::string folder = vlbench::prepareWindowBench("InputBench");
    if (folder.empty())
    {
        return 1;
    }
    const char* dir = folder.c_str();
    vl::InputManager& input = vl::InputManager::getInstance();
    if (vl::LogManager::getInstance().startUp() != 0 ||
        vl::DisplayManager::getInstance().startUp() != 0 || input.startUp() != 0)
    {
        std::fprintf(stderr, "InputBench: the engine did not start; see %s/bench.log\n", dir);
        return 1;
    }
    const double live_us = medianMicroseconds(1000, [&](int) { input.getInput(); });
    std::printf("live getInput(), nothing pressed: %.1f us per frame (median of 1000)\n", live_us);

    const int frames = 100000;
    const std::string recording = std::string(dir) + "/recording.txt";
    writeRecording(recording, frames);
    vl::InputReplayer replayer;
    replayer.open(recording);
    vl::InputRecord record;
    int events = 0;
    const auto start = Clock::now();
    for (int frame = 0; frame < frames; frame++)
    {
        while (replayer.next(frame, record))
        {
            events++;
        }
    }
    const double replay_us =
        std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    std::printf("replay reading: %.2f us per frame of 3 events (%d events, %d frames)\n",
                replay_us / frames, events, frames);

    input.shutDown();
    vl::DisplayManager::getInstance().shutDown();
    vl::LogManager::getInstance().shutDown();
    return 0;
}
