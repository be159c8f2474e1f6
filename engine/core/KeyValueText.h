/// One parse of "key:value,key:value" text, for looking up many keys without parsing again.
#ifndef VL_KEY_VALUE_TEXT_H
#define VL_KEY_VALUE_TEXT_H

#include <cstddef>
#include <cstdint>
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
    // A pair's place in the index: its key's first eight bytes as a number, compared before
    // any byte, and the pair's index in text order.
    struct Entry
    {
        std::uint64_t head;
        std::size_t index;
    };

    std::string text;                                                 // without white space
    std::vector<std::pair<std::string_view, std::string_view>> pairs; // in text order
    // Every pair's entry, sorted: of equal keys the first pair comes first. One allocation,
    // where a hash map would make one per key.
    std::vector<Entry> index;
};

} // namespace vl

#endif
