/// The player's figure: runs while W A S D or an arrow key is down; Escape quits.
#ifndef CHASE_PLAYER_H
#define CHASE_PLAYER_H

#include <vellumar/Object.h>

class Player : public vl::Object
{
public:
    explicit Player(vl::Vector start);

    int eventHandler(const vl::Event* p_event) override;

private:
    vl::Vector running; // the velocity of the key that is down, or (0,0)
};

#endif
