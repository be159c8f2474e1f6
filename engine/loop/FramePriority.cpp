/// The game loop's claim on a real-time priority while its frames keep up.
#include "FramePriority.h"

#include "LogManager.h"
#include "Platform.h"

namespace vl
{

FramePriority::~FramePriority()
{
    fallenBehind();
}

void FramePriority::keepingUp()
{
    if (raised || refused)
    {
        return;
    }
    raised = platform::raiseWakeUpPriority() == 0;
    refused = !raised; // refused once means no right to it: not asked again
    if (refused)
    {
        LogManager::getInstance().writeLog(
            5, "GameManager::run(): frames wait at ordinary priority (no real-time priority)");
    }
}

void FramePriority::fallenBehind()
{
    if (raised)
    {
        platform::lowerWakeUpPriority();
        raised = false;
    }
}

} // namespace vl
