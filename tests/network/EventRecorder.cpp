/// Network event recording for tests.
#include "EventRecorder.h"

namespace vltest
{

// Turns network events into small comparable and printable records, so that a test can check a
// whole sequence at once.
bool Seen::operator==(const Seen& other) const
{
    return label == other.label && index == other.index && bytes == other.bytes;
}

std::ostream& operator<<(std::ostream& out, const Seen& seen)
{
    return out << "{label " << seen.label << ", index " << seen.index << ", bytes " << seen.bytes
               << "}";
}

EventRecorder::EventRecorder()
{
    registerInterest(vl::NETWORK_EVENT);
}

int EventRecorder::eventHandler(const vl::Event* p_event)
{
    if (p_event->getType() != vl::NETWORK_EVENT)
    {
        return 0;
    }
    const auto* p_network = static_cast<const vl::EventNetwork*>(p_event);
    seen.push_back({p_network->getLabel(), p_network->getSocketIndex(), p_network->getBytes()});
    // An empty function would throw when called. The event is already recorded, so the callback
    // finds it last in seen.
    if (on_event)
    {
        on_event(*p_network);
    }
    return 1;
}

} // namespace vltest
