/// chase: run from the monster (M) with W A S D; it finds its way to you around the walls.
/// Run it from this folder: the sprites and vl-config.txt are read from the working directory.
#include "Monster.h"
#include "Player.h"

#include <iostream>
#include <vellumar/Vellumar.h>

namespace
{

// One wall object on every cell of the straight line from one cell to another.
void wallLine(int x0, int y0, int x1, int y1)
{
    const int dx = x1 > x0 ? 1 : 0;
    const int dy = y1 > y0 ? 1 : 0;
    for (int x = x0, y = y0; x <= x1 && y <= y1; x += dx, y += dy)
    {
        auto* p_wall = new vl::Object();
        p_wall->setType("Wall");
        p_wall->setSprite("wall");
        p_wall->setPosition(vl::Vector(x, y));
        if (dx == 0 && dy == 0)
        {
            break; // a single cell
        }
    }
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
    // Each sprite file is named after its label, as in the engine's own game.
    for (const std::string label : {"player", "monster", "wall"})
    {
        if (vl::ResourceManager::getInstance().loadSprite("sprites/" + label + "-spr.txt", label) !=
            0)
        {
            game_manager.shutDown(); // the log names the file
            return 1;
        }
    }
    // The arena: a border and two inner walls between the player and the monster.
    wallLine(20, 6, 59, 6);
    wallLine(20, 13, 59, 13);
    wallLine(20, 7, 20, 12);
    wallLine(59, 7, 59, 12);
    wallLine(39, 7, 39, 11);
    wallLine(28, 10, 38, 10);

    auto* p_status = new vl::ViewObject();
    p_status->setViewString("Run! W A S D to move, Escape quits.");
    p_status->setDrawValue(false);
    p_status->setPosition(vl::Vector(40, 3));
    new Monster(vl::Vector(50, 9), new Player(vl::Vector(24, 8)), p_status);

    game_manager.run();

    for (const std::string& line : vl::DisplayManager::getInstance().getShownGrid().getLines())
    {
        std::cout << line << '\n'; // the last screen, with screen_capture:true,
    }
    game_manager.shutDown();
    return 0;
}
