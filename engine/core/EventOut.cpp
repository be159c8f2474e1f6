/// The out-of-world event.
#include "EventOut.h"

namespace vl
{

EventOut::EventOut()
{
    setType(OUT_EVENT);
}

} // namespace vl
