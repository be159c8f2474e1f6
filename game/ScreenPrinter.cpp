/// Screens as text, from the display's capture grid.
#include "ScreenPrinter.h"

#include "Config.h"
#include "DisplayManager.h"
#include "EventStep.h"
#include "GameManager.h"

ScreenPrinter::ScreenPrinter(const GameStart* p_new_game_start, std::FILE* p_new_out)
    : p_game_start(p_new_game_start)
    , p_out(p_new_out)
    , stop_after_first(vl::Config::getInstance().getValue("input_replay").empty())
{
    setType("ScreenPrinter");
    setSolidness(vl::SPECTRAL);
    registerInterest(vl::STEP_EVENT);
}

int ScreenPrinter::eventHandler(const vl::Event* p_event)
{
    if (p_event->getType() != vl::STEP_EVENT)
    {
        return 0;
    }
    // At a step the capture's drawing grid holds the whole previous frame, the picture this
    // frame is about to show; before the first frame nothing has been drawn.
    if (static_cast<const vl::EventStep*>(p_event)->getStepCount() == 0)
    {
        return 1;
    }
    const std::string name = screenName();
    if (name != printed)
    {
        print(name);
        printed = name;
        if (stop_after_first)
        {
            vl::GameManager::getInstance().setGameOver(true);
        }
    }
    return 1;
}

std::string ScreenPrinter::screenName() const
{
    if (!p_game_start->isStarted())
    {
        return "Title";
    }
    const int level = p_game_start->getLevel();
    switch (level)
    {
    case LEVEL_1:
        return "Level 1";
    case LEVEL_2:
        return "Level 2";
    case LEVEL_3:
        return "Level 3";
    default:
        return level > LEVEL_3 ? "End" : "Empty level " + std::to_string(level);
    }
}

void ScreenPrinter::print(const std::string& name) const
{
    std::fprintf(p_out, "---- %s ----\n", name.c_str());
    for (std::string line : vl::DisplayManager::getInstance().getDrawingGrid().getLines())
    {
        line.erase(line.find_last_not_of(' ') + 1);
        std::fprintf(p_out, "%s\n", line.c_str());
    }
    std::fflush(p_out);
}
