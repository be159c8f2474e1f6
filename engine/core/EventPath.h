/// Handed by the path manager to an object whose path search ended.
#ifndef VL_EVENT_PATH_H
#define VL_EVENT_PATH_H

#include "Event.h"
#include "Path.h"

namespace vl
{

inline const std::string PATH_EVENT = "vl-path";

enum PathResult : int
{
    NOT_FOUND,
    SEARCHING,
    FOUND,
};

class EventPath : public Event
{
public:
    /// NOT_FOUND with an empty path until set.
    EventPath();

    /// The search's outcome, a PathResult value.
    void setResult(int new_result);
    int getResult() const;

    /// The cells found from start to goal; empty unless FOUND.
    void setPath(Path new_path);
    Path getPath() const;

private:
    int result; // a PathResult
    Path path;  // the cells found; empty unless FOUND
};

} // namespace vl

#endif
