/// The hero: one cell a frame in the direction of the held key, stopped by walls.
#include "Hero.h"

#include <vellumar/EventKeyboard.h>
#include <vellumar/GameManager.h>
#include <vellumar/WorldManager.h>

namespace
{

// The step of a walking key, or (0,0) for any other key.
vl::Vector stepOf(vl::Key key)
{
    switch (key)
    {
    case vl::W:
    case vl::UP_ARROW:
        return vl::Vector(0, -1);
    case vl::S:
    case vl::DOWN_ARROW:
        return vl::Vector(0, 1);
    case vl::A:
    case vl::LEFT_ARROW:
        return vl::Vector(-1, 0);
    case vl::D:
    case vl::RIGHT_ARROW:
        return vl::Vector(1, 0);
    default:
        return vl::Vector(0, 0);
    }
}

} // namespace

Hero::Hero(vl::Vector start)
{
    setType("Hero");
    setSprite("hero");
    // Boxes that only touch collide too: a box a little smaller than its cell lets the hero
    // walk along a wall and past a coin without touching them.
    setBox(vl::Box(vl::Vector(-0.45f, -0.45f), 0.9f, 0.9f));
    setSolidness(vl::HARD); // walls (HARD) stop it; coins (SOFT) do not
    setPosition(start);
    registerInterest(vl::KEYBOARD_EVENT);
}

int Hero::eventHandler(const vl::Event* p_event)
{
    if (p_event->getType() != vl::KEYBOARD_EVENT)
    {
        return 0;
    }
    const auto* p_key = static_cast<const vl::EventKeyboard*>(p_event);
    if (p_key->getKey() == vl::ESCAPE && p_key->getKeyboardAction() == vl::KEY_PRESSED)
    {
        vl::GameManager::getInstance().setGameOver();
        return 1;
    }
    // A press arrives as KEY_PRESSED and, in the same frame, KEY_HELD: walking on held keys
    // only takes one step a frame.
    const vl::Vector step = stepOf(p_key->getKey());
    if (p_key->getKeyboardAction() != vl::KEY_HELD || (step.getX() == 0 && step.getY() == 0))
    {
        return 0;
    }
    vl::WorldManager::getInstance().moveObject(this, getPosition() + step);
    return 1;
}
