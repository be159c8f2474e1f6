/// One parse of "key:value,key:value" text, for looking up many keys without parsing again.
#ifndef VL_KEY_VALUE_TEXT_H
#define VL_KEY_VALUE_TEXT_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vl
{

class KeyValueText
{
public:
    /// Parses text by match's rules: white space removed everywhere, empty elements skipped,
    /// an element of colons only ends the parse.
    explicit KeyValueText(std::string text);

    // The pairs point into this object's own text.
    KeyValueText(const KeyValueText&) = delete;
    void operator=(const KeyValueText&) = delete;

    /// The value of the first pair whose key equals key (compared unchanged), or "".
    std::string getValue(std::string_view key) const;

    /// The keys of the pairs in text order, repeats included; they point into this object.
    std::vector<std::string_view> getKeys() const;

    /// The text as given, white space included.
    std::string_view getGivenText() const;

private:
    // A pair: its key's first eight bytes as a number, compared before any byte, its key and
    // value, and its index in text order.
    struct Entry
    {
        std::uint64_t head;
        std::string_view key;
        std::string_view value;
        std::size_t index;
    };

    // By head, then length, then the bytes after the head; equal keys in text order.
    static bool sortsBefore(const Entry& a, const Entry& b);

    // The entry of the first pair whose key equals wanted's, or null.
    const Entry* find(const Entry& wanted) const;

    std::string given; // as given, kept only when it had white space (otherwise it is text)
    std::string text;  // without white space
    // Every pair, in text order until the second lookup sorts them: of equal keys the first
    // pair comes first. One allocation, where a hash map would make one per key. A text read
    // for one key is searched once from front to back and never sorted.
    mutable std::vector<Entry> entries;
    mutable bool looked_up = false;
    mutable bool sorted = false;
};

} // namespace vl

#endif
