/// The score: "Coins: 3 of 8", then the end of the game.
#include "Score.h"

#include "Coin.h"

#include <string>
#include <vellumar/DisplayManager.h>
#include <vellumar/Event.h>

Score::Score(int total)
    : coin_count(total)
{
    setType("Score");
    setDrawValue(false); // the text says it all
    setColor(vl::YELLOW);
    setPosition(vl::Vector(vl::DisplayManager::getInstance().getHorizontal() / 2.0f, 1));
    registerInterest(COIN_EVENT); // a game's own event type goes to the world manager
    show();
}

int Score::eventHandler(const vl::Event* p_event)
{
    if (p_event->getType() != COIN_EVENT)
    {
        return 0;
    }
    setValue(getValue() + 1);
    show();
    return 1;
}

void Score::show()
{
    if (getValue() < coin_count)
    {
        setViewString("Coins: " + std::to_string(getValue()) + " of " + std::to_string(coin_count) +
                      "   (W A S D to walk, Escape quits)");
    }
    else
    {
        setViewString("All " + std::to_string(coin_count) + " coins! Escape quits.");
    }
}
