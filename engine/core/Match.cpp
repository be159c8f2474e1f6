/// The one-lookup form of the key-value matcher.
#include "Match.h"

#include "KeyValueText.h"
#include "LogManager.h"

#include <utility>

namespace vl
{

std::string match(std::string text, std::string key)
{
    LogManager::getInstance().writeLog(25, "match(\"%s\", \"%s\")", text.c_str(), key.c_str());
    return KeyValueText(std::move(text)).getValue(key);
}

} // namespace vl
