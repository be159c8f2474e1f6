/// Looks a key up in "key:value,key:value" text, the format of configuration and attribute strings.
#ifndef VL_MATCH_H
#define VL_MATCH_H

#include <string>

namespace vl
{

/// The value of the first pair whose key equals key, or "" (also for an empty text). Each call
/// parses the text anew and keeps nothing: readers of many keys parse once with KeyValueText.
std::string match(std::string text, std::string key);

} // namespace vl

#endif
