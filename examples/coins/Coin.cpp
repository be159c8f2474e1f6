/// Coins: picked up on touching the hero.
#include "Coin.h"

#include <vellumar/EventCollision.h>
#include <vellumar/ResourceManager.h>
#include <vellumar/WorldManager.h>

Coin::Coin(vl::Vector where)
{
    setType("Coin");
    setSprite("coin");
    setSolidness(vl::SOFT); // collides, so it hears about the hero, but blocks nobody
    setPosition(where);
    // No registration for collisions: the world manager hands them to both objects.
}

int Coin::eventHandler(const vl::Event* p_event)
{
    if (p_event->getType() != vl::COLLISION_EVENT)
    {
        return 0;
    }
    const auto* p_collision = static_cast<const vl::EventCollision*>(p_event);
    if (p_collision->getObject1()->getType() != "Hero" &&
        p_collision->getObject2()->getType() != "Hero")
    {
        return 0;
    }
    if (vl::Sound* p_sound = vl::ResourceManager::getInstance().getSound("coin"))
    {
        p_sound->play();
    }
    vl::Event picked;
    picked.setType(COIN_EVENT);
    vl::WorldManager::getInstance().onEvent(&picked); // to every object registered for it
    setSolidness(vl::SPECTRAL);                       // no second pick-up before it is gone
    vl::WorldManager::getInstance().markForDelete(this);
    return 1;
}
