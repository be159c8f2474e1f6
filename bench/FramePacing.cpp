// Frame pacing of the game loop: runs 300 headless frames at 33 ms and prints how long each
// frame really lasted (mean, standard deviation, share of frames more than 1 ms off) and the
// loop's processor time per frame. Beside it, in the same run: the engine's wait alone
// (platform::sleepUntil to each deadline at the loop's priority, nothing else: its processor
// time is the cost of the final wait on the clock), and the reference, a plain loop that sleeps
// to each absolute deadline (clock_nanosleep, default timer slack, ordinary priority) as the
// engine did before. All three again while two processes keep both cores busy. On a shared
// machine compare the rows of one group, and note the load average.
#include "Platform.h"
#include "Vellumar.h"

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{

const int FRAMES = 300;
const int FRAME_TIME_MS = 33;

using TimePoint = std::chrono::steady_clock::time_point;

// Processor seconds of the calling thread.
double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Notes when each step event arrives (the start of each frame) and ends the loop when done.
class FrameTimer : public vl::Object
{
public:
    explicit FrameTimer(std::vector<TimePoint>& init_starts)
        : starts(init_starts)
    {
        registerInterest(vl::STEP_EVENT); // dropped again when the world deletes the object
    }

    int eventHandler(const vl::Event* p_event) override
    {
        if (p_event->getType() != vl::STEP_EVENT)
        {
            return 0;
        }
        starts.push_back(std::chrono::steady_clock::now());
        // One start more than frames: the last frame's period ends where the next one starts.
        if (static_cast<int>(starts.size()) > FRAMES)
        {
            vl::GameManager::getInstance().setGameOver();
        }
        return 1;
    }

private:
    std::vector<TimePoint>& starts;
};

struct Pacing
{
    std::vector<TimePoint> starts;
    double cpu_seconds = 0;
};

// The engine's loop, headless; false when it did not start.
bool runEngine(Pacing& pacing)
{
    vl::GameManager& game_manager = vl::GameManager::getInstance();
    if (game_manager.startUp() != 0)
    {
        return false;
    }
    new FrameTimer(pacing.starts);
    const double before = threadSeconds();
    game_manager.run();
    pacing.cpu_seconds = threadSeconds() - before;
    game_manager.shutDown(); // deletes the timer
    game_manager.reset();    // for the next run
    return true;
}

// The reference: sleep to each absolute deadline, nothing else.
void runPlainSleep(Pacing& pacing)
{
    const double before = threadSeconds();
    timespec deadline{};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    for (int frame = 0; frame <= FRAMES; frame++)
    {
        pacing.starts.push_back(std::chrono::steady_clock::now());
        deadline.tv_nsec += FRAME_TIME_MS * 1000000L;
        deadline.tv_sec += deadline.tv_nsec / 1000000000L;
        deadline.tv_nsec %= 1000000000L;
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) != 0)
        {
        }
    }
    pacing.cpu_seconds = threadSeconds() - before;
}

// The engine's wait to each deadline at the priority the engine's loop waits at, nothing else.
void runEngineWait(Pacing& pacing)
{
    vl::platform::beginTimerResolution();
    const bool raised = vl::platform::raiseWakeUpPriority() == 0;
    const double before = threadSeconds();
    std::int64_t deadline = vl::platform::monotonicTime();
    for (int frame = 0; frame <= FRAMES; frame++)
    {
        pacing.starts.push_back(std::chrono::steady_clock::now());
        deadline += FRAME_TIME_MS * 1000;
        vl::platform::sleepUntil(deadline);
    }
    pacing.cpu_seconds = threadSeconds() - before;
    if (raised)
    {
        vl::platform::lowerWakeUpPriority();
    }
    vl::platform::endTimerResolution();
}

void print(const char* name, const Pacing& pacing)
{
    std::vector<double> periods_ms;
    for (std::size_t i = 1; i < pacing.starts.size(); i++)
    {
        const std::chrono::duration<double, std::milli> period =
            pacing.starts[i] - pacing.starts[i - 1];
        periods_ms.push_back(period.count());
    }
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
    std::printf("  %-30s mean %.3f ms (%+.3f %%)  SD %.3f ms  >1 ms off %5.1f %%  "
                "processor %.3f ms/frame\n",
                name, mean, 100.0 * (mean - FRAME_TIME_MS) / FRAME_TIME_MS, std::sqrt(squares / n),
                100.0 * off / n, pacing.cpu_seconds * 1000.0 / n);
}

std::string loadAverage()
{
    std::ifstream file("/proc/loadavg");
    std::string load;
    std::getline(file, load);
    return load;
}

// Starts processes that keep both cores busy until stopped.
std::vector<pid_t> startBusyCores()
{
    std::vector<pid_t> children;
    for (int core = 0; core < 2; core++)
    {
        const pid_t child = fork();
        if (child == 0)
        {
            volatile unsigned long spin = 0;
            for (;;)
            {
                spin = spin + 1;
            }
        }
        if (child > 0)
        {
            children.push_back(child);
        }
    }
    return children;
}

void stopBusyCores(const std::vector<pid_t>& children)
{
    for (pid_t child : children)
    {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
}

// The three loops, one after the other; false when the engine did not start.
bool measureGroup(const char* when)
{
    Pacing engine;
    Pacing wait;
    Pacing plain;
    if (!runEngine(engine))
    {
        return false;
    }
    runEngineWait(wait);
    runPlainSleep(plain);
    std::printf("%s (load average %s):\n", when, loadAverage().c_str());
    print("engine loop", engine);
    print("its wait alone", wait);
    print("reference: plain sleep", plain);
    return true;
}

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
    std::printf("%d headless frames at frame_time %d ms; the engine waits at %s priority\n",
                FRAMES, FRAME_TIME_MS,
                vl::platform::raiseWakeUpPriority() == 0 ? "real-time" : "ordinary");
    vl::platform::lowerWakeUpPriority();
    std::fflush(stdout); // else the busy children's copies of the buffer are printed again
    bool started = measureGroup("as the machine is");
    if (started)
    {
        const std::vector<pid_t> busy = startBusyCores();
        started = measureGroup("both cores kept busy by two other processes");
        stopBusyCores(busy);
    }
    if (!started)
    {
        std::fprintf(stderr, "The engine did not start; see %s/bench.log\n", dir.c_str());
        return 1;
    }
    std::filesystem::remove_all(dir);
    std::printf("targets on an idle machine: mean within 0.1 %% of %d ms, SD at most 0.1 ms\n",
                FRAME_TIME_MS);
    return 0;
}
