// Frame pacing of the game loop: runs 300 headless frames at 33 ms and prints how long each
// frame really lasted (mean, standard deviation, share of frames more than 1 ms off).
#include "Vellumar.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

const int FRAMES = 300;
const int FRAME_TIME_MS = 33;

// Notes when each step event arrives (the start of each frame) and ends the loop when done.
class FrameTimer : public vl::Object
{
public:
    explicit FrameTimer(int init_frames)
        : frames(init_frames)
    {
        vl::GameManager::getInstance().registerInterest(this, vl::STEP_EVENT);
    }

    int eventHandler(const vl::Event* p_event) override
    {
        if (p_event->getType() != vl::STEP_EVENT)
        {
            return 0;
        }
        starts.push_back(std::chrono::steady_clock::now());
        // One start more than frames: the last frame's period ends where the next one starts.
        if (static_cast<int>(starts.size()) > frames)
        {
            vl::GameManager::getInstance().setGameOver();
        }
        return 1;
    }

    std::vector<std::chrono::steady_clock::time_point> starts;

private:
    int frames;
};

} // namespace

int main()
{
    char dir_name[] = "/tmp/vl-bench-XXXXXX";
    if (mkdtemp(dir_name) == nullptr)
    {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string dir = dir_name;
    std::ofstream(dir + "/vl-config.txt")
        << "headless:true,\nframe_time:" << FRAME_TIME_MS << ",\n";
    setenv("VELLUMAR_CONFIG", (dir + "/vl-config.txt").c_str(), 1);
    setenv("VELLUMAR_LOG", (dir + "/bench.log").c_str(), 1);

    vl::GameManager& game_manager = vl::GameManager::getInstance();
    if (game_manager.startUp() != 0)
    {
        std::fprintf(stderr, "The engine did not start; see %s/bench.log\n", dir.c_str());
        return 1;
    }
    const FrameTimer* p_timer = new FrameTimer(FRAMES);
    game_manager.run();

    std::vector<double> periods_ms;
    for (std::size_t i = 1; i < p_timer->starts.size(); i++)
    {
        const std::chrono::duration<double, std::milli> period =
            p_timer->starts[i] - p_timer->starts[i - 1];
        periods_ms.push_back(period.count());
    }
    game_manager.shutDown(); // deletes the timer
    std::filesystem::remove_all(dir);

    double sum = 0;
    int off = 0;
    for (double period : periods_ms)
    {
        sum += period;
        off += std::fabs(period - FRAME_TIME_MS) > 1.0 ? 1 : 0;
    }
    const double n = static_cast<double>(periods_ms.size());
    const double mean = sum / n;
    double squares = 0;
    for (double period : periods_ms)
    {
        squares += (period - mean) * (period - mean);
    }
    std::printf("frames:              %zu at frame_time %d ms, headless\n", periods_ms.size(),
                FRAME_TIME_MS);
    std::printf("mean frame period:   %.3f ms (%+.2f %%)\n", mean,
                100.0 * (mean - FRAME_TIME_MS) / FRAME_TIME_MS);
    std::printf("standard deviation:  %.3f ms\n", std::sqrt(squares / n));
    std::printf("more than 1 ms off:  %.1f %% (%d frames)\n", 100.0 * off / n, off);
    return 0;
}
