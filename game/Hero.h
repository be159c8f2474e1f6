/// The player's character: walks with W A S D, shoots where the left button clicks (and makes
/// every turret shoot back), stops time with Space and finishes a level on the flag.
#ifndef HERO_H
#define HERO_H

#include "EventCollision.h"
#include "EventKeyboard.h"
#include "EventMouse.h"
#include "Object.h"
#include "Reticle.h"

/// Steps from a time stop to the next possible one; time resumes one step before the end.
const int TIME_STOP_STEPS = 60;

class Hero : public vl::Object
{
public:
    /// Plays "woosh", stands at a quarter of the world's width and height facing right, and
    /// creates its reticle.
    Hero();

    /// The reticle stays; the next level load removes it.
    ~Hero() override;

    int eventHandler(const vl::Event* p_event) override;

    void handleKeyboard(const vl::EventKeyboard* p_keyboard);
    void handleCollision(const vl::EventCollision* p_collision);

    /// Two attempts at the same target inside the play field, one in the outer band, none
    /// beyond it.
    void moveX(float dx);
    void moveY(float dy);

    /// Every turret that is not frozen shoots at the hero's position.
    void fireTurrets();

    /// 1 facing right, -1 facing left.
    int getFacing() const;
    int getFireCountdown() const;
    int getTimeStopTimer() const;
    Reticle* getReticle() const;

private:
    void handleMouse(const vl::EventMouse* p_mouse);

    /// Moves to the target when `along` (its coordinate on the axis of the move) lies in
    /// (1, inner_limit), and again when it lies in (1, outer_limit).
    void attemptMove(vl::Vector target, float along, float inner_limit, float outer_limit);
    void step();
    void face(int new_facing);
    void stopTime();

    int facing;
    int fire_delay;      // steps between shots
    int fire_countdown;  // steps until the next shot is allowed; 0 = ready
    int time_stop_timer; // steps left of the time stop and its cool-down
    Reticle* p_reticle;  // not owned
    bool reached_flag;   // the level is over for this hero
};

#endif
