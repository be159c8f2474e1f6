/// The window and character-cell drawing.
#include "DisplayManager.h"

#include "Config.h"
#include "LogManager.h"

namespace vl
{

DisplayManager::DisplayManager()
    : window_horizontal_chars(0)
    , window_vertical_chars(0)
{
    setType("DisplayManager");
}

DisplayManager& DisplayManager::getInstance()
{
    static DisplayManager display_manager;
    return display_manager;
}

int DisplayManager::startUp()
{
    if (isStarted())
    {
        return warnAlreadyStarted();
    }
    const Config& config = Config::getInstance();
    window_horizontal_chars = config.getWindowHorizontalChars();
    window_vertical_chars = config.getWindowVerticalChars();
    if (!config.getHeadless())
    {
        LogManager::getInstance().writeLog("DisplayManager::startUp(): windows not yet supported.");
        return -1;
    }
    LogManager::getInstance().writeLog(
        1, "DisplayManager::startUp(): not doing graphics since in headless mode.");
    Manager::startUp();
    LogManager::getInstance().writeLog(5, "DisplayManager::startUp(): successfully started.");
    return 0;
}

void DisplayManager::shutDown()
{
    Manager::shutDown();
    LogManager::getInstance().writeLog(5, "DisplayManager::shutDown(): successfully stopped.");
}

int DisplayManager::swapBuffers()
{
    if (!isStarted())
    {
        LogManager::getInstance().writeLog("%s not started!", getType().c_str());
        return -1;
    }
    return -1;
}

int DisplayManager::getHorizontal() const
{
    return window_horizontal_chars;
}

int DisplayManager::getVertical() const
{
    return window_vertical_chars;
}

} // namespace vl
