/// The engine's conductor: starts every manager, runs the frame loop, stops them in reverse.
#ifndef VL_GAME_MANAGER_H
#define VL_GAME_MANAGER_H

#include "Manager.h"

namespace vl
{

inline const float VL_VERSION = 4.17f;

class GameManager : public Manager
{
public:
    /// The one game manager.
    static GameManager& getInstance();

    /// Reads the configuration and starts the managers in order; -1 at the first failure.
    int startUp() override;

    /// Stops the managers in reverse order; safe after a failed startUp().
    void shutDown() override;

    /// Stops whatever still runs (after a failed start-up too, or networking switched off in
    /// the configuration meanwhile) and returns every manager, the loop's values and the
    /// configuration to their first state.
    void reset() override;

    /// Runs frames until game over is set; each frame lasts frame_time milliseconds.
    void run();

    /// Only "vl-step" events may be registered with the game manager.
    bool isValid(std::string event_type) const override;

    /// Setting game over ends run() after the current frame.
    void setGameOver(bool new_game_over = true);
    bool getGameOver() const;

    /// The target length of a frame in milliseconds, from the configuration.
    int getFrameTime() const;

    /// The number of frames run() has completed.
    int getStepCount() const;

private:
    GameManager();
    GameManager(const GameManager&) = delete;
    void operator=(const GameManager&) = delete;

    int startManagers();
    void pollNetwork(const class Clock& clock) const;
    void seedRandom() const;

    // The loop's values live in LoopState, below every manager, so that the layers under the
    // loop can read them; these name them for the loop's own code.
    bool& game_over;
    int& frame_time; // target frame length, milliseconds
    int& step_count; // frames completed since run() began
};

} // namespace vl

#endif
