/// A door: blocks its gap until its switch opens it, and closes a few steps after the doorway
/// is clear.
#ifndef DOOR_H
#define DOOR_H

#include "EventCollision.h"
#include "Object.h"

class Door : public vl::Object
{
public:
    explicit Door(vl::Vector init_position);
    ~Door() override;

    int eventHandler(const vl::Event* p_event) override;

    /// Opened by its switch: passable and held open until setCloseCountdown.
    void open();

    /// Let go by its switch: the door shuts on the third step from now unless the hero or a
    /// ball is in the doorway.
    void startClosing();

    /// Steps until the door closes; 0 while it is closed or held open.
    int getCloseCountdown() const;

private:
    void step();
    void handleCollision(const vl::EventCollision* p_collision);

    int close_countdown;
};

#endif
