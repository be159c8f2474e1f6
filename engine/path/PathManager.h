/// Advances pending path searches within a time budget each frame.
#ifndef VL_PATH_MANAGER_H
#define VL_PATH_MANAGER_H

#include "Manager.h"

namespace vl
{

class PathManager : public Manager
{
public:
    static PathManager& getInstance();

    int startUp() override;
    void shutDown() override;

    /// Works on the searches for about the given number of milliseconds.
    void cycle(int milliseconds);

private:
    PathManager();
    PathManager(const PathManager&) = delete;
    void operator=(const PathManager&) = delete;
};

} // namespace vl

#endif
