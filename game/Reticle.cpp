/// The aiming mark.
#include "Reticle.h"

#include "EventMouse.h"

Reticle::Reticle()
{
    setSolidness(vl::SPECTRAL);
    setAltitude(0);
    registerInterest(vl::MOUSE_EVENT);
    setSprite("reticle");
    setType("Reticle");
}

int Reticle::eventHandler(const vl::Event* p_event)
{
    if (p_event->getType() != vl::MOUSE_EVENT)
    {
        return 0;
    }
    const auto* p_mouse = static_cast<const vl::EventMouse*>(p_event);
    if (p_mouse->getMouseAction() != vl::MOVED)
    {
        return 0;
    }
    setPosition(p_mouse->getMousePosition());
    return 1;
}
