/// Keyboard and mouse input.
#include "InputManager.h"

#include "Config.h"
#include "EventKeyboard.h"
#include "EventMouse.h"
#include "LogManager.h"

namespace vl
{

InputManager::InputManager()
{
    setType("InputManager");
}

InputManager& InputManager::getInstance()
{
    static InputManager input_manager;
    return input_manager;
}

int InputManager::startUp()
{
    if (isStarted())
    {
        return warnAlreadyStarted();
    }
    if (Config::getInstance().getHeadless())
    {
        LogManager::getInstance().writeLog(
            1, "InputManager::startUp(): not doing input since in headless mode.");
    }
    Manager::startUp();
    LogManager::getInstance().writeLog(5, "InputManager::startUp(): successfully started.");
    return 0;
}

void InputManager::shutDown()
{
    Manager::shutDown();
    LogManager::getInstance().writeLog(5, "InputManager::shutDown(): successfully stopped.");
}

bool InputManager::isValid(std::string event_type) const
{
    return event_type == KEYBOARD_EVENT || event_type == MOUSE_EVENT;
}

void InputManager::getInput()
{
}

} // namespace vl
