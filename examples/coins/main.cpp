/// coins: walk the hero (@) through the maze and pick up every coin ($). Run it from this
/// folder: the sprites, the sound and vl-config.txt are read from the working directory.
#include "Coin.h"
#include "Hero.h"
#include "Score.h"

#include <iostream>
#include <vellumar/Vellumar.h>

namespace
{

// '#' wall, '$' coin, '@' the hero's start.
const char* const MAZE[] = {
    "########################################", "#@       #              $              #",
    "#        #     #####         #####     #", "#   $    #     #   #    $    #         #",
    "#        #     # $ #         #    $    #", "#              #   #                   #",
    "#######     ####   #######       #######", "#   $                     #      $     #",
    "#         $        ###    #            #", "########################################",
};
const vl::Vector MAZE_CORNER(20, 6); // where the maze's top-left cell goes on the screen

// Creates the maze's objects; returns how many coins there are.
int buildMaze()
{
    int coins = 0;
    int y = 0;
    for (const char* p_row : MAZE)
    {
        for (int x = 0; p_row[x] != '\0'; x++)
        {
            const vl::Vector where = MAZE_CORNER + vl::Vector(x, y);
            if (p_row[x] == '#')
            {
                auto* p_wall = new vl::Object(); // a plain object is enough for a wall
                p_wall->setType("Wall");
                p_wall->setSprite("wall");
                p_wall->setPosition(where);
            }
            else if (p_row[x] == '$')
            {
                new Coin(where);
                coins++;
            }
            else if (p_row[x] == '@')
            {
                new Hero(where);
            }
        }
        y++;
    }
    return coins;
}

} // namespace

int main()
{
    vl::GameManager& game_manager = vl::GameManager::getInstance();
    if (game_manager.startUp() != 0)
    {
        game_manager.shutDown();
        return 1;
    }
    vl::ResourceManager& resources = vl::ResourceManager::getInstance();
    if (resources.loadSprite("sprites/hero-spr.txt", "hero") != 0 ||
        resources.loadSprite("sprites/coin-spr.txt", "coin") != 0 ||
        resources.loadSprite("sprites/wall-spr.txt", "wall") != 0)
    {
        game_manager.shutDown(); // the log names the file
        return 1;
    }
    resources.loadSound("sounds/coin.wav", "coin"); // without it the coins are silent
    new Score(buildMaze());

    game_manager.run();

    for (const std::string& line : vl::DisplayManager::getInstance().getShownGrid().getLines())
    {
        std::cout << line << '\n'; // the last screen, with screen_capture:true,
    }
    game_manager.shutDown();
    return 0;
}
