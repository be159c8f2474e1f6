/// The base event.
#include "Event.h"

namespace vl
{

// Holds a type name, undefined at first, that derived constructors replace through setType.
Event::Event()
    : event_type(UNDEFINED_EVENT)
{
}

Event::~Event() = default;

void Event::setType(std::string new_type)
{
    event_type = new_type;
}

std::string Event::getType() const
{
    return event_type;
}

} // namespace vl
