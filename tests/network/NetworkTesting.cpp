/// Helpers for tests over real sockets.
#include "NetworkTesting.h"

#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

namespace vltest
{

// The length is not checked against the body, so tests can build partial and malformed messages.
std::string frame(std::int32_t length, const std::string& body)
{
    std::string bytes(sizeof(length), '\0');
    std::memcpy(bytes.data(), &length, sizeof(length));
    return bytes + body;
}

std::string message(const std::string& payload)
{
    // The length counts its own 4 bytes: "ping" is sent with 8.
    return frame(static_cast<std::int32_t>(payload.size() + 4), payload);
}

bool waitFor(const std::function<bool()>& done)
{
    // The deadline is checked only after done has answered false, so done is called at least once.
    // The steady clock ignores changes to the system time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!done())
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

int countOpenFds()
{
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
    {
        count++;
    }
    return count - 1; // the directory iterator's own descriptor
}

} // namespace vltest
