/// Base of every event: a type name that receivers look at before downcasting.
#ifndef VL_EVENT_H
#define VL_EVENT_H

#include <string>

namespace vl
{

inline const std::string UNDEFINED_EVENT = "vl-undefined";
// Declared for games; the engine itself never sends it.
inline const std::string VIEW_EVENT = "vl-view";

class Event
{
public:
    /// A new event's type is UNDEFINED_EVENT until setType.
    Event();
    virtual ~Event();

    /// The type name receivers compare (e.g. STEP_EVENT or a game's own name).
    void setType(std::string new_type);
    std::string getType() const;

private:
    std::string event_type;
};

} // namespace vl

#endif
