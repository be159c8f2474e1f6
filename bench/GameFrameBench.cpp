// Processor milliseconds per frame of the real game in a window: on its title screen, and in
// level 1 along the recorded route. Each figure is the difference of runs of the game that quit
// at two frames of the same screen, so the start-up (window, font, level files) cancels out; the
// processor time is the game process's, all its threads (the software renderer's included),
// which a busy machine distorts far less than the time on the clock. Still, one run's start-up
// alone varies by a tenth of a second or more, a third of a millisecond per frame over the
// frames measured, and a busy moment inflates a run: so each end is the median of a few runs,
// taken in turns with the other end's. Run it under an
// X server, for example the tests' private Xvfb:
//   d=$(mktemp -d); bash tests/support/xvfb/start.sh $d
//   bash tests/support/xvfb/with-display.sh $d build/bench/GameFrameBench
//   bash tests/support/xvfb/stop.sh $d
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{

const std::string DATA_DIR = VL_SOURCE_DIR "/data";
const std::string ROUTE = VL_SOURCE_DIR "/tests/game/data/finish-game.txt";

// The route's level 1 runs from frame 46 to about frame 480.
const int TITLE_FIRST = 60;
const int TITLE_LAST = 360;
const int LEVEL_FIRST = 100;
const int LEVEL_LAST = 400;
const int RUNS = 3; // at each end; odd, for a median

// The route's lines before the frame, then a quit there; without the route only the quit.
void writeReplay(const std::string& path, bool follow_route, int quit_frame)
{
    std::ofstream out(path);
    std::ifstream route(ROUTE);
    std::string line;
    while (follow_route && std::getline(route, line))
    {
        std::istringstream words(line);
        std::string word;
        int frame = 0;
        if (words >> word >> frame && word == "frame" && frame < quit_frame)
        {
            out << line << "\n";
        }
    }
    out << "frame " << quit_frame << " quit\n";
}

// Processor seconds the game took to run until it quit; negative if it failed.
double runGame(const std::string& folder, bool follow_route, int quit_frame)
{
    const std::string replay = folder + "/replay.txt";
    writeReplay(replay, follow_route, quit_frame);
    std::ifstream shipped(DATA_DIR + "/vl-config.txt");
    std::ofstream(folder + "/vl-config.txt") << "input_replay:" << replay << ",\nrandom_seed:1,\n"
                                             << shipped.rdbuf();
    std::fflush(stdout); // else the child's copy of the buffer is printed again
    const pid_t child = fork();
    if (child == 0)
    {
        setenv("VELLUMAR_CONFIG", (folder + "/vl-config.txt").c_str(), 1);
        setenv("VELLUMAR_LOG", (folder + "/game.log").c_str(), 1);
        if (chdir(DATA_DIR.c_str()) == 0 && freopen("/dev/null", "w", stdout) != nullptr)
        {
            execl(VL_GAME, VL_GAME, static_cast<char*>(nullptr));
        }
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
    {
        std::fprintf(stderr, "GameFrameBench: the game failed; see %s/game.log\n", folder.c_str());
        return -1;
    }
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Prints the processor milliseconds per frame between the two quit frames; -1 if a run failed.
int measure(const char* screen, const std::string& folder, bool follow_route, int first, int last)
{
    std::vector<double> until_first;
    std::vector<double> until_last;
    for (int run = 0; run < RUNS; run++)
    {
        until_first.push_back(runGame(folder, follow_route, first));
        until_last.push_back(runGame(folder, follow_route, last));
        if (until_first.back() < 0 || until_last.back() < 0)
        {
            return -1;
        }
    }
    std::string runs;
    for (int run = 0; run < RUNS; run++)
    {
        char pair[64];
        std::snprintf(pair, sizeof pair, "%s%.2f s and %.2f s", run == 0 ? "" : ", ",
                      until_first[run], until_last[run]);
        runs += pair;
    }
    std::sort(until_first.begin(), until_first.end());
    std::sort(until_last.begin(), until_last.end());
    const double median_first = until_first[RUNS / 2];
    const double median_last = until_last[RUNS / 2];
    std::printf("%-8s frames %d to %d: %.2f ms of processor time per frame (medians %.2f s and "
                "%.2f s; runs %s)\n",
                screen, first, last, (median_last - median_first) * 1000.0 / (last - first),
                median_first, median_last, runs.c_str());
    return 0;
}

} // namespace

int main()
{
    char folder[] = "/tmp/vl-game-bench-XXXXXX";
    if (std::getenv("DISPLAY") == nullptr || mkdtemp(folder) == nullptr)
    {
        std::fprintf(stderr, "GameFrameBench needs an X display (run it under Xvfb).\n");
        return 1;
    }
    std::ifstream load_file("/proc/loadavg");
    std::string load;
    std::getline(load_file, load);
    std::printf("GameFrameBench: the game in a window, 33 ms frames; load average %s\n",
                load.c_str());
    const int result = measure("title", folder, false, TITLE_FIRST, TITLE_LAST) == 0 &&
                               measure("level 1", folder, true, LEVEL_FIRST, LEVEL_LAST) == 0
                           ? 0
                           : 1;
    std::printf("target: at most 4 ms per frame on each\n");
    return result;
}
