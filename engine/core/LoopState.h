/// What the game loop shares with the layers below it: the frame number, the frame time and
/// whether the game is over. The game manager runs the loop on these values; the log prints
/// the frame number, input ends the game, paths read the frame time, without knowing the loop.
#ifndef VL_LOOP_STATE_H
#define VL_LOOP_STATE_H

namespace vl
{

struct LoopState
{
    static LoopState& getInstance();

    /// Back to the values before any loop ran.
    void reset();

    bool game_over = false; // the loop ends after the current frame
    int frame_time = 0;     // target frame length, milliseconds
    int step_count = 0;     // frames completed since the loop began
};

} // namespace vl

#endif
