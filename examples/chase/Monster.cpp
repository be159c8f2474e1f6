/// The monster: re-plans its path to the player as the player moves.
#include "Monster.h"

#include <string>
#include <vellumar/EventCollision.h>
#include <vellumar/EventStep.h>
#include <vellumar/GameManager.h>
#include <vellumar/PathManager.h>

namespace
{

const int REPLAN_STEPS = 15; // frames between two searches, at the least
const int STEPS_TO_END = 60; // from the catch to the end of the game
const float SPEED = 0.25f;   // cells per frame along the path

} // namespace

Monster::Monster(vl::Vector start, vl::Object* p_init_player, vl::ViewObject* p_init_status)
    : p_player(p_init_player)
    , p_status(p_init_status)
    , caught_at(-1)
{
    setType("Monster");
    setSprite("monster");
    // The search counts a cell where the monster would touch a wall as blocked, and boxes
    // that only touch collide: a little under a cell lets it pass beside walls.
    setBox(vl::Box(vl::Vector(-0.45f, -0.45f), 0.9f, 0.9f));
    // SOFT: it feels the collision with the player but blocks nobody, and a path that cuts a
    // wall's corner does not stop it.
    setSolidness(vl::SOFT);
    setPosition(start);
    setSpeed(SPEED);
    registerInterest(vl::STEP_EVENT);
}

int Monster::eventHandler(const vl::Event* p_event)
{
    const std::string event_type = p_event->getType();
    if (event_type == vl::STEP_EVENT)
    {
        step();
        return 1;
    }
    if (event_type == vl::COLLISION_EVENT)
    {
        const auto* p_collision = static_cast<const vl::EventCollision*>(p_event);
        if (p_collision->getObject1() == p_player || p_collision->getObject2() == p_player)
        {
            catchPlayer();
        }
        return 1;
    }
    // Path events come here without registration; the base class starts following a found
    // path and releases the search.
    return vl::Object::eventHandler(p_event);
}

void Monster::step()
{
    const int now = vl::GameManager::getInstance().getStepCount();
    if (caught_at >= 0)
    {
        if (now - caught_at >= STEPS_TO_END)
        {
            vl::GameManager::getInstance().setGameOver();
        }
        return;
    }
    // A new search replaces a running one: on a slow machine let it finish first.
    if (now % REPLAN_STEPS == 0 && getPathFind() == nullptr)
    {
        // The goal is the player's cell; with the player as target the search also ends as
        // soon as the monster would touch it.
        vl::PathManager::getInstance().findPath(this, p_player->getPosition(), p_player);
    }
}

void Monster::catchPlayer()
{
    if (caught_at >= 0)
    {
        return;
    }
    caught_at = vl::GameManager::getInstance().getStepCount();
    setFollowPath(false);
    setSpeed(0);
    p_status->setViewString("Caught after " + std::to_string(caught_at) + " frames!");
}
