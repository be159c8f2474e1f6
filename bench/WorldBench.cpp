// Microseconds per WorldManager::update for objects bouncing around among hard walls.
#include "EventCollision.h"
#include "Object.h"
#include "WorldManager.h"

#include <cstdio>
#include <ctime>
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
    int frames;
};

double microsecondsPerUpdate(const Scenario& s)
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

    for (int i = 0; i < 10; i++)
    {
        world.update();
    }
    // Processor time, not wall time: other work on a shared machine does not count.
    const std::clock_t start = std::clock();
    for (int i = 0; i < s.frames; i++)
    {
        world.update();
    }
    const double elapsed = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    world.shutDown();
    return elapsed * 1e6 / s.frames;
}

} // namespace

int main()
{
    const Scenario scenarios[] = {
        {"10 moving among 700 hard walls", 10, 700, 80, 24, 5000},
        {"1,000 moving among 5,000 hard walls", 1000, 5000, 160, 94, 40},
    };
    for (const Scenario& s : scenarios)
    {
        std::printf("%-38s %10.1f us per update (processor time)\n", s.name,
                    microsecondsPerUpdate(s));
    }
    return 0;
}
