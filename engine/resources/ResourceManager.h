/// Owns the sprites, sounds and music and finds them by label.
#ifndef VL_RESOURCE_MANAGER_H
#define VL_RESOURCE_MANAGER_H

#include "Manager.h"

namespace vl
{

class ResourceManager : public Manager
{
public:
    static ResourceManager& getInstance();

    int startUp() override;
    void shutDown() override;

private:
    ResourceManager();
    ResourceManager(const ResourceManager&) = delete;
    void operator=(const ResourceManager&) = delete;
};

} // namespace vl

#endif
