// A test object that keeps every keyboard and mouse event it receives as text, logs each with a
// random number (so replayed sessions can be compared through the log), and can end the game.
#ifndef VL_TEST_INPUT_PROBE_H
#define VL_TEST_INPUT_PROBE_H

#include "EventKeyboard.h"
#include "EventMouse.h"
#include "EventStep.h"
#include "GameManager.h"
#include "InputManager.h"
#include "LogManager.h"
#include "Object.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace vltest
{

class InputProbe : public vl::Object
{
public:
    /// Ends the game at the start of frame stop_at (never when negative).
    explicit InputProbe(int init_stop_at = -1)
        : stop_at(init_stop_at)
    {
        vl::InputManager::getInstance().registerInterest(this, vl::KEYBOARD_EVENT);
        vl::InputManager::getInstance().registerInterest(this, vl::MOUSE_EVENT);
        vl::GameManager::getInstance().registerInterest(this, vl::STEP_EVENT);
    }

    ~InputProbe() override
    {
        vl::InputManager::getInstance().unregisterInterest(this, vl::KEYBOARD_EVENT);
        vl::InputManager::getInstance().unregisterInterest(this, vl::MOUSE_EVENT);
        vl::GameManager::getInstance().unregisterInterest(this, vl::STEP_EVENT);
    }

    int eventHandler(const vl::Event* p_event) override
    {
        const int frame = vl::GameManager::getInstance().getStepCount();
        char text[160];
        if (p_event->getType() == vl::STEP_EVENT)
        {
            if (frame == stop_at)
            {
                vl::GameManager::getInstance().setGameOver();
            }
            return 1;
        }
        if (p_event->getType() == vl::KEYBOARD_EVENT)
        {
            const auto* p_key = static_cast<const vl::EventKeyboard*>(p_event);
            std::snprintf(text, sizeof(text), "%d keyboard action %d key %d", frame,
                          p_key->getKeyboardAction(), p_key->getKey());
        }
        else
        {
            const auto* p_mouse = static_cast<const vl::EventMouse*>(p_event);
            std::snprintf(text, sizeof(text), "%d mouse action %d button %d at (%.9g,%.9g)", frame,
                          p_mouse->getMouseAction(), p_mouse->getMouseButton(),
                          p_mouse->getMousePosition().getX(), p_mouse->getMousePosition().getY());
        }
        events.push_back(text);
        vl::LogManager::getInstance().writeLog("InputProbe: %s, rand %d", text, std::rand());
        return 1;
    }

    std::vector<std::string> events;

private:
    int stop_at;
};

} // namespace vltest

#endif
