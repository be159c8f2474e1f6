/// The table of event types and the managers that keep their interests.
#include "EventOwners.h"

#include <iterator>

namespace vl
{

// Maps event type names to the managers that keep their interests, with one fallback manager for
// unclaimed types. Callers share a single instance, which claims fill and lookups read.
EventOwners::EventOwners()
    : p_others_owner(nullptr)
{
}

EventOwners& EventOwners::getInstance()
{
    static EventOwners event_owners;
    return event_owners;
}

void EventOwners::claim(const std::string& event_type, Manager* p_manager)
{
    // A later claim of the same type replaces the earlier owner.
    owners[event_type] = p_manager;
}

void EventOwners::claimOthers(Manager* p_manager)
{
    p_others_owner = p_manager;
}

void EventOwners::release(const Manager* p_manager)
{
    for (auto it = owners.begin(); it != owners.end();)
    {
        // Erasing invalidates the iterator, so the loop continues from the one that erase returns.
        it = it->second == p_manager ? owners.erase(it) : std::next(it);
    }
    if (p_others_owner == p_manager)
    {
        p_others_owner = nullptr;
    }
}

Manager* EventOwners::getOwner(const std::string& event_type) const
{
    const auto found = owners.find(event_type);
    return found != owners.end() ? found->second : p_others_owner;
}

Manager* EventOwners::getOthersOwner() const
{
    return p_others_owner;
}

} // namespace vl
