// A small host for the engine until the game arrives: runs the loop headless for three seconds.
#include "Vellumar.h"

#include <cstdio>

namespace
{

// Counts frames and ends the loop after a fixed number of them.
class FrameCounter : public vl::Object
{
public:
    explicit FrameCounter(int frames)
        : frames_left(frames)
    {
        vl::GameManager::getInstance().registerInterest(this, vl::STEP_EVENT);
    }

    int eventHandler(const vl::Event* p_event) override
    {
        if (p_event->getType() != vl::STEP_EVENT)
        {
            return 0;
        }
        if (--frames_left <= 0)
        {
            vl::GameManager::getInstance().setGameOver();
        }
        return 1;
    }

private:
    int frames_left;
};

} // namespace

int main()
{
    vl::Config::getInstance().loadConfig("headless:true,");
    vl::GameManager& game_manager = vl::GameManager::getInstance();
    if (game_manager.startUp() != 0)
    {
        vl::LogManager::getInstance().writeLog("Error starting game manager!");
        game_manager.shutDown();
        return 1;
    }
    vl::LogManager::getInstance().setLogLevel(1);
    const int frames = 90;
    new FrameCounter(frames);
    vl::Clock clock;
    game_manager.run();
    const int elapsed_ms = clock.split() / 1000;
    const int steps = game_manager.getStepCount();
    game_manager.shutDown();
    std::printf("Vellumar ran %d frames headless in %d ms (frame time %d ms).\n", steps, elapsed_ms,
                vl::Config::getInstance().getFrameTime());
    std::printf("The log is in %s.\n", vl::Config::getInstance().getLogFile().c_str());
    return 0;
}
