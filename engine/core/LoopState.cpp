/// The game loop's shared values.
#include "LoopState.h"

namespace vl
{

LoopState& LoopState::getInstance()
{
    static LoopState loop_state;
    return loop_state;
}

void LoopState::reset()
{
    *this = LoopState();
}

} // namespace vl
