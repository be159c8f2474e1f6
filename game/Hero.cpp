/// The hero.
#include "Hero.h"

#include "Bullet.h"
#include "CollisionParties.h"
#include "EventRoutes.h"
#include "EventStart.h"
#include "EventStep.h"
#include "EventStop.h"
#include "GameResources.h"
#include "GameStart.h"
#include "ObjectListIterator.h"
#include "Turret.h"
#include "WorldManager.h"

#include <algorithm>
#include <cmath>

namespace
{

const float SIDE_STEP = 0.5f;       // cells per step sideways
const float UP_DOWN_STEP = 0.25f;   // cells per step up or down
const int FIRE_DELAY = 5;           // steps between shots
const float BULLET_SPEED = 1.0f;    // cells per step
const float START_FRACTION = 0.25f; // of the world's extents

// Direction of a shot from `from` toward `to` at bullet speed.
vl::Vector aim(vl::Vector from, vl::Vector to)
{
    vl::Vector d = to - from;
    d.normalize();
    d.scale(BULLET_SPEED);
    return d;
}

} // namespace

Hero::Hero()
    : facing(1)
    , fire_delay(FIRE_DELAY)
    , fire_countdown(FIRE_DELAY)
    , time_stop_timer(0)
    , p_reticle(nullptr)
    , reached_flag(false)
{
    playSound("woosh");
    setSprite("heroR");
    setType("Hero");
    setVelocity(vl::Vector(0, 0));
    const vl::Box boundary = vl::WorldManager::getInstance().getBoundary();
    setPosition(vl::Vector(std::trunc(boundary.getHorizontal()) * START_FRACTION,
                           std::trunc(boundary.getVertical()) * START_FRACTION));
    setSolidness(vl::HARD);
    registerInterest(vl::KEYBOARD_EVENT);
    registerInterest(vl::STEP_EVENT);
    registerInterest(vl::MOUSE_EVENT);
    p_reticle = new Reticle();
}

Hero::~Hero() = default;

int Hero::eventHandler(const vl::Event* p_event)
{
    static const EventRoutes<Hero> ROUTES = {
        route(vl::KEYBOARD_EVENT, &Hero::handleKeyboard),
        route(vl::COLLISION_EVENT, &Hero::handleCollision),
        route(vl::STEP_EVENT, &Hero::step),
        route(vl::MOUSE_EVENT, &Hero::handleMouse),
    };
    // A hero that reached its flag stays in the world until the end of the frame, with the old
    // level: it must not touch that flag again, nor move among the pieces of the new level.
    if (reached_flag)
    {
        return 0;
    }
    return ROUTES.dispatch(*this, p_event);
}

void Hero::handleKeyboard(const vl::EventKeyboard* p_keyboard)
{
    const vl::Key key = p_keyboard->getKey();
    if (p_keyboard->getKeyboardAction() == vl::KEY_HELD)
    {
        if (key == vl::A)
        {
            moveX(-SIDE_STEP);
            face(-1); // also when the move was blocked
        }
        else if (key == vl::D)
        {
            moveX(SIDE_STEP);
            face(1);
        }
        else if (key == vl::S)
        {
            moveY(UP_DOWN_STEP);
        }
        else if (key == vl::W)
        {
            moveY(-UP_DOWN_STEP);
        }
    }
    else if (p_keyboard->getKeyboardAction() == vl::KEY_PRESSED && key == vl::SPACE)
    {
        stopTime();
    }
}

void Hero::handleCollision(const vl::EventCollision* p_collision)
{
    if (reached_flag || partyOfType(p_collision, "Flag") == nullptr)
    {
        return;
    }
    // One touch, one level, however many move attempts of this step overlap the flag.
    reached_flag = true;
    const vl::ObjectList controllers = vl::WorldManager::getInstance().objectsOfType("GameStart");
    vl::ObjectListIterator it(&controllers);
    for (it.first(); !it.isDone(); it.next())
    {
        static_cast<GameStart*>(it.currentObject())->reachFlag();
    }
}

void Hero::moveX(float dx)
{
    const vl::Vector p(getPosition().getX() + dx, getPosition().getY());
    const float w = vl::WorldManager::getInstance().getBoundary().getHorizontal();
    attemptMove(p, p.getX(), w - 1, w);
}

void Hero::moveY(float dy)
{
    const vl::Vector p(getPosition().getX(), getPosition().getY() + dy);
    const float h = vl::WorldManager::getInstance().getBoundary().getVertical();
    attemptMove(p, p.getY(), h - 3, h);
}

// The second attempt at the same target is the game's rule: after a successful move it reports
// the soft pieces the hero stands on a second time.
void Hero::attemptMove(vl::Vector target, float along, float inner_limit, float outer_limit)
{
    vl::WorldManager& world_manager = vl::WorldManager::getInstance();
    if (along > 1 && along < inner_limit)
    {
        world_manager.moveObject(this, target);
    }
    if (along > 1 && along < outer_limit)
    {
        world_manager.moveObject(this, target);
    }
}

void Hero::fireTurrets()
{
    const vl::ObjectList turrets = vl::WorldManager::getInstance().objectsOfType("Turret");
    vl::ObjectListIterator it(&turrets);
    for (it.first(); !it.isDone(); it.next())
    {
        auto* p_turret = static_cast<Turret*>(it.currentObject());
        p_turret->setTarget(getPosition());
        if (!p_turret->isFrozen())
        {
            auto* p_bullet = new Bullet(p_turret->getPosition());
            p_bullet->setFromHero(false);
            p_bullet->setVelocity(aim(p_turret->getPosition(), p_turret->getTarget()));
        }
    }
}

int Hero::getFacing() const
{
    return facing;
}

int Hero::getFireCountdown() const
{
    return fire_countdown;
}

int Hero::getTimeStopTimer() const
{
    return time_stop_timer;
}

Reticle* Hero::getReticle() const
{
    return p_reticle;
}

void Hero::handleMouse(const vl::EventMouse* p_mouse)
{
    if (p_mouse->getMouseAction() != vl::CLICKED || p_mouse->getMouseButton() != vl::LEFT)
    {
        return;
    }
    if (fire_countdown > 0)
    {
        return;
    }
    fire_countdown = fire_delay;
    fireTurrets();
    auto* p_bullet = new Bullet(getPosition());
    p_bullet->setVelocity(aim(getPosition(), p_mouse->getMousePosition()));
    playSound("gun");
}

void Hero::step()
{
    fire_countdown = std::max(fire_countdown - 1, 0);
    time_stop_timer = time_stop_timer - 1;
    if (time_stop_timer == 1)
    {
        const EventStart start;
        vl::WorldManager::getInstance().onEvent(&start);
        fireTurrets();
    }
    else
    {
        time_stop_timer = std::max(time_stop_timer, 0);
    }
}

void Hero::face(int new_facing)
{
    if (facing != new_facing)
    {
        setSprite(new_facing == 1 ? "heroR" : "heroL");
    }
    facing = new_facing;
}

void Hero::stopTime()
{
    if (time_stop_timer > 0)
    {
        return;
    }
    time_stop_timer = TIME_STOP_STEPS;
    const EventStop stop;
    vl::WorldManager::getInstance().onEvent(&stop);
    playSound("time");
}
