/// Start-up protocol and interest table shared by all managers.
#include "Manager.h"

#include "Event.h"
#include "EventOwners.h"
#include "LogManager.h"
#include "ObjectListIterator.h"

namespace vl
{

// Keeps a manager's started flag and a table pairing event types with the objects interested in
// them. The first event_list_count slots of event and obj_list are in use, and the same index in
// both belongs to one type. registerInterest and unregisterInterest keep these slots free of gaps;
// onEvent finds the type there and passes its objects to the manager that EventOwners names as
// owner of the other types. Derived classes steer this through isValid, which gates both
// registering and delivering, and handOver.
Manager::Manager()
    : type("Manager")
    , event_list_count(0)
    , is_started(false)
    , has_claims(false)
{
}

Manager::~Manager()
{
    is_started = false;
    if (has_claims)
    {
        EventOwners::getInstance().release(this);
    }
}

void Manager::claimEventType(const std::string& event_type)
{
    EventOwners::getInstance().claim(event_type, this);
    has_claims = true;
}

void Manager::claimOtherEventTypes()
{
    EventOwners::getInstance().claimOthers(this);
    has_claims = true;
}

int Manager::handOver(Object*, const Event*) const
{
    return 0;
}

bool Manager::isValid(std::string) const
{
    return false;
}

int Manager::startUp()
{
    if (is_started)
    {
        // A repeated start only warns and still returns 0; derived managers that must refuse it
        // return warnAlreadyStarted before they get here.
        LogManager::getInstance().writeLog(1, "Manager::startUp(): Warning! %s already started.",
                                           type.c_str());
    }
    is_started = true;
    return 0;
}

void Manager::shutDown()
{
    if (!is_started)
    {
        LogManager::getInstance().writeLog(1, "Manager::shutDown(): Warning! %s not started.",
                                           type.c_str());
    }
    is_started = false;
}

void Manager::reset()
{
    if (is_started)
    {
        // The call is virtual, so a derived manager's own release steps run too.
        shutDown();
    }
}

std::string Manager::getType() const
{
    return type;
}

void Manager::setType(std::string new_type)
{
    type = new_type;
}

bool Manager::isStarted() const
{
    return is_started;
}

int Manager::warnAlreadyStarted() const
{
    return logFailure("%s::startup(): Warning! %s already started.", type.c_str(), type.c_str());
}

int Manager::registerInterest(Object* p_o, std::string event_type)
{
    if (!isValid(event_type))
    {
        return logFailure("Manager(%s)::registerInterest(): Event '%s' not valid for this Manager",
                          type.c_str(), event_type.c_str());
    }
    for (int i = 0; i < event_list_count; i++)
    {
        if (event[i] == event_type)
        {
            // An object registered twice is listed twice: it is handed each event twice and needs
            // two unregister calls.
            return obj_list[i].insert(p_o);
        }
    }
    // The search comes first, so a full table still takes new objects for types it already holds.
    if (event_list_count == MAX_EVENTS)
    {
        return -1;
    }
    event[event_list_count] = event_type;
    // A slot given up by unregisterInterest may still hold old pointers, since shifting copies
    // lists down without emptying the last one.
    obj_list[event_list_count].clear();
    if (obj_list[event_list_count].insert(p_o) == -1)
    {
        return -1;
    }
    // The slot counts as used only once the insert has succeeded, so a failure leaves the table as
    // it was.
    event_list_count++;
    return 0;
}

int Manager::unregisterInterest(Object* p_o, std::string event_type)
{
    for (int i = 0; i < event_list_count; i++)
    {
        if (event[i] != event_type)
        {
            continue;
        }
        if (obj_list[i].remove(p_o) == -1)
        {
            return -1;
        }
        // A type without objects gives up its slot and later ones move down: with three types,
        // emptying slot 0 moves 1 to 0 and 2 to 1, leaving a count of 2.
        if (obj_list[i].isEmpty())
        {
            for (int j = i; j < event_list_count - 1; j++)
            {
                event[j] = event[j + 1];
                obj_list[j] = obj_list[j + 1];
            }
            event_list_count--;
        }
        return 0;
    }
    return -1;
}

int Manager::onEvent(const Event* p_event) const
{
    const std::string event_type = p_event->getType();
    if (event_type == UNDEFINED_EVENT)
    {
        LogManager::getInstance().writeLog(
            1, "Manager(%s)::onEvent(): Warning! Event type %s is undefined.", type.c_str(),
            event_type.c_str());
        return 0;
    }
    if (!isValid(event_type))
    {
        LogManager::getInstance().writeLog(
            1, "Manager(%s)::onEvent(): Error! Event type %s not valid.", type.c_str(),
            event_type.c_str());
        return 0;
    }
    const Manager* p_keeper = EventOwners::getInstance().getOthersOwner();
    int count = 0;
    // With no keeper there is nobody to hand objects over, so the loop is skipped and the result
    // is 0.
    for (int i = 0; i < event_list_count && p_keeper != nullptr; i++)
    {
        if (event[i] != event_type)
        {
            continue;
        }
        // Deliver from a copy, so handlers may change interests while the event is out.
        const ObjectList receivers = obj_list[i];
        ObjectListIterator it(&receivers);
        for (it.first(); !it.isDone(); it.next())
        {
            count += p_keeper->handOver(it.currentObject(), p_event);
        }
    }
    return count;
}

} // namespace vl
