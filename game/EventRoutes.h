/// Which of a game object's handlers each event type goes to: one table per class in place of a
/// chain of comparisons of type names.
#ifndef EVENT_ROUTES_H
#define EVENT_ROUTES_H

#include "Event.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <utility>

template <class T> class EventRoutes
{
public:
    using Handler = std::function<void(T&, const vl::Event*)>;
    using Route = std::pair<const std::string, Handler>;

    EventRoutes(std::initializer_list<Route> routes)
        : table(routes)
    {
    }

    /// Hands the event to the object's handler for its type: 1, or 0 when the type has none.
    int dispatch(T& object, const vl::Event* p_event) const
    {
        const auto found = table.find(p_event->getType());
        if (found == table.end())
        {
            return 0;
        }
        found->second(object, p_event);
        return 1;
    }

private:
    std::unordered_map<std::string, Handler> table;
};

/// A route to a handler that takes the event as its concrete class.
template <class T, class E>
typename EventRoutes<T>::Route route(const std::string& type, void (T::*p_handler)(const E*))
{
    return {type, [p_handler](T& object, const vl::Event* p_event)
            { (object.*p_handler)(static_cast<const E*>(p_event)); }};
}

/// A route to a handler that needs nothing from the event.
template <class T>
typename EventRoutes<T>::Route route(const std::string& type, void (T::*p_handler)())
{
    return {type, [p_handler](T& object, const vl::Event*) { (object.*p_handler)(); }};
}

#endif
