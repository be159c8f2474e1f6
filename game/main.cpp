/// Vellumar's game: start the engine, load the art and sounds, show the title, run, stop.
#include "Config.h"
#include "GameManager.h"
#include "GameResources.h"
#include "GameStart.h"
#include "Levels.h"
#include "LogManager.h"
#include "ScreenPrinter.h"
#include "StartUpReport.h"
#include "StatusLine.h"

int main()
{
    vl::Config::getInstance().addKey("print_screens"); // the game's own key
    vl::GameManager& game_manager = vl::GameManager::getInstance();
    if (game_manager.startUp() != 0)
    {
        vl::LogManager& log_manager = vl::LogManager::getInstance();
        log_manager.writeLog("Error starting game manager!");
        const bool log_written = log_manager.isStarted();
        game_manager.shutDown();
        reportStartUpFailure(log_written);
        return 1;
    }
    vl::LogManager::getInstance().setFlush(true);
    loadResources();
    fitWorldToLevels();
    GameStart* p_game_start = new GameStart();
    new StatusLine(p_game_start);
    // Without a display (see tools/run.sh) the screens are printed as text instead.
    if (vl::Config::getInstance().getValue("print_screens") == "true")
    {
        new ScreenPrinter(p_game_start);
    }
    game_manager.run();
    game_manager.shutDown();
    return 0;
}
