/// A ball: rolls when shot, slows by friction, bounces off walls, doors and turrets, presses
/// switches; while time is stopped it stands still and banks the pushes it receives.
#ifndef BALL_H
#define BALL_H

#include "EventCollision.h"
#include "Freezable.h"

class Ball : public Freezable
{
public:
    explicit Ball(vl::Vector init_position);
    ~Ball() override;

    int eventHandler(const vl::Event* p_event) override;

    void handleCollision(const vl::EventCollision* p_collision);

    /// The velocity kept while frozen, plus the pushes received meanwhile.
    vl::Vector getSavedVelocity() const;

private:
    void step();
    void onFreeze() override;
    void onThaw() override;
    void bounceOffWall(const vl::Object* p_wall);
    void bounceOffPiece(const vl::Object* p_piece);

    /// Turns the motion on an axis (when allowed) if the piece lies ahead on it beyond reach.
    void bounce(const vl::Object* p_piece, bool across_x, bool across_y, float reach_x);
    void takePush(const vl::Object* p_bullet);

    vl::Vector saved_velocity;
};

#endif
