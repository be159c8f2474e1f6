/// The player: a key's press sets the velocity and its release clears it; the world update
/// moves the player, and walls stop it.
#include "Player.h"

#include <vellumar/EventKeyboard.h>
#include <vellumar/GameManager.h>

namespace
{

const float SPEED = 0.5f; // cells per frame

vl::Vector velocityOf(vl::Key key)
{
    if (key == vl::W || key == vl::UP_ARROW)
    {
        return vl::Vector(0, -SPEED);
    }
    if (key == vl::S || key == vl::DOWN_ARROW)
    {
        return vl::Vector(0, SPEED);
    }
    if (key == vl::A || key == vl::LEFT_ARROW)
    {
        return vl::Vector(-SPEED, 0);
    }
    if (key == vl::D || key == vl::RIGHT_ARROW)
    {
        return vl::Vector(SPEED, 0);
    }
    return vl::Vector(0, 0);
}

} // namespace

Player::Player(vl::Vector start)
{
    setType("Player");
    setSprite("player");
    // Boxes that only touch collide too: a little under a cell fits between walls two
    // cells apart.
    setBox(vl::Box(vl::Vector(-0.45f, -0.45f), 0.9f, 0.9f));
    setSolidness(vl::HARD);
    setPosition(start);
    registerInterest(vl::KEYBOARD_EVENT);
}

int Player::eventHandler(const vl::Event* p_event)
{
    if (p_event->getType() != vl::KEYBOARD_EVENT)
    {
        return 0;
    }
    const auto* p_key = static_cast<const vl::EventKeyboard*>(p_event);
    const vl::Vector velocity = velocityOf(p_key->getKey());
    switch (p_key->getKeyboardAction())
    {
    case vl::KEY_PRESSED:
        if (p_key->getKey() == vl::ESCAPE)
        {
            vl::GameManager::getInstance().setGameOver();
        }
        else if (velocity.getX() != 0 || velocity.getY() != 0)
        {
            running = velocity;
            setVelocity(running);
        }
        return 1;
    case vl::KEY_RELEASED:
        if (velocity == running) // releasing another key keeps the player running
        {
            running = vl::Vector(0, 0);
            setVelocity(running);
        }
        return 1;
    default:
        return 0; // held keys: the velocity already does the work
    }
}
