// Balls: friction, bounces off walls by orientation and off turrets and doors, pushes from
// bullets, and pushes banked while time is stopped.
#include "Ball.h"

#include "Bullet.h"
#include "Door.h"
#include "EventCollision.h"
#include "EventStart.h"
#include "EventStop.h"
#include "GameFixture.h"
#include "ResourceManager.h"
#include "Turret.h"
#include "Wall.h"
#include "WorldManager.h"

#include <gtest/gtest.h>

namespace
{

using vl::Vector;

// Checks how a ball's velocity changes, mostly without letting the world find the collisions. Most
// cases set a velocity, place a piece at an offset from the ball, hand the ball a collision event
// directly and compare the velocity straight afterwards, so no friction or movement blurs the
// result. The friction, rest and rolling cases run real frames instead. Stop and start events go
// through the world manager to reach the ball. SetUp() makes one ball per test, and the cases of a
// table share it, so each case sets the velocity anew.
const Vector BALL_AT(40, 12);

class BallTest : public vltest::GameFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first and the ball last: the ball looks for its sprite among the
        // resources that startGame() loads.
        GameFixture::SetUp();
        startGame();
        p_ball = new Ball(BALL_AT);
    }

    // A collision between the ball and the piece, reported to the ball as the world would.
    void collideWith(vl::Object* p_piece) const
    {
        // The handler is called directly, so the piece need not touch the ball and its solidness
        // plays no part; only the offset, the piece's own state and the ball's velocity decide the
        // outcome.
        const vl::EventCollision collision(p_ball, p_piece, p_ball->getPosition());
        p_ball->eventHandler(&collision);
    }

    static Wall* wallAt(Vector offset, int orientation)
    {
        // Never deleted here: an object joins the world when it is constructed, and the world
        // disposes of it.
        auto* p_wall = new Wall();
        p_wall->setPosition(BALL_AT + offset);
        p_wall->setOrientation(orientation);
        return p_wall;
    }

    static Bullet* bulletWith(Vector velocity)
    {
        auto* p_bullet = new Bullet(Vector(10, 20));
        p_bullet->setVelocity(velocity);
        return p_bullet;
    }

    // True only while the sound is still playing, so it has to be asked soon after the push that
    // should start it.
    static bool whackPlaying()
    {
        return vl::ResourceManager::getInstance().getSound("whack")->getStatus() ==
               sf::SoundSource::Playing;
    }

    Ball* p_ball = nullptr;
};

TEST_F(BallTest, IsAHardBallLyingStill)
{
    EXPECT_EQ(p_ball->getType(), "Ball");
    EXPECT_EQ(spriteOf(p_ball), "ball");
    EXPECT_EQ(p_ball->getSolidness(), vl::HARD);
    EXPECT_EQ(p_ball->getVelocity(), Vector(0, 0));
    frame(10);
    EXPECT_EQ(p_ball->getPosition(), BALL_AT);
}

TEST_F(BallTest, LosesATenthOfItsSpeedEveryStep)
{
    p_ball->setVelocity(Vector(2, -1));
    float vx = 2;
    float vy = -1;
    for (int n = 1; n <= 30; n++)
    {
        frame();
        // The division is done in double and narrowed to float in each step, just as the ball must
        // do it; dividing once by a power of 1.1 would round differently. The first step takes 2
        // to about 1.818.
        vx = static_cast<float>(vx / 1.1);
        vy = static_cast<float>(vy / 1.1);
        EXPECT_EQ(p_ball->getVelocity(), Vector(vx, vy)) << "after " << n << " steps";
    }
}

TEST_F(BallTest, BouncesOffWallsByOrientationOnlyBeyondOneCell)
{
    // y grows downwards, so offset (0, 1.25) is a wall below the ball, and a velocity of (0.3,
    // 0.5) heads into it and leaves as (0.3, -0.5). At exactly 1 nothing turns, nor when the ball
    // already moves away. A post acts as both orientations, but turns one component only: on the
    // corner at (1.25, 1.25) the vertical one wins and x keeps its 0.5.
    const struct
    {
        const char* name;
        int orientation;
        Vector offset; // wall position minus ball position
        Vector before;
        Vector after;
    } cases[] = {
        {"horizontal below", WALL_HORIZONTAL, {0, 1.25}, {0.3, 0.5}, {0.3, -0.5}},
        {"horizontal above", WALL_HORIZONTAL, {0, -1.25}, {0.3, -0.5}, {0.3, 0.5}},
        {"horizontal exactly one below", WALL_HORIZONTAL, {0, 1}, {0.3, 0.5}, {0.3, 0.5}},
        {"horizontal below, moving away", WALL_HORIZONTAL, {0, 1.25}, {0.3, -0.5}, {0.3, -0.5}},
        {"horizontal beside, moving along", WALL_HORIZONTAL, {1.25, 0}, {0.5, 0}, {0.5, 0}},
        {"vertical right", WALL_VERTICAL, {1.25, 0}, {0.5, 0.3}, {-0.5, 0.3}},
        {"vertical left", WALL_VERTICAL, {-1.25, 0}, {-0.5, 0.3}, {0.5, 0.3}},
        {"vertical exactly one right", WALL_VERTICAL, {1, 0}, {0.5, 0.3}, {0.5, 0.3}},
        {"vertical below, moving down", WALL_VERTICAL, {0, 1.25}, {0, 0.5}, {0, 0.5}},
        {"post right", WALL_POST, {1.25, 0}, {0.5, 0.3}, {-0.5, 0.3}},
        {"post below", WALL_POST, {0, 1.25}, {0.5, 0.3}, {0.5, -0.3}},
        {"post on the corner", WALL_POST, {1.25, 1.25}, {0.5, 0.3}, {0.5, -0.3}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        p_ball->setVelocity(c.before);
        collideWith(wallAt(c.offset, c.orientation));
        EXPECT_EQ(p_ball->getVelocity(), c.after);
    }
}

TEST_F(BallTest, BouncesOffTurretsAndDoorsSidewaysBeyondHalfACell)
{
    // Sideways the limit is half a cell, so 0.75 turns the ball and 0.5 does not; up and down it
    // stays one cell. The vertical turn goes first, as at (0.75, 1.25). In the last case the ball
    // is already moving down from a piece above it, so the sideways turn applies and -0.5 becomes
    // 0.5.
    const struct
    {
        Vector offset;
        Vector before;
        Vector after;
    } cases[] = {
        {{0.75, 0}, {0.5, 0.3}, {-0.5, 0.3}},      {{0.5, 0}, {0.5, 0.3}, {0.5, 0.3}},
        {{-0.75, 0}, {0.5, 0.3}, {0.5, 0.3}},      {{0, 1.25}, {0.5, 0.3}, {0.5, -0.3}},
        {{0, 1}, {0.5, 0.3}, {0.5, 0.3}},          {{0.75, 1.25}, {0.5, 0.3}, {0.5, -0.3}},
        {{-0.75, -1.25}, {-0.5, 0.3}, {0.5, 0.3}},
    };
    for (const char* type : {"Turret", "Door"})
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE(testing::Message()
                         << type << " at " << c.offset.getX() << "," << c.offset.getY());
            // The cast gives both branches a common type; Turret and Door pointers do not convert
            // to each other.
            vl::Object* p_piece = std::string(type) == "Turret"
                                      ? static_cast<vl::Object*>(new Turret())
                                      : new Door(Vector(0, 0));
            p_piece->setPosition(BALL_AT + c.offset);
            p_ball->setVelocity(c.before);
            collideWith(p_piece);
            EXPECT_EQ(p_ball->getVelocity(), c.after);
            // Marking only takes effect in a world update and none runs here, but the leftover
            // pieces do no harm because collisions are reported by hand.
            vl::WorldManager::getInstance().markForDelete(p_piece);
        }
    }
}

TEST_F(BallTest, ABulletPushesItWithHalfItsVelocity)
{
    p_ball->setVelocity(Vector(0.25, 0));
    // Half of (0, -1) is added to the ball's own (0.25, 0), not put in its place.
    collideWith(bulletWith(Vector(0, -1)));
    EXPECT_EQ(p_ball->getVelocity(), Vector(0.25, -0.5));
    EXPECT_TRUE(whackPlaying());
}

TEST_F(BallTest, AFrozenBallBanksThePushesAndLeavesWithTheirSumAtTheResume)
{
    p_ball->setVelocity(Vector(0.1, 0));
    const EventStop stop;
    vl::WorldManager::getInstance().onEvent(&stop);
    EXPECT_EQ(p_ball->getVelocity(), Vector(0, 0));
    collideWith(bulletWith(Vector(1, 0)));
    // Two pushes, so that a ball keeping only the latest one would fail.
    collideWith(bulletWith(Vector(0.6f, 0.8f)));
    frame(5);
    EXPECT_EQ(p_ball->getVelocity(), Vector(0, 0));
    EXPECT_EQ(p_ball->getPosition(), BALL_AT);
    EXPECT_FALSE(whackPlaying());

    const EventStart start;
    vl::WorldManager::getInstance().onEvent(&start);
    EXPECT_FALSE(p_ball->isFrozen());
    // The ball's own 0.1 from before the stop comes back too, plus half of 1 and half of 0.6,
    // giving 0.9; y is half of 0.8. That speed is above 0.5, so the whack is heard now and not at
    // the pushes.
    EXPECT_FLOAT_EQ(p_ball->getVelocity().getX(), 0.1f + 0.5f + 0.3f);
    EXPECT_FLOAT_EQ(p_ball->getVelocity().getY(), 0.4f);
    EXPECT_EQ(p_ball->getSavedVelocity(), Vector(0, 0));
    EXPECT_TRUE(whackPlaying());
}

TEST_F(BallTest, ResumesSilentlyBelowHalfACellPerStep)
{
    const EventStop stop;
    vl::WorldManager::getInstance().onEvent(&stop);
    // Half of 0.9 is 0.45, just under the half cell per step from which the resume makes a sound.
    collideWith(bulletWith(Vector(0, 0.9f)));
    const EventStart start;
    vl::WorldManager::getInstance().onEvent(&start);
    EXPECT_EQ(p_ball->getVelocity(), Vector(0, 0.45f));
    EXPECT_FALSE(whackPlaying());
}

TEST_F(BallTest, RollsOffTheWallItRunsInto)
{
    // A vertical run three cells to the right: the ball turns once it is more than one away.
    for (int y = 10; y <= 14; y++)
    {
        auto* p_wall = new Wall();
        p_wall->setPosition(Vector(BALL_AT.getX() + 3, y));
        p_wall->setOrientation(y == 10 || y == 14 ? WALL_POST : WALL_VERTICAL);
    }
    p_ball->setVelocity(Vector(0.9f, 0));
    // With friction alone the ball would roll well over five cells in ten frames and end beyond
    // the wall at 43, so ending left of 42 shows that it turned.
    frame(10);
    EXPECT_LT(p_ball->getVelocity().getX(), 0);
    EXPECT_LT(p_ball->getPosition().getX(), BALL_AT.getX() + 2);
}

} // namespace
