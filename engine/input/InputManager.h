/// Turns keyboard and mouse activity into engine events once per frame.
#ifndef VL_INPUT_MANAGER_H
#define VL_INPUT_MANAGER_H

#include "Manager.h"

namespace vl
{

class InputManager : public Manager
{
public:
    static InputManager& getInstance();

    int startUp() override;
    void shutDown() override;
    bool isValid(std::string event_type) const override;

    /// Once per frame: delivers the window's queued events, then held buttons and keys.
    void getInput();

private:
    InputManager();
    InputManager(const InputManager&) = delete;
    void operator=(const InputManager&) = delete;
};

} // namespace vl

#endif
