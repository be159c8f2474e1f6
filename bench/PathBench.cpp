/// Time to a complete path: the engine's search against libtcod's A* (diagonal cost 1.41) on
/// the same maps, run in turn. Times are processor time, so that other work on the machine
/// weighs less, and medians, so that a busy moment does not.
/// Run from the build tree: ./bench/PathBench [maze size...] (default: mazes of 100 and 200)
#include "GameManager.h"
#include "Object.h"
#include "PathFind.h"
#include "WorldManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <libtcod/fov.h>
#include <libtcod/path.h>
#include <random>
#include <string>
#include <time.h>
#include <utility>
#include <vector>

namespace
{

using Cell = std::pair<int, int>;

struct BenchMap
{
    std::string name;
    int width;
    int height;
    std::vector<Cell> walls; // one hard object each; duplicates and cells off the map allowed
    Cell start;
    Cell goal;
};

struct Outcome
{
    int points = 0; // cells of the path, start and goal included; 0 when none was found
    int steps = 0;  // our expansions; 0 for libtcod
};

struct Timing
{
    double ms = 0; // median time to a complete path
    int runs = 0;
    Outcome outcome;
};

void addRun(std::vector<Cell>& walls, Cell from, Cell to)
{
    for (int y = from.second; y <= to.second; y++)
    {
        for (int x = from.first; x <= to.first; x++)
        {
            walls.emplace_back(x, y);
        }
    }
}

BenchMap openMap()
{
    return {"open 80x24", 80, 24, {}, {1, 1}, {78, 22}};
}

// The game's first level: its border and the 475 walls within, hero to flag.
BenchMap levelOneMap()
{
    BenchMap map{"level 1 walls", 80, 24, {}, {15, 3}, {40, 19}};
    std::vector<Cell>& w = map.walls;
    addRun(w, {0, 0}, {79, 0});
    addRun(w, {1, 1}, {1, 24});
    addRun(w, {0, 23}, {79, 23});
    addRun(w, {79, 1}, {79, 24});
    addRun(w, {55, 10}, {55, 14});
    addRun(w, {0, 6}, {39, 6});
    addRun(w, {40, 6}, {40, 10});
    addRun(w, {60, 5}, {79, 5});
    addRun(w, {60, 1}, {60, 4});
    addRun(w, {0, 10}, {61, 10});
    addRun(w, {0, 15}, {51, 15});
    for (int x = 1; x <= 40; x += 3)
    {
        addRun(w, {x, 6}, {x, 10});
    }
    for (int y = 16; y <= 22; y++)
    {
        addRun(w, {2, y}, {31, y});
    }
    addRun(w, {32, 16}, {32, 22});
    return map;
}

// A perfect maze carved by a depth-first walk (fixed seed) over the odd cells.
BenchMap mazeMap(int size)
{
    BenchMap map{"maze " + std::to_string(size) + "x" + std::to_string(size),
                 size,
                 size,
                 {},
                 {1, 1},
                 {0, 0}};
    const int rooms = (size - 1) / 2;
    std::vector<std::vector<bool>> open(size, std::vector<bool>(size, false));
    std::mt19937 random(20240611);
    std::vector<Cell> stack{{1, 1}};
    open[1][1] = true;
    const Cell moves[] = {{2, 0}, {-2, 0}, {0, 2}, {0, -2}};
    while (!stack.empty())
    {
        const Cell here = stack.back();
        std::vector<Cell> choices;
        for (const Cell& m : moves)
        {
            const int x = here.first + m.first;
            const int y = here.second + m.second;
            if (x >= 1 && y >= 1 && x <= 2 * rooms - 1 && y <= 2 * rooms - 1 && !open[y][x])
            {
                choices.emplace_back(x, y);
            }
        }
        if (choices.empty())
        {
            stack.pop_back();
            continue;
        }
        const Cell next = choices[random() % choices.size()];
        open[(here.second + next.second) / 2][(here.first + next.first) / 2] = true;
        open[next.second][next.first] = true;
        stack.push_back(next);
    }
    map.goal = {2 * rooms - 1, 2 * rooms - 1};
    for (int y = 0; y < size; y++)
    {
        for (int x = 0; x < size; x++)
        {
            if (!open[y][x])
            {
                map.walls.emplace_back(x, y);
            }
        }
    }
    return map;
}

double processSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Runs the searches in turn, one run each, until each has had about half a second (at least 5
// runs each, at most 2000), so that all meet the same load; each figure is the median run.
std::vector<Timing> race(const std::vector<std::function<Outcome()>>& searches)
{
    std::vector<Timing> timings(searches.size());
    std::vector<std::vector<double>> ms(searches.size());
    std::vector<double> totals(searches.size(), 0.0);
    const auto slowest = [&totals]() { return *std::min_element(totals.begin(), totals.end()); };
    while (ms[0].size() < 5 || (slowest() < 0.5 && ms[0].size() < 2000))
    {
        for (std::size_t i = 0; i < searches.size(); i++)
        {
            const double begin = processSeconds();
            timings[i].outcome = searches[i]();
            const double seconds = processSeconds() - begin;
            ms[i].push_back(seconds * 1000);
            totals[i] += seconds;
        }
    }
    for (std::size_t i = 0; i < searches.size(); i++)
    {
        std::sort(ms[i].begin(), ms[i].end());
        timings[i].ms = ms[i][ms[i].size() / 2];
        timings[i].runs = static_cast<int>(ms[i].size());
    }
    return timings;
}

// The engine's search on the map: a hard object on every wall cell, a spectral seeker. What the
// searches learn of the world is kept while it is unchanged; a run after a change (in a game,
// anything that moves) learns it again.
class OurSearch
{
public:
    explicit OurSearch(const BenchMap& map)
        : goal(static_cast<float>(map.goal.first), static_cast<float>(map.goal.second))
    {
        vl::WorldManager::getInstance().setBoundary(
            vl::Box(vl::Vector(), static_cast<float>(map.width), static_cast<float>(map.height)));
        for (const Cell& wall : map.walls)
        {
            objects.push_back(new vl::Object);
            objects.back()->setPosition(
                vl::Vector(static_cast<float>(wall.first), static_cast<float>(wall.second)));
        }
        p_seeker = new vl::Object;
        p_seeker->setSolidness(vl::SPECTRAL);
        p_seeker->setPosition(
            vl::Vector(static_cast<float>(map.start.first), static_cast<float>(map.start.second)));
        objects.push_back(p_seeker);
        p_mover = new vl::Object;
        p_mover->setSolidness(vl::SPECTRAL);
        objects.push_back(p_mover);
    }

    ~OurSearch()
    {
        vl::WorldManager& world = vl::WorldManager::getInstance();
        for (vl::Object* p_o : objects)
        {
            world.markForDelete(p_o);
        }
        world.update();
    }

    OurSearch(const OurSearch&) = delete;
    void operator=(const OurSearch&) = delete;

    Outcome run(bool after_change)
    {
        if (after_change)
        {
            p_mover->setPosition(vl::Vector(1, 0) - p_mover->getPosition());
        }
        Outcome outcome;
        vl::PathFind search(p_seeker, goal);
        int result = vl::SEARCHING;
        for (; result == vl::SEARCHING; outcome.steps++)
        {
            result = search.cycleOnce();
        }
        outcome.points = search.getPath().getCount();
        return outcome;
    }

private:
    std::vector<vl::Object*> objects;
    vl::Object* p_seeker;
    vl::Object* p_mover; // moves before a run that follows a change
    vl::Vector goal;
};

// libtcod's A* on the same map, with diagonal cost 1.41. Its path object is made once and
// computed again for each run, as the engine's searches reuse their memory: neither then depends
// on how the allocator happens to hand out memory.
class LibtcodSearch
{
public:
    explicit LibtcodSearch(const BenchMap& new_map)
        : map(new_map)
        , p_map(TCOD_map_new(map.width, map.height))
        , p_path(nullptr)
    {
        TCOD_map_clear(p_map, true, true);
        for (const Cell& wall : map.walls)
        {
            if (wall.first < map.width && wall.second < map.height)
            {
                TCOD_map_set_properties(p_map, wall.first, wall.second, false, false);
            }
        }
        p_path = TCOD_path_new_using_map(p_map, 1.41f);
    }

    ~LibtcodSearch()
    {
        TCOD_path_delete(p_path);
        TCOD_map_delete(p_map);
    }

    LibtcodSearch(const LibtcodSearch&) = delete;
    void operator=(const LibtcodSearch&) = delete;

    Outcome run()
    {
        Outcome outcome;
        const bool found = TCOD_path_compute(p_path, map.start.first, map.start.second,
                                             map.goal.first, map.goal.second);
        outcome.points = found ? TCOD_path_size(p_path) + 1 : 0; // its path leaves the start out
        return outcome;
    }

private:
    const BenchMap& map;
    TCOD_Map* p_map;
    TCOD_path_t p_path;
};

// The machine's load while the figures were taken, as /proc/loadavg gives it.
std::string loadAverage()
{
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return file ? one + " " + five + " " + fifteen : "unknown";
}

// The engine runs headless with its log in a private folder.
std::string startEngine()
{
    char name[] = "/tmp/vl-path-bench-XXXXXX";
    if (!mkdtemp(name))
    {
        return "";
    }
    const std::string dir = name;
    std::ofstream(dir + "/vl-config.txt") << "headless:true,\n";
    setenv("VELLUMAR_CONFIG", (dir + "/vl-config.txt").c_str(), 1);
    setenv("VELLUMAR_LOG", (dir + "/bench.log").c_str(), 1);
    if (vl::GameManager::getInstance().startUp() != 0)
    {
        std::filesystem::remove_all(dir);
        return "";
    }
    return dir;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<BenchMap> maps{openMap(), levelOneMap()};
    for (int i = 1; i < argc; i++)
    {
        maps.push_back(mazeMap(std::max(5, std::atoi(argv[i]))));
    }
    if (argc == 1)
    {
        maps.push_back(mazeMap(100));
        maps.push_back(mazeMap(200));
    }
    const std::string dir = startEngine();
    if (dir.empty())
    {
        std::fprintf(stderr, "PathBench: the engine did not start\n");
        return 1;
    }
    // The game loop leaves the path step about 95 % of an idle 33 ms frame.
    const double frame_budget_ms = 31;
    std::printf("load average (1, 5, 15 min): %s\n", loadAverage().c_str());
    std::printf("%-16s %6s %10s %10s %10s %7s %7s %6s %6s %6s %6s\n", "map", "walls", "ours ms",
                "changed ms", "libtcod ms", "ratio", "changed", "cells", "cells", "runs", "frames");
    for (const BenchMap& map : maps)
    {
        OurSearch our_search(map);
        LibtcodSearch their_search(map);
        const std::vector<Timing> t =
            race({[&]() { return our_search.run(false); }, [&]() { return our_search.run(true); },
                  [&]() { return their_search.run(); }});
        std::printf("%-16s %6zu %10.4f %10.4f %10.4f %7.2f %7.2f %6d %6d %6d %6.0f\n",
                    map.name.c_str(), map.walls.size(), t[0].ms, t[1].ms, t[2].ms,
                    t[0].ms / t[2].ms, t[1].ms / t[2].ms, t[0].outcome.points, t[2].outcome.points,
                    t[0].runs, std::ceil(t[1].ms / frame_budget_ms));
        std::printf("%-16s %d expansions, %.3f us each\n", "", t[0].outcome.steps,
                    t[0].ms * 1000 / t[0].outcome.steps);
        std::fflush(stdout);
    }
    vl::GameManager::getInstance().shutDown();
    std::filesystem::remove_all(dir);
    return 0;
}
