/// Reading the network manager's limits from the configuration.
#include "NetworkSettings.h"

#include "Config.h"
#include "Connection.h"
#include "LogManager.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

namespace vl
{

namespace
{

// A configured whole number from minimum to maximum, or fallback when the key is missing or
// unusable (with a warning).
int readSetting(const char* key, int minimum, int maximum, int fallback)
{
    const std::string text = Config::getInstance().getValue(key);
    if (text.empty())
    {
        return fallback;
    }
    char* p_end = nullptr;
    errno = 0;
    const long value = std::strtol(text.c_str(), &p_end, 10);
    if (errno != 0 || *p_end != '\0' || value < minimum || value > maximum)
    {
        LogManager::getInstance().writeLog(
            "NetworkManager::startUp(): Warning! %s '%s' is not a number from %d to %d; using %d.",
            key, text.c_str(), minimum, maximum, fallback);
        return fallback;
    }
    return static_cast<int>(value);
}

} // namespace

void NetworkSettings::read()
{
    max_sockets = readSetting("max_sockets", 0, INT_MAX, max_sockets);
    max_message_size =
        readSetting("max_message_size", PREFIX_BYTES, INT_MAX, DEFAULT_MAX_MESSAGE_SIZE);
    max_send_queue = readSetting("max_send_queue", 0, INT_MAX, DEFAULT_MAX_SEND_QUEUE);
    idle_timeout = readSetting("idle_timeout", 0, INT_MAX, 0);
}

} // namespace vl
