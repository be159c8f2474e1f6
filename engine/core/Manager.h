/// Base of every engine manager: type name, start-up protocol and the event-interest table.
#ifndef VL_MANAGER_H
#define VL_MANAGER_H

#include "ObjectList.h"

#include <string>

namespace vl
{

class Event;
class Object;

const int MAX_EVENTS = 100;

class Manager
{
public:
    Manager();

    /// Whether this manager keeps interests in the event type; the base accepts none.
    virtual bool isValid(std::string event_type) const;

    virtual ~Manager();

    /// Marks the manager started (derived managers set up first); 0.
    virtual int startUp();

    /// Marks the manager stopped (derived managers release first).
    virtual void shutDown();

    /// Stops the manager if it runs; managers whose settings outlive a stop also put those
    /// back to their first values, so a later start-up begins as the first one did.
    virtual void reset();

    /// The manager's name, as log lines give it; isStarted tells if it runs.
    std::string getType() const;
    void setType(std::string new_type);
    bool isStarted() const;

    /// Adds the object to those the event type reaches; 0, or -1 if the type is invalid or full.
    int registerInterest(Object* p_o, std::string event_type);
    int unregisterInterest(Object* p_o, std::string event_type);

    /// Hands the event to the active objects interested in it; returns how many got it.
    int onEvent(const Event* p_event) const;

    /// Hands the event to the object if it is active; 1 if it did. Only the keeper of objects
    /// (the world) can: the base hands nothing.
    virtual int handOver(Object* p_o, const Event* p_event) const;

protected:
    /// This manager keeps the interests of the event type (see EventOwners).
    void claimEventType(const std::string& event_type);

    /// This manager keeps the interests of every type no other manager claimed.
    void claimOtherEventTypes();

    /// Writes the derived managers' "already started" warning; always -1.
    int warnAlreadyStarted() const;

private:
    std::string type;
    int event_list_count;
    std::string event[MAX_EVENTS];
    ObjectList obj_list[MAX_EVENTS];
    bool is_started;
    bool has_claims; // some event types name this manager in EventOwners
};

} // namespace vl

#endif
