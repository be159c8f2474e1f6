/// One parse of "key:value,key:value" text, for looking up many keys without parsing again.
#ifndef VL_KEY_VALUE_TEXT_H
#define VL_KEY_VALUE_TEXT_H

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vl
{

class KeyValueText
{
public:
    /// Parses text by match's rules: white space removed everywhere, empty elements skipped,
    /// an element of colons only ends the parse.
    explicit KeyValueText(const std::string& text);

    // The pairs point into this object's own text.
    KeyValueText(const KeyValueText&) = delete;
    void operator=(const KeyValueText&) = delete;

    /// The value of the first pair whose key equals key (compared unchanged), or "".
    std::string getValue(const std::string& key) const;

    /// The keys of the pairs in text order, repeats included.
    std::vector<std::string> getKeys() const;

private:
    std::string text;                                                 // without white space
    std::vector<std::pair<std::string_view, std::string_view>> pairs; // in text order
    // Each key with the index of its first pair, sorted by key: one allocation, where a hash
    // map would make one per key.
    std::vector<std::pair<std::string_view, std::size_t>> first;
};

} // namespace vl

#endif
