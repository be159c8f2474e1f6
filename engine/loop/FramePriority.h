/// The game loop's claim on a real-time priority while its frames keep up.
#ifndef VL_FRAME_PRIORITY_H
#define VL_FRAME_PRIORITY_H

namespace vl
{

/// Frames that keep up wait at a real-time priority where the system grants one, so their
/// wake-ups are not queued behind other programs' work. A frame that falls behind gives it up,
/// so a game that cannot keep up never holds a processor from the rest of the system.
class FramePriority
{
public:
    FramePriority() = default;
    FramePriority(const FramePriority&) = delete;
    FramePriority& operator=(const FramePriority&) = delete;
    ~FramePriority();

    /// The frame is done before its deadline: wait at the raised priority if it may be had.
    void keepingUp();

    /// The frame is behind: back to ordinary scheduling.
    void fallenBehind();

private:
    bool raised = false;
    bool refused = false;
};

} // namespace vl

#endif
