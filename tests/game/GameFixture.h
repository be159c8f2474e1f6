/// A test fixture for the game: the engine started headless with the game's sprites and sounds,
/// and frames run one at a time without the loop's timing.
#ifndef VL_TEST_GAME_FIXTURE_H
#define VL_TEST_GAME_FIXTURE_H

#include "EngineFixture.h"
#include "EventKeyboard.h"
#include "Object.h"

#include <string>
#include <vector>

namespace vltest
{

/// Loads the game's sprites and sounds from the source tree's data/ (the engine must be
/// running); the working directory is the same afterwards.
void loadGameResources();

class GameFixture : public EngineFixture
{
protected:
    /// Starts the engine with "headless:true," plus the extra configuration, then loads the
    /// game's resources from the source tree's data/.
    void startGame(const std::string& extra_config = "");

    /// Runs frames as the loop would, minus drawing and input: the step event, then the world
    /// update (movement, collisions, deletions).
    void frame(int count = 1);

    /// Draws the world into the screen capture (needs "screen_capture:true,") as the loop would
    /// after a frame, and returns its rows as text. The animations move on, as when drawn.
    static std::vector<std::string> screen();

    /// A key event delivered as the input manager delivers it.
    void sendKey(vl::Key key, vl::KeyboardAction action = vl::KEY_PRESSED) const;

    /// The label of the object's sprite, or "" when it shows none.
    static std::string spriteOf(const vl::Object* p_o);

    /// How many objects of the type are in the world.
    static int countOf(const std::string& type);

    int step_count = 0; // frames run by frame()
};

} // namespace vltest

#endif
