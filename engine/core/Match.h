/// Looks a key up in "key:value,key:value" text, the format of configuration and attribute strings.
#ifndef VL_MATCH_H
#define VL_MATCH_H

#include <string>

namespace vl
{

/// The value of the first pair whose key equals key, or "". A non-empty text is parsed and
/// remembered; an empty text looks the key up in the text parsed last.
std::string match(std::string text, std::string key);

} // namespace vl

#endif
