/// The keys a configuration may hold, for telling unknown keys and suggesting what was meant.
#ifndef VL_KNOWN_KEYS_H
#define VL_KNOWN_KEYS_H

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

namespace vl
{

/// Known keys kept by length: a key need only be compared with the known keys of its own
/// length, and of one more or one less for a suggestion. Holds views of the keys it is given.
class KnownKeys
{
public:
    /// The keys in the order suggestions are looked for.
    explicit KnownKeys(const std::vector<std::string_view>& known);

    bool contains(std::string_view key) const;

    /// The first known key in list order that is one typo apart from key; empty if none is.
    std::string_view nearest(std::string_view key) const;

private:
    /// A known key and its place in the list.
    struct Key
    {
        std::string_view key;
        std::size_t place;
    };

    /// The known keys of that length, in list order.
    std::pair<const Key*, const Key*> ofLength(std::size_t length) const;

    std::vector<Key> keys;          // by length, those of one length in list order
    std::vector<std::size_t> first; // first[length]: where the keys at least that long begin
};

} // namespace vl

#endif
