/// Looking configuration keys up among the known ones, by length.
#include "KnownKeys.h"

#include "Spelling.h"

#include <algorithm>

namespace vl
{

// Groups the known keys by length with a counting sort, so that a lookup scans only keys of a
// fitting length. The constructor fills both arrays once; contains then scans one group and
// nearest up to three, each found through ofLength. The stored views point at the caller's
// characters, which must outlive this object.
KnownKeys::KnownKeys(const std::vector<std::string_view>& known)
{
    std::size_t longest = 0;
    for (const std::string_view key : known)
    {
        longest = std::max(longest, key.size());
    }
    // The keys of each length are counted, then each key takes the next place of its length.
    first.assign(longest + 2, 0);
    for (const std::string_view key : known)
    {
        first[key.size() + 1]++;
    }
    // Running sums turn the counts into starts: keys of lengths 3, 1 and 3 give first = 0, 0, 1,
    // 1, 3, so length 3 fills places 1 and 2.
    for (std::size_t length = 1; length < first.size(); length++)
    {
        first[length] += first[length - 1];
    }
    std::vector<std::size_t> next_place(first.begin(), first.end() - 1);
    keys.resize(known.size());
    for (std::size_t i = 0; i < known.size(); i++)
    {
        keys[next_place[known[i].size()]++] = {known[i], i};
    }
}

bool KnownKeys::contains(std::string_view key) const
{
    const auto [p_begin, p_end] = ofLength(key.size());
    return std::any_of(p_begin, p_end, [key](const Key& known) { return known.key == key; });
}

std::string_view KnownKeys::nearest(std::string_view key) const
{
    const Key* p_first = nullptr;
    for (std::size_t length = key.empty() ? 0 : key.size() - 1; length <= key.size() + 1; length++)
    {
        const auto [p_begin, p_end] = ofLength(length);
        const Key* const p_found = std::find_if(
            p_begin, p_end, [key](const Key& known) { return isOneTypoApart(key, known.key); });
        // Each group is in list order, so its first match has its lowest place; comparing places
        // across groups keeps the whole list's order.
        if (p_found != p_end && (p_first == nullptr || p_found->place < p_first->place))
        {
            p_first = p_found;
        }
    }
    return p_first != nullptr ? p_first->key : std::string_view();
}

std::pair<const KnownKeys::Key*, const KnownKeys::Key*>
KnownKeys::ofLength(std::size_t length) const
{
    if (length + 1 >= first.size())
    {
        return {nullptr, nullptr}; // longer than any
    }
    return {keys.data() + first[length], keys.data() + first[length + 1]};
}

} // namespace vl
