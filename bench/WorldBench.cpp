// Microseconds per WorldManager::update for objects bouncing around among hard walls, beside the
// same frames with collisions found by one pass over every solid object, and the grid's memory.
#include "EventCollision.h"
#include "Geometry.h"
#include "Object.h"
#include "ObjectListIterator.h"
#include "SceneGraph.h"
#include "WorldManager.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <random>
#include <set>
#include <utility>

namespace
{

// Turns back whenever its own move runs into something.
class Bouncer : public vl::Object
{
public:
    int eventHandler(const vl::Event* p_event) override
    {
        if (p_event->getType() != vl::COLLISION_EVENT)
        {
            return 0;
        }
        if (static_cast<const vl::EventCollision*>(p_event)->getObject1() == this)
        {
            const vl::Vector v = getVelocity();
            setVelocity(vl::Vector(-v.getX(), -v.getY()));
        }
        return 1;
    }
};

struct Scenario
{
    const char* name;
    int movers;
    int walls;
    int width; // cells; walls fill about a third of the world
    int height;
    int frames;       // timed updates with the grid
    int brute_frames; // timed updates with the pass over every object
};

// The frame's moves as the world made them before it had the grid: every mover's collisions
// from one pass over the solid list, both objects told, HARD against HARD blocks.
void bruteForceUpdate()
{
    vl::WorldManager& world = vl::WorldManager::getInstance();
    const vl::ObjectList movers = world.getAllObjects();
    const vl::ObjectList& solids = world.getSceneGraph().solidObjects();
    vl::ObjectListIterator it(&movers);
    for (it.first(); !it.isDone(); it.next())
    {
        vl::Object* p_o = it.currentObject();
        const vl::Vector where = p_o->predictPosition();
        if (where == p_o->getPosition())
        {
            continue;
        }
        const vl::Box moved = vl::getWorldBox(p_o, where);
        vl::ObjectList collisions;
        vl::ObjectListIterator scan(&solids);
        for (scan.first(); !scan.isDone(); scan.next())
        {
            vl::Object* p_other = scan.currentObject();
            if (p_other != p_o && vl::boxIntersectsBox(vl::getWorldBox(p_other), moved))
            {
                collisions.insert(p_other);
            }
        }
        bool can_move = true;
        vl::ObjectListIterator hit(&collisions);
        for (hit.first(); !hit.isDone(); hit.next())
        {
            const vl::EventCollision collision(p_o, hit.currentObject(), where);
            p_o->eventHandler(&collision);
            hit.currentObject()->eventHandler(&collision);
            can_move = can_move && hit.currentObject()->getSolidness() != vl::HARD;
        }
        if (can_move)
        {
            p_o->setPosition(where);
        }
    }
}

// Builds the scenario's world, warms it up and times the updates; microseconds per update.
// grid_bytes gets the memory the grid holds at the end.
double microsecondsPerUpdate(const Scenario& s,
                             int frames,
                             const std::function<void()>& update,
                             std::size_t& grid_bytes)
{
    vl::WorldManager& world = vl::WorldManager::getInstance();
    world.startUp();
    world.setBoundary(
        vl::Box(vl::Vector(), static_cast<float>(s.width), static_cast<float>(s.height)));

    std::mt19937 random(17);
    std::set<std::pair<int, int>> taken;
    auto freeCell = [&]
    {
        std::uniform_int_distribution<int> x(0, s.width - 1);
        std::uniform_int_distribution<int> y(0, s.height - 1);
        std::pair<int, int> cell;
        do
        {
            cell = {x(random), y(random)};
        } while (!taken.insert(cell).second);
        return vl::Vector(static_cast<float>(cell.first), static_cast<float>(cell.second));
    };
    for (int i = 0; i < s.walls; i++)
    {
        (new vl::Object())->setPosition(freeCell());
    }
    std::uniform_real_distribution<float> component(-0.5f, 0.5f);
    for (int i = 0; i < s.movers; i++)
    {
        Bouncer* p_mover = new Bouncer();
        p_mover->setPosition(freeCell());
        p_mover->setVelocity(vl::Vector(component(random), component(random)));
    }

    // A frame of the one pass over 60,000 objects takes most of a minute: warm up briefly.
    for (int i = 0; i < std::min(3, frames); i++)
    {
        update();
    }
    // Processor time, not wall time: other work on a shared machine does not count.
    const std::clock_t start = std::clock();
    for (int i = 0; i < frames; i++)
    {
        update();
    }
    const double elapsed = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    grid_bytes = world.getSceneGraph().gridMemoryBytes();
    world.shutDown();
    return elapsed * 1e6 / frames;
}

} // namespace

int main()
{
    const Scenario scenarios[] = {
        {"10 moving among 700 hard walls", 10, 700, 80, 24, 20000, 2000},
        {"1,000 moving among 5,000 hard walls", 1000, 5000, 160, 94, 400, 10},
        {"10,000 moving among 50,000 hard walls", 10000, 50000, 500, 300, 40, 1},
    };
    std::printf("%-38s %14s %14s %8s %12s\n", "per WorldManager::update (processor time)",
                "grid us", "one pass us", "ratio", "grid bytes");
    vl::WorldManager& world = vl::WorldManager::getInstance();
    for (const Scenario& s : scenarios)
    {
        std::size_t grid_bytes = 0;
        std::size_t unused = 0;
        const double ours = microsecondsPerUpdate(
            s, s.frames, [&world] { world.update(); }, grid_bytes);
        const double brute = microsecondsPerUpdate(s, s.brute_frames, bruteForceUpdate, unused);
        std::printf("%-41s %14.1f %14.1f %8.4f %12zu\n", s.name, ours, brute, ours / brute,
                    grid_bytes);
    }
    std::FILE* p_load = std::fopen("/proc/loadavg", "r");
    char load[64] = "?";
    if (p_load != nullptr)
    {
        if (std::fgets(load, sizeof load, p_load) == nullptr)
        {
            load[0] = '\0';
        }
        std::fclose(p_load);
    }
    std::printf("load average: %s", load);
    return 0;
}
