/// The monster: asks the path manager for a way to the player every half second or so,
/// follows it, and ends the game a little after it has caught the player.
#ifndef CHASE_MONSTER_H
#define CHASE_MONSTER_H

#include <vellumar/Object.h>
#include <vellumar/ViewObject.h>

class Monster : public vl::Object
{
public:
    /// The player and the status line stay in the world as long as the monster: the world
    /// manager deletes every object only at shut-down, or when the game marks them.
    Monster(vl::Vector start, vl::Object* p_init_player, vl::ViewObject* p_init_status);

    int eventHandler(const vl::Event* p_event) override;

private:
    void step();
    void catchPlayer();

    vl::Object* p_player;     // the one it chases; not owned
    vl::ViewObject* p_status; // the status line; not owned
    int caught_at;            // the frame of the catch, or -1
};

#endif
