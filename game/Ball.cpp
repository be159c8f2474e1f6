/// Balls: friction, bounces and pushes.
#include "Ball.h"

#include "CollisionParties.h"
#include "EventRoutes.h"
#include "EventStep.h"
#include "GameResources.h"
#include "Wall.h"

namespace
{

// Every step a rolling ball keeps 1/1.1 of its speed.
const double FRICTION = 1.1;

// A bullet passes on half its velocity.
const float PUSH = 0.5f;

// A ball resuming at least this fast is heard.
const float WHACK_SPEED = 0.5f;

// How far (in cells, strictly) a piece must lie beyond the ball's position along an axis for a
// bounce on that axis: walls are one cell, so a wall right beside the ball does not turn it.
// Turrets and doors are wider: sideways they turn a ball already half a cell off.
const float WALL_REACH = 1.0f;
const float PIECE_REACH_X = 0.5f;

// Whether a piece at offset d (piece position minus ball position) lies ahead of a ball moving
// at v, further than reach: only then does the motion on that axis turn.
bool runsInto(float d, float v, float reach)
{
    return (d < -reach && v < 0) || (d > reach && v > 0);
}

} // namespace

Ball::Ball(vl::Vector init_position)
{
    setSolidness(vl::HARD);
    setType("Ball");
    setSprite("ball");
    setPosition(init_position);
    registerInterest(vl::STEP_EVENT);
}

Ball::~Ball() = default;

int Ball::eventHandler(const vl::Event* p_event)
{
    static const EventRoutes<Ball> ROUTES = {
        route(vl::COLLISION_EVENT, &Ball::handleCollision),
        route(vl::STEP_EVENT, &Ball::step),
    };
    return ROUTES.dispatch(*this, p_event) == 1 ? 1 : Freezable::eventHandler(p_event);
}

void Ball::handleCollision(const vl::EventCollision* p_collision)
{
    if (const vl::Object* p_wall = partyOfType(p_collision, "Wall"))
    {
        bounceOffWall(p_wall);
        return;
    }
    const vl::Object* p_piece = partyOfType(p_collision, "Turret");
    if (p_piece == nullptr)
    {
        p_piece = partyOfType(p_collision, "Door");
    }
    if (p_piece != nullptr)
    {
        bounceOffPiece(p_piece);
        return;
    }
    if (const vl::Object* p_bullet = partyOfType(p_collision, "Bullet"))
    {
        takePush(p_bullet);
    }
}

vl::Vector Ball::getSavedVelocity() const
{
    return saved_velocity;
}

void Ball::step()
{
    const vl::Vector v = getVelocity();
    setVelocity(vl::Vector(static_cast<float>(v.getX() / FRICTION),
                           static_cast<float>(v.getY() / FRICTION)));
}

void Ball::onFreeze()
{
    saved_velocity = getVelocity();
    setVelocity(vl::Vector(0, 0));
}

void Ball::onThaw()
{
    setVelocity(saved_velocity);
    if (saved_velocity.getMagnitude() >= WHACK_SPEED)
    {
        playSound("whack");
    }
    saved_velocity = vl::Vector(0, 0);
}

void Ball::bounceOffWall(const vl::Object* p_wall)
{
    const int orientation = static_cast<const Wall*>(p_wall)->getOrientation();
    bounce(p_wall, orientation != WALL_HORIZONTAL, orientation != WALL_VERTICAL, WALL_REACH);
}

void Ball::bounceOffPiece(const vl::Object* p_piece)
{
    bounce(p_piece, true, true, PIECE_REACH_X);
}

void Ball::bounce(const vl::Object* p_piece, bool across_x, bool across_y, float reach_x)
{
    const float vx = getVelocity().getX();
    const float vy = getVelocity().getY();
    const vl::Vector d = p_piece->getPosition() - getPosition();
    // A piece hit on a corner turns only the vertical motion.
    if (across_y && runsInto(d.getY(), vy, WALL_REACH))
    {
        setVelocity(vl::Vector(vx, -vy));
    }
    else if (across_x && runsInto(d.getX(), vx, reach_x))
    {
        setVelocity(vl::Vector(-vx, vy));
    }
}

void Ball::takePush(const vl::Object* p_bullet)
{
    vl::Vector push = p_bullet->getVelocity();
    push.scale(PUSH);
    if (isFrozen())
    {
        saved_velocity += push;
        return;
    }
    setVelocity(getVelocity() + push);
    playSound("whack");
}
