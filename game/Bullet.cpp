/// Bullets: fly on through soft pieces and shoot-through walls, vanish on solid walls and balls.
#include "Bullet.h"

#include "CollisionParties.h"
#include "Wall.h"
#include "WorldManager.h"

Bullet::Bullet(vl::Vector init_position)
    : from_hero(true)
{
    setSolidness(vl::SOFT);
    setType("Bullet");
    setSprite("bullet0");
    setPosition(init_position);
    setSpeed(1.0f);
}

Bullet::~Bullet() = default;

int Bullet::eventHandler(const vl::Event* p_event)
{
    if (p_event->getType() == vl::COLLISION_EVENT)
    {
        handleCollision(static_cast<const vl::EventCollision*>(p_event));
        return 1;
    }
    return 0;
}

void Bullet::setFromHero(bool new_from_hero)
{
    from_hero = new_from_hero;
}

bool Bullet::isFromHero() const
{
    return from_hero;
}

void Bullet::handleCollision(const vl::EventCollision* p_collision)
{
    vl::WorldManager& world_manager = vl::WorldManager::getInstance();
    if (const auto* p_wall = static_cast<const Wall*>(partyOfType(p_collision, "Wall")))
    {
        if (p_wall->getWallType() != WALL_SHOOT_THROUGH)
        {
            world_manager.markForDelete(this);
        }
    }
    else if (partyOfType(p_collision, "Ball") != nullptr)
    {
        // The ball takes its push in its own handler.
        world_manager.markForDelete(this);
    }
    else if (partyOfType(p_collision, "Hero") != nullptr)
    {
        // A turret's shot ends on the hero, harmlessly.
        if (!from_hero)
        {
            world_manager.markForDelete(this);
        }
    }
}
