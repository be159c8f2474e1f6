/// Telling typing mistakes apart from different words, for suggesting what a user meant.
#ifndef VL_SPELLING_H
#define VL_SPELLING_H

#include <string_view>

namespace vl
{

/// Whether b is a with exactly one typo: a character added, dropped or replaced, or two
/// neighbouring characters swapped. Equal words are not a typo apart.
bool isOneTypoApart(std::string_view a, std::string_view b);

} // namespace vl

#endif
