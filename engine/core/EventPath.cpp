/// The path event.
#include "EventPath.h"

namespace vl
{

// Carries the outcome of a path search and its cells; the setters are independent, so changing one
// leaves the other.
EventPath::EventPath()
    : result(NOT_FOUND)
    , path()
{
    setType(PATH_EVENT);
}

void EventPath::setResult(int new_result)
{
    result = new_result;
}

int EventPath::getResult() const
{
    return result;
}

void EventPath::setPath(Path new_path)
{
    path = new_path;
}

Path EventPath::getPath() const
{
    return path;
}

} // namespace vl
