// route-view REPLAY [--every N] [--frames F,F,...] [--grid] [--until F]
//
// Planning aid for recorded routes through the game: replays REPLAY headless (run it in data/)
// at full speed and prints, at the chosen frames, the level, the hero, balls, doors and
// switches, and with --grid the screen as text. Not part of the game.
#include "Config.h"
#include "DisplayManager.h"
#include "Door.h"
#include "EventStep.h"
#include "GameManager.h"
#include "GameResources.h"
#include "GameStart.h"
#include "Hero.h"
#include "Levels.h"
#include "ObjectListIterator.h"
#include "Switch.h"
#include "WorldManager.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace
{

// The defaults stand for "not asked for": with every at 0 and frames empty no frame is reported,
// and an empty replay makes main print the usage and return 2.
struct Options
{
    std::string replay;
    int every = 0;
    std::set<int> frames;
    bool grid = false;
    int until = -1;
};

// An engine object that exists to receive step events during the replay. It is made spectral and
// invisible because it watches the game and has no part in it. It reads the level through
// p_game_start, so that object must outlive every report.
class Observer : public vl::Object
{
public:
    Observer(const GameStart* p_new_game_start, Options new_options)
        : p_game_start(p_new_game_start)
        , options(std::move(new_options))
    {
        setSolidness(vl::SPECTRAL);
        setVisible(false);
        registerInterest(vl::STEP_EVENT);
    }

    int eventHandler(const vl::Event* p_event) override
    {
        if (p_event->getType() != vl::STEP_EVENT)
        {
            return 0;
        }
        const int n = static_cast<const vl::EventStep*>(p_event)->getStepCount();
        // Ending the game here does not skip the rest of the handler, so the last frame is still
        // reported when it is also a chosen one.
        if (n == options.until)
        {
            vl::GameManager::getInstance().setGameOver();
        }
        // With --every 50 --frames 120 this picks 50, 100, 120, 150 and so on. Testing every > 0
        // first keeps the remainder from dividing by zero.
        if (options.frames.count(n) > 0 || (options.every > 0 && n % options.every == 0))
        {
            report(n);
        }
        return 1;
    }

private:
    // Calls show on every object of a type. Since show is a plain function pointer, the lambdas
    // passed in cannot capture anything and have to print what they find themselves.
    static void each(const std::string& type, void (*show)(const vl::Object*))
    {
        // The iterator is given the address of this list, so the list has to stay in scope for the
        // whole loop.
        const vl::ObjectList list = vl::WorldManager::getInstance().objectsOfType(type);
        vl::ObjectListIterator it(&list);
        for (it.first(); !it.isDone(); it.next())
        {
            show(it.currentObject());
        }
    }

    // Builds one output line piece by piece: each type adds its part, a type with no objects adds
    // nothing, and the newline comes after the switches.
    void report(int n) const
    {
        std::printf("frame %d level %d", n, p_game_start->getLevel());
        each("Hero",
             [](const vl::Object* p_o)
             {
                 // The cast is unchecked and relies on the type name "Hero" being used by Hero
                 // objects alone; the Switch cast below relies on its name likewise.
                 const auto* p_hero = static_cast<const Hero*>(p_o);
                 std::printf(" hero (%g,%g) fire %d stop %d", p_o->getPosition().getX(),
                             p_o->getPosition().getY(), p_hero->getFireCountdown(),
                             p_hero->getTimeStopTimer());
             });
        each("Ball",
             [](const vl::Object* p_o)
             {
                 std::printf(" ball (%.3f,%.3f) v (%.3f,%.3f)", p_o->getPosition().getX(),
                             p_o->getPosition().getY(), p_o->getVelocity().getX(),
                             p_o->getVelocity().getY());
             });
        each("Door",
             [](const vl::Object* p_o)
             {
                 std::printf(" door (%g,%g) %s", p_o->getPosition().getX(),
                             p_o->getPosition().getY(),
                             p_o->getSolidness() == vl::HARD ? "shut" : "open");
             });
        each("Switch", [](const vl::Object* p_o)
             { std::printf(" switch %d", static_cast<const Switch*>(p_o)->getCountdown()); });
        std::printf("\n");
        if (options.grid)
        {
            for (const std::string& line :
                 vl::DisplayManager::getInstance().getShownGrid().getLines())
            {
                std::printf("|%s|\n", line.c_str());
            }
        }
    }

    const GameStart* p_game_start;
    Options options;
};

// The set sorts the frames and drops repeats, so "30,10,30" gives 10 and 30. An item that does not
// start with a number counts as frame 0.
std::set<int> parseFrames(const std::string& text)
{
    std::set<int> frames;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ','))
    {
        frames.insert(std::atoi(item.c_str()));
    }
    return frames;
}

} // namespace

int main(int argc, char* argv[])
{
    Options options;
    for (int i = 1; i < argc; i++)
    {
        const std::string arg = argv[i];
        if (arg == "--grid")
        {
            options.grid = true;
        }
        else if (arg == "--every" && i + 1 < argc)
        {
            options.every = std::atoi(argv[++i]);
        }
        else if (arg == "--frames" && i + 1 < argc)
        {
            options.frames = parseFrames(argv[++i]);
        }
        else if (arg == "--until" && i + 1 < argc)
        {
            options.until = std::atoi(argv[++i]);
        }
        else
        {
            // The path is handed on through a configuration file in another folder, so it is made
            // absolute to keep its meaning wherever it is read.
            options.replay = std::filesystem::absolute(arg).string();
        }
    }
    if (options.replay.empty())
    {
        std::fprintf(stderr, "usage: route-view REPLAY [--every N] [--frames F,F] [--grid] "
                             "[--until F]\n");
        return 2;
    }
    const std::string config = (std::filesystem::temp_directory_path() / "route-view.txt").string();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the engine starts.
    std::ofstream(config) << "headless:true,\nscreen_capture:true,\nframe_time:1,\n"
                             "random_seed:1,\nlogfile:"
                          << (std::filesystem::temp_directory_path() / "route-view.log").string()
                          << ",\ninput_replay:" << options.replay << ",\n";
    // Has to come before startUp so that the engine starts on the file just written. The final 1
    // replaces any value already in the environment.
    setenv("VELLUMAR_CONFIG", config.c_str(), 1);
    vl::GameManager& game_manager = vl::GameManager::getInstance();
    if (game_manager.startUp() != 0)
    {
        game_manager.shutDown();
        return 1;
    }
    loadResources();
    fitWorldToLevels();
    auto* p_game_start = new GameStart();
    new Observer(p_game_start, options);
    game_manager.run();
    game_manager.shutDown();
    return 0;
}
