/// The aiming mark.
#include "Reticle.h"

#include "EventMouse.h"
#include "ObjectListIterator.h"
#include "WorldManager.h"

Reticle::Reticle()
{
    setSolidness(vl::SPECTRAL);
    setAltitude(vl::MAX_ALTITUDE);
    registerInterest(vl::MOUSE_EVENT);
    // Runs before setType below gives this object its own type, so the search finds only earlier
    // reticles, not this one.
    const vl::ObjectList others = vl::WorldManager::getInstance().objectsOfType("Reticle");
    vl::ObjectListIterator it(&others);
    // A new iterator already stands on the first item, so being done here means the list is empty.
    if (it.isDone())
    {
        setVisible(false);
    }
    else
    {
        setPosition(it.currentObject()->getPosition());
        // A predecessor still waiting for its first pointer move passes on its hidden state too.
        setVisible(it.currentObject()->isVisible());
    }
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
    // Ends the hidden start; later moves change nothing here.
    setVisible(true);
    return 1;
}
