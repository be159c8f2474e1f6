/// Time to a complete path: the engine's search against libtcod's A* (diagonal cost 1.41) on
/// the same maps. Times are processor time, so that other work on the machine weighs less.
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

struct Timing
{
    double ms; // mean time to a complete path
    int runs;
    int points; // cells of the path, start and goal included; 0 when none was found
    int steps;  // our expansions; 0 for libtcod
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

// Repeats a run until about half a second has been spent (at least once).
template <typename Run> Timing repeat(Run run)
{
    Timing timing{0, 0, 0, 0};
    double total = 0;
    while (timing.runs == 0 || (total < 0.5 && timing.runs < 1000))
    {
        const double begin = processSeconds();
        run(timing);
        total += processSeconds() - begin;
        timing.runs++;
    }
    timing.ms = total * 1000 / timing.runs;
    return timing;
}

Timing timeOurs(const BenchMap& map)
{
    vl::WorldManager& world = vl::WorldManager::getInstance();
    world.setBoundary(
        vl::Box(vl::Vector(), static_cast<float>(map.width), static_cast<float>(map.height)));
    std::vector<vl::Object*> objects;
    for (const Cell& wall : map.walls)
    {
        objects.push_back(new vl::Object);
        objects.back()->setPosition(
            vl::Vector(static_cast<float>(wall.first), static_cast<float>(wall.second)));
    }
    vl::Object* p_seeker = new vl::Object;
    p_seeker->setSolidness(vl::SPECTRAL);
    p_seeker->setPosition(
        vl::Vector(static_cast<float>(map.start.first), static_cast<float>(map.start.second)));
    objects.push_back(p_seeker);
    const vl::Vector goal(static_cast<float>(map.goal.first), static_cast<float>(map.goal.second));

    const Timing timing = repeat(
        [&](Timing& t)
        {
            vl::PathFind search(p_seeker, goal);
            int result = vl::SEARCHING;
            for (t.steps = 0; result == vl::SEARCHING; t.steps++)
            {
                result = search.cycleOnce();
            }
            t.points = search.getPath().getCount();
        });

    for (vl::Object* p_o : objects)
    {
        world.markForDelete(p_o);
    }
    world.update();
    return timing;
}

Timing timeLibtcod(const BenchMap& map)
{
    TCOD_Map* p_map = TCOD_map_new(map.width, map.height);
    TCOD_map_clear(p_map, true, true);
    for (const Cell& wall : map.walls)
    {
        if (wall.first < map.width && wall.second < map.height)
        {
            TCOD_map_set_properties(p_map, wall.first, wall.second, false, false);
        }
    }
    const Timing timing = repeat(
        [&](Timing& t)
        {
            TCOD_path_t p_path = TCOD_path_new_using_map(p_map, 1.41f);
            const bool found = TCOD_path_compute(p_path, map.start.first, map.start.second,
                                                 map.goal.first, map.goal.second);
            t.points = found ? TCOD_path_size(p_path) + 1 : 0; // its path leaves the start out
            TCOD_path_delete(p_path);
        });
    TCOD_map_delete(p_map);
    return timing;
}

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
    std::printf("%-16s %7s %12s %6s %6s %12s %6s %9s %8s\n", "map", "walls", "ours ms", "runs",
                "cells", "libtcod ms", "cells", "ratio", "frames");
    for (const BenchMap& map : maps)
    {
        const Timing ours = timeOurs(map);
        const Timing tcod = timeLibtcod(map);
        std::printf("%-16s %7zu %12.4f %6d %6d %12.4f %6d %9.2f %8.0f\n", map.name.c_str(),
                    map.walls.size(), ours.ms, ours.runs, ours.points, tcod.ms, tcod.points,
                    ours.ms / tcod.ms, std::ceil(ours.ms / frame_budget_ms));
        std::printf("%-16s %d expansions, %.2f us each\n", "", ours.steps,
                    ours.ms * 1000 / ours.steps);
        std::fflush(stdout);
    }
    vl::GameManager::getInstance().shutDown();
    std::filesystem::remove_all(dir);
    return 0;
}
