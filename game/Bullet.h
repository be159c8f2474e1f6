/// A shot of the hero or of a turret: flies straight, pushes balls, vanishes on solid walls.
#ifndef BULLET_H
#define BULLET_H

#include "EventCollision.h"
#include "Object.h"

class Bullet : public vl::Object
{
public:
    /// Soft, sprite "bullet0", speed 1; the shooter sets its direction with setVelocity.
    explicit Bullet(vl::Vector init_position);
    ~Bullet() override;

    int eventHandler(const vl::Event* p_event) override;

    /// False for a turret's shot, which vanishes when it reaches the hero.
    void setFromHero(bool new_from_hero);
    bool isFromHero() const;

private:
    void handleCollision(const vl::EventCollision* p_collision);

    bool from_hero;
};

#endif
