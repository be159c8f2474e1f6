/// Which manager keeps the interests of each event type. Every manager that keeps interests
/// adds its types when it is created; the world keeps every other type, and the objects that
/// events are handed to. Objects ask here, so they need not know the managers above them.
#ifndef VL_EVENT_OWNERS_H
#define VL_EVENT_OWNERS_H

#include <map>
#include <string>

namespace vl
{

class Manager;

class EventOwners
{
public:
    static EventOwners& getInstance();

    /// The manager keeps the interests of the type from now on.
    void claim(const std::string& event_type, Manager* p_manager);

    /// The manager (the world) keeps the interests of every type nobody claimed.
    void claimOthers(Manager* p_manager);

    /// Forgets every claim of the manager.
    void release(const Manager* p_manager);

    /// The manager that keeps the type's interests; null when there is none yet.
    Manager* getOwner(const std::string& event_type) const;

    /// The keeper of unclaimed types, which hands events to objects; null before it exists.
    Manager* getOthersOwner() const;

private:
    EventOwners();
    EventOwners(const EventOwners&) = delete;
    void operator=(const EventOwners&) = delete;

    std::map<std::string, Manager*> owners; // claimed types
    Manager* p_others_owner;                // keeps every type not in owners
};

} // namespace vl

#endif
