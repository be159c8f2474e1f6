/// Sprite, sound and music tables.
#include "ResourceManager.h"

#include "LogManager.h"

namespace vl
{

ResourceManager::ResourceManager()
{
    setType("ResourceManager");
}

ResourceManager& ResourceManager::getInstance()
{
    static ResourceManager resource_manager;
    return resource_manager;
}

int ResourceManager::startUp()
{
    if (isStarted())
    {
        return warnAlreadyStarted();
    }
    Manager::startUp();
    LogManager::getInstance().writeLog(5, "RM::startUp(): successfully started.");
    return 0;
}

void ResourceManager::shutDown()
{
    Manager::shutDown();
    LogManager::getInstance().writeLog(5, "RM::shutDown(): successfully stopped.");
}

} // namespace vl
