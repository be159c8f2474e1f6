/// Start-up, the game loop and shut-down.
#include "GameManager.h"

#include "Clock.h"
#include "Config.h"
#include "DisplayManager.h"
#include "EventStep.h"
#include "FramePriority.h"
#include "InputManager.h"
#include "LogManager.h"
#include "LoopState.h"
#include "NetworkManager.h"
#include "PathManager.h"
#include "Platform.h"
#include "ResourceManager.h"
#include "WorldManager.h"

#include <cstdlib>
#include <ctime>

namespace vl
{

namespace
{

// Starts one manager, reporting the outcome as the start-up sequence expects.
int startOne(Manager& manager, const char* error, const char* started)
{
    const LogManager& log = LogManager::getInstance();
    if (manager.startUp() != 0)
    {
        // Passed as an argument, not as the format, so a percent sign in the message is printed as
        // it is.
        return logFailure("%s", error);
    }
    log.writeLog(1, "%s", started);
    return 0;
}

// The line is written after the shut-down, so the log manager has to outlive every manager stopped
// this way.
void stopOne(Manager& manager, const char* stopped)
{
    manager.shutDown();
    LogManager::getInstance().writeLog(1, "%s", stopped);
}

const char* const STARS = "****************************************************";

} // namespace

// The three members are references into LoopState: assigning to them here changes what every other
// reader of LoopState sees.
GameManager::GameManager()
    : game_over(LoopState::getInstance().game_over)
    , frame_time(LoopState::getInstance().frame_time)
    , step_count(LoopState::getInstance().step_count)
{
    setType("GameManager");
    claimEventType(STEP_EVENT);
}

GameManager& GameManager::getInstance()
{
    static GameManager game_manager;
    return game_manager;
}

bool GameManager::isValid(std::string event_type) const
{
    return event_type == STEP_EVENT;
}

int GameManager::startUp()
{
    if (isStarted())
    {
        return warnAlreadyStarted();
    }
    Config& config = Config::getInstance();
    // The configuration comes before everything else, because the frame time, the networking
    // switch and the random seed are all taken from it below.
    config.loadConfig("");

    LogManager& log = LogManager::getInstance();
    if (log.startUp() != 0)
    {
        return logFailure("Error starting log manager!");
    }
    log.writeLog("%s", STARS);
    log.writeLog("** Vellumar version %.2f **", VL_VERSION);
    log.writeLog("** Game engine started **");
    log.writeLog("%s", STARS);
    config.print();
    config.checkKeys();

    char cwd[256];
    log.writeLog(1, "Working directory:");
    log.writeLog(1, "  %s",
                 platform::currentDirectory(cwd, sizeof(cwd)) ? cwd : "(full path too long)");
    log.writeLog(1, "Log Manager started.");

    frame_time = config.getFrameTime();
    log.writeLog(5, "GameManager::startUp(): frame time is %d", frame_time);

    // A failure returns at once and leaves the managers already started running; shutDown() or
    // reset() has to stop them.
    if (startManagers() != 0)
    {
        return -1;
    }

    WorldManager& world = WorldManager::getInstance();
    const DisplayManager& display = DisplayManager::getInstance();
    // The world begins exactly as large as the display, with the view covering all of it. This
    // needs the display manager started, since the size comes from there.
    const Box boundary(Vector(0, 0), static_cast<float>(display.getHorizontal()),
                       static_cast<float>(display.getVertical()));
    world.setBoundary(boundary);
    world.setView(boundary);
    world.setViewSlack(Vector(1.0f / 3.0f, 1.0f / 3.0f));

    seedRandom();
    // A refused timer resolution is only logged; start-up goes on without it.
    if (platform::beginTimerResolution() != 0)
    {
        log.writeLog(1,
                     "GameManager()::startUp(): Warning!  timeBeginPeriod() cannot accept 1 msec.");
    }

    game_over = false;
    // The base class start-up is called only once every step that can fail has passed.
    Manager::startUp();
    log.writeLog(1, "GameManager successfully started.");
    return 0;
}

int GameManager::startManagers()
{
    // The || chain stops at the first manager that fails, so none after it is started.
    if (startOne(DisplayManager::getInstance(), "Error starting display manager!",
                 "Display manager started.") != 0 ||
        startOne(InputManager::getInstance(), "Error starting input manager!",
                 "Input manager started.") != 0)
    {
        return -1;
    }
    if (Config::getInstance().getNetworking() &&
        startOne(NetworkManager::getInstance(), "Error starting network manager!",
                 "Network manager started.") != 0)
    {
        return -1;
    }
    if (startOne(ResourceManager::getInstance(), "Error starting resource manager!",
                 "Resource manager started.") != 0 ||
        startOne(WorldManager::getInstance(), "Error starting world manager!",
                 "World manager started.") != 0 ||
        startOne(PathManager::getInstance(), "Error starting path manager!",
                 "Path manager started.") != 0)
    {
        return -1;
    }
    return 0;
}

void GameManager::seedRandom() const
{
    int seed = Config::getInstance().getRandomSeed();
    // Seed 0 takes the clock, so runs begun in different seconds differ. Seed -1 skips srand() and
    // leaves the generator as it is. Any other value is used directly and makes the rand()
    // sequence repeatable.
    if (seed == 0)
    {
        seed = static_cast<int>(static_cast<unsigned int>(std::time(nullptr)));
    }
    if (seed == -1)
    {
        return;
    }
    LogManager::getInstance().writeLog(10, "GameManager()::startUp(): srand() seed with %d", seed);
    std::srand(static_cast<unsigned int>(seed));
}

void GameManager::shutDown()
{
    LogManager& log = LogManager::getInstance();
    // Also ends a run() that is still looping, once its current frame is done.
    game_over = true;
    if (platform::endTimerResolution() != 0)
    {
        log.writeLog(1,
                     "GameManager()::shutDown(): Warning! timeEndPeriod() cannot accept 1 msec.");
    }
    stopOne(PathManager::getInstance(), "Path manager stopped");
    stopOne(WorldManager::getInstance(), "World manager stopped");
    stopOne(ResourceManager::getInstance(), "Resource manager stopped");
    // The setting is read again here, not remembered from start-up. reset() covers the case where
    // it was switched off in between.
    if (Config::getInstance().getNetworking())
    {
        stopOne(NetworkManager::getInstance(), "Network manager stopped");
    }
    stopOne(InputManager::getInstance(), "Input manager stopped");
    stopOne(DisplayManager::getInstance(), "Display manager stopped");
    log.writeLog("%s", STARS);
    log.writeLog("** Game engine stopped **");
    // Last of the managers, since each line above is written through it.
    log.shutDown();
    Manager::shutDown();
}

void GameManager::reset()
{
    Manager::reset();
    // The log goes last, so that the others' shut-down lines still reach it.
    Manager* const managers[] = {
        &PathManager::getInstance(),     &WorldManager::getInstance(),
        &ResourceManager::getInstance(), &NetworkManager::getInstance(),
        &InputManager::getInstance(),    &DisplayManager::getInstance(),
        &LogManager::getInstance(),
    };
    // The network manager is included whatever the configuration says, unlike in shutDown().
    for (Manager* p_manager : managers)
    {
        p_manager->reset();
    }
    LoopState::getInstance().reset();
    Config::getInstance().reset();
}

// Makes passes over all connections until one full pass brings no data or the time allowance is
// spent. The allowance is a fifth of the frame, in microseconds, counted from now: with a
// frame_time of 33 ms it is about 6600 on top of the current split().
void GameManager::pollNetwork(const Clock& clock) const
{
    NetworkManager& network = NetworkManager::getInstance();
    network.serviceConnections(); // new connections, queued output, closings
    const int deadline =
        static_cast<int>(static_cast<float>(frame_time) * 0.2f * 1000.0f) + clock.split();
    // The number of connections is asked for anew at each step, so a change while events are
    // handled cannot leave the index past the end.
    while (network.getNumConnections() > 0)
    {
        bool got_data = false;
        for (int i = 0; i < network.getNumConnections(); i++)
        {
            if (network.genDataEvents(i) > 0)
            {
                got_data = true;
            }
        }
        if (!got_data)
        {
            return;
        }
        // Checked only after a whole pass, so every connection gets a turn before the time limit
        // can cut reading short. What remains is left for the next frame.
        if (clock.split() >= deadline)
        {
            LogManager::getInstance().writeLog(
                "GameManager::run(): Warning! Residual network data.");
            return;
        }
    }
}

void GameManager::run()
{
    const LogManager& log = LogManager::getInstance();
    Clock clock;
    log.writeLog(1, "GameManager::run(): starting game loop");
    game_over = false;
    step_count = 0;
    // Each frame ends at an absolute deadline one frame_time after the one before, so sleeping
    // late or early in one frame neither drifts the period nor shortens the next work.
    const std::int64_t period = static_cast<std::int64_t>(frame_time) * 1000;
    std::int64_t deadline = platform::monotonicTime() + period;
    // Its destructor gives up a raised priority, so none outlasts the loop.
    FramePriority priority;

    while (!game_over)
    {
        // Starts the measure of this frame's own work, which split() reads in pollNetwork() and in
        // the check for falling behind.
        clock.delta();
        const EventStep step(step_count);
        onEvent(&step);
        // Comes before draw(), so what the world draws in this frame is shown by the swap at the
        // start of the next one.
        DisplayManager::getInstance().swapBuffers();
        InputManager::getInstance().getInput();
        if (Config::getInstance().getNetworking())
        {
            pollNetwork(clock);
        }
        WorldManager::getInstance().update();
        WorldManager::getInstance().draw();

        const float left = static_cast<float>(deadline - platform::monotonicTime());
        // Path finding gets 95% of the time left, in whole milliseconds: 10000 microseconds left
        // give 9. In a late frame the figure is zero or negative.
        PathManager::getInstance().cycle(static_cast<int>(left * 0.95f / 1000.0f));

        const std::int64_t now = platform::monotonicTime();
        if (now < deadline)
        {
            // Claimed before the sleep, because it is the wake-up from it that has to be prompt.
            priority.keepingUp();
            platform::sleepUntil(deadline);
            deadline += period;
        }
        else
        {
            priority.fallenBehind();
            // Only a frame whose own work took longer than frame_time is behind; a frame that
            // started late after a slow wake-up is not. Either way the next frame starts afresh.
            const int split = clock.split();
            // The first frame is exempt from the warning, and so is a frame_time of 0, where the
            // loop runs without sleeping and no frame could meet its deadline.
            if (frame_time > 0 && step_count > 0 && split >= period)
            {
                log.writeLog("GameManager::run(): Can't keep up! frame_time %d ms, split %d ms",
                             frame_time, split / 1000);
            }
            // Lost time is dropped, not made up by a run of short frames. With a period of 33000,
            // a deadline of 100000 missed at 104000 is followed by 137000, not 133000.
            deadline = now + period;
        }
        step_count++;
    }
    log.writeLog(1, "GameManager::run(): end of game loop");
}

void GameManager::setGameOver(bool new_game_over)
{
    game_over = new_game_over;
}

bool GameManager::getGameOver() const
{
    return game_over;
}

int GameManager::getFrameTime() const
{
    return frame_time;
}

int GameManager::getStepCount() const
{
    return step_count;
}

} // namespace vl
