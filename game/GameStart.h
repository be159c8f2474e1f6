/// The game's invisible conductor: shows the title, starts, restarts and advances levels, and
/// ends the game a while after the end screen.
#ifndef GAME_START_H
#define GAME_START_H

#include "EventKeyboard.h"
#include "Object.h"

#include <string>

// Level numbers: the three playable levels are 1, 3 and 5 and a flag leads from one to the next;
// every number above the third level's means the end screen, and the numbers in between leave an
// empty world.
const int LEVEL_1 = 1;
const int LEVEL_2 = 3;
const int LEVEL_3 = 5;
const int END_SCREEN = 7;

class GameStart : public vl::Object
{
public:
    /// Title screen: level 1, not started, sprite "title" at (40, 12).
    GameStart();
    ~GameStart() override;

    int eventHandler(const vl::Event* p_event) override;

    /// The picture, and on the end screen the line that says how the game ended.
    int draw() override;

    /// Clears the world and builds level n: 1, 3 and 5 are the playable levels, anything
    /// above 5 the end screen, other numbers an empty world.
    void loadLevel(int n);

    /// The hero touched the level's flag: loads the next playable level, or the end screen
    /// after the third.
    void reachFlag();

    int getLevel() const;
    bool isStarted() const;

    /// Steps left before the end screen ends the game; 0 when not counting.
    int getEndCountdown() const;

    /// What the end screen says: that every level was finished, or where the player gave up.
    std::string getVerdict() const;

private:
    void handleKeyboard(const vl::EventKeyboard* p_keyboard);
    void step();
    void giveUp();

    int level;
    bool started;        // a level has been loaded
    int end_countdown;   // 0 = not counting
    std::string verdict; // what the end screen says
};

/// Marks every game piece (hero, balls, bullets, switches, doors, flags, reticles, turrets,
/// walls) for deletion; the controller itself stays.
void clearAllEntities();

#endif
