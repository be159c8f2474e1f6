/// An object that writes down every network event it is handed.
#ifndef VL_TEST_EVENT_RECORDER_H
#define VL_TEST_EVENT_RECORDER_H

#include "EventNetwork.h"
#include "Object.h"

#include <functional>
#include <ostream>
#include <vector>

namespace vltest
{

/// One network event as seen by a receiver.
struct Seen
{
    int label;
    int index;
    int bytes;

    bool operator==(const Seen& other) const;
};

std::ostream& operator<<(std::ostream& out, const Seen& seen);

class EventRecorder : public vl::Object
{
public:
    /// Registers for "vl-network" (which the object routes to the network manager).
    EventRecorder();

    int eventHandler(const vl::Event* p_event) override;

    std::vector<Seen> seen;
    std::function<void(const vl::EventNetwork&)> on_event; // called after recording
};

} // namespace vltest

#endif
