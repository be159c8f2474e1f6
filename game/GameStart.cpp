/// The title screen and the level flow.
#include "GameStart.h"

#include "DisplayManager.h"
#include "DrawText.h"
#include "EventRoutes.h"
#include "EventStep.h"
#include "GameManager.h"
#include "GameResources.h"
#include "Levels.h"
#include "LogManager.h"
#include "ObjectListIterator.h"
#include "WorldManager.h"

#include <filesystem>
#include <set>
#include <string>
#include <system_error>

namespace
{

// Steps the end screen stays before the game ends (4 seconds at 33 ms a frame).
const int END_STEPS = 120;

// Where the end picture leaves room for the verdict: its row 11, drawn from cell (1, 1).
const float VERDICT_ROW = 12;
const char* const WON = "every door opened, every flag reached";

// The first screenshot name in the working directory that no earlier screenshot has taken.
std::string freeScreenshotName()
{
    for (int number = 1;; number++)
    {
        const std::string name = "vellumar-screenshot-" + std::to_string(number) + ".png";
        std::error_code error; // a folder that cannot be read: the display says so
        if (!std::filesystem::exists(name, error))
        {
            return name;
        }
    }
}

} // namespace

GameStart::GameStart()
    : level(LEVEL_1)
    , started(false)
    , end_countdown(0)
    , verdict(WON)
{
    setPosition(vl::Vector(40, 12));
    setAltitude(0);
    setType("GameStart");
    setSprite("title");
    setSolidness(vl::SPECTRAL);
    registerInterest(vl::KEYBOARD_EVENT);
    registerInterest(vl::STEP_EVENT);
}

GameStart::~GameStart() = default;

int GameStart::eventHandler(const vl::Event* p_event)
{
    static const EventRoutes<GameStart> ROUTES = {
        route(vl::KEYBOARD_EVENT, &GameStart::handleKeyboard),
        route(vl::STEP_EVENT, &GameStart::step),
    };
    return ROUTES.dispatch(*this, p_event);
}

void GameStart::loadLevel(int n)
{
    setVisible(false);
    clearAllEntities();
    started = true;
    level = n;
    if (n == LEVEL_1)
    {
        buildLevel1();
    }
    else if (n == LEVEL_2)
    {
        vl::LogManager::getInstance().writeLog("Level 2");
        buildLevel2();
    }
    else if (n == LEVEL_3)
    {
        vl::LogManager::getInstance().writeLog("Level 3");
        buildLevel3();
    }
    else if (n > LEVEL_3)
    {
        setVisible(true);
        setSprite("gameover");
        end_countdown = END_STEPS;
        playSound("woosh");
    }
}

void GameStart::reachFlag()
{
    if (level < LEVEL_2)
    {
        loadLevel(LEVEL_2);
    }
    else if (level < LEVEL_3)
    {
        loadLevel(LEVEL_3);
    }
    else
    {
        loadLevel(END_SCREEN);
    }
}

int GameStart::getLevel() const
{
    return level;
}

bool GameStart::isStarted() const
{
    return started;
}

int GameStart::getEndCountdown() const
{
    return end_countdown;
}

std::string GameStart::getVerdict() const
{
    return verdict;
}

int GameStart::draw()
{
    int result = Object::draw();
    if (level > LEVEL_3 &&
        drawCentred(vl::Vector(getPosition().getX(), VERDICT_ROW), verdict, vl::YELLOW) != 0)
    {
        result = -1;
    }
    return result;
}

void GameStart::handleKeyboard(const vl::EventKeyboard* p_keyboard)
{
    if (p_keyboard->getKeyboardAction() != vl::KEY_PRESSED)
    {
        return;
    }
    switch (p_keyboard->getKey())
    {
    case vl::SPACE:
        // Once a level runs, Space belongs to the hero (time stop).
        if (!started)
        {
            loadLevel(LEVEL_1);
        }
        break;
    case vl::R:
        loadLevel(level);
        break;
    case vl::BACKSPACE:
        giveUp();
        break;
    case vl::ESCAPE:
        vl::GameManager::getInstance().setGameOver(true);
        break;
    case vl::F12:
        // The display logs where the picture went, or why there is none.
        vl::DisplayManager::getInstance().saveScreenshot(freeScreenshotName());
        break;
    default:
        break;
    }
}

void GameStart::giveUp()
{
    // Backspace on the end screen shows it anew, saying what it said.
    if (!started)
    {
        verdict = "you gave up before the first level";
    }
    else if (level <= LEVEL_3)
    {
        verdict = "you gave up on level " + std::to_string((level + 1) / 2) + " of 3";
    }
    loadLevel(END_SCREEN);
}

void GameStart::step()
{
    if (end_countdown == 1)
    {
        vl::GameManager::getInstance().setGameOver(true);
    }
    else if (end_countdown > 0)
    {
        end_countdown--;
    }
}

void clearAllEntities()
{
    static const std::set<std::string> LEVEL_PIECES = {
        "Hero", "Ball", "Bullet", "Switch", "Door", "Flag", "Reticle", "Turret", "Wall",
    };
    vl::LogManager::getInstance().writeLog("Clearing All entities");
    vl::WorldManager& world_manager = vl::WorldManager::getInstance();
    const vl::ObjectList objects = world_manager.getAllObjects(false);
    vl::ObjectListIterator it(&objects);
    for (it.first(); !it.isDone(); it.next())
    {
        if (LEVEL_PIECES.count(it.currentObject()->getType()) > 0)
        {
            world_manager.markForDelete(it.currentObject());
        }
    }
}
