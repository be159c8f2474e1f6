/// Parsing key-value text once and looking keys up in the parse.
#include "KeyValueText.h"

#include "LogManager.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace vl
{

namespace
{

// 1 for the bytes match keeps, 0 for the white space it removes (the C locale's).
constexpr std::array<unsigned char, 256> KEPT = []
{
    std::array<unsigned char, 256> kept{};
    for (unsigned char& k : kept)
    {
        k = 1;
    }
    for (const char blank : std::string_view(" \t\n\v\f\r"))
    {
        kept[static_cast<unsigned char>(blank)] = 0;
    }
    return kept;
}();

constexpr std::uint64_t ONES = 0x0101010101010101;
constexpr std::uint64_t TOPS = 0x8080808080808080;

// The top bit of each byte of word that is white space (9 to 13 or 32), eight bytes at once:
// with every top bit set, subtracting a number below 128 from each byte borrows from none of
// its neighbours, and the top bit that stays says whether the byte was at least that number.
std::uint64_t blanksIn(std::uint64_t word)
{
    const std::uint64_t raised = word | TOPS;
    const auto at_least = [raised](std::uint64_t value) { return (raised - value * ONES) & TOPS; };
    const std::uint64_t below_128 = ~word & TOPS;
    return below_128 & ((at_least(9) & ~at_least(14)) | (at_least(32) & ~at_least(33)));
}

std::uint64_t wordAt(const char* p_bytes)
{
    std::uint64_t word = 0;
    std::memcpy(&word, p_bytes, sizeof word);
    return word;
}

// Bytes are counted, and copied below, eight at a time where they can be, and otherwise
// without a decision per byte.
std::size_t countKept(const std::string& text)
{
    const std::size_t words = text.size() / 8;
    std::size_t blanks = 0;
    for (std::size_t i = 0; i < words; i++)
    {
        blanks += static_cast<std::size_t>(__builtin_popcountll(blanksIn(wordAt(&text[i * 8]))));
    }
    std::size_t kept = words * 8 - blanks;
    for (std::size_t i = words * 8; i < text.size(); i++)
    {
        kept += KEPT[static_cast<unsigned char>(text[i])];
    }
    return kept;
}

std::string withoutWhiteSpace(const std::string& text, std::size_t kept)
{
    std::string result(kept + 1, '\0'); // the last byte takes a trailing blank's copy
    char* const p_out = result.data();
    std::size_t at = 0;
    // Every byte is copied; the next one overwrites it unless it is kept.
    const auto copy_kept = [&text, p_out, &at](std::size_t from, std::size_t to)
    {
        for (std::size_t j = from; j < to; j++)
        {
            p_out[at] = text[j];
            at += KEPT[static_cast<unsigned char>(text[j])];
        }
    };
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8)
    {
        if (blanksIn(wordAt(&text[i])) == 0)
        {
            std::memcpy(p_out + at, &text[i], 8); // all eight kept: room for them is certain
            at += 8;
        }
        else
        {
            copy_kept(i, i + 8);
        }
    }
    copy_kept(i, text.size());
    result.resize(kept);
    return result;
}

// The number of elements that are not empty: the text's start and every comma begin one when
// a character other than a comma follows. Found comma by comma, not byte by byte.
std::size_t countElements(std::string_view text)
{
    const char* const p_end = text.data() + text.size();
    std::size_t count = !text.empty() && text.front() != ',' ? 1 : 0;
    const void* p_found = std::memchr(text.data(), ',', text.size());
    while (p_found != nullptr)
    {
        const char* p_next = static_cast<const char*>(p_found) + 1;
        count += p_next != p_end && *p_next != ',' ? 1 : 0;
        p_found = std::memchr(p_next, ',', static_cast<std::size_t>(p_end - p_next));
    }
    return count;
}

// The run of characters up to the next separator, skipping separators in front of it;
// rest keeps what follows the run.
std::string_view nextRun(std::string_view& rest, char separator)
{
    std::size_t start = 0;
    while (start < rest.size() && rest[start] == separator)
    {
        start++;
    }
    const char* const p_start = rest.data() + start;
    const void* const p_stop = std::memchr(p_start, separator, rest.size() - start);
    const std::size_t end =
        p_stop == nullptr
            ? rest.size()
            : static_cast<std::size_t>(static_cast<const char*>(p_stop) - rest.data());
    const std::string_view run(p_start, end - start);
    rest.remove_prefix(end);
    return run;
}

// The key of the next element of rest that is not empty, as the parse finds it.
std::string_view nextKey(std::string_view& rest)
{
    std::string_view element = nextRun(rest, ',');
    return nextRun(element, ':');
}

int length(std::string_view text)
{
    return static_cast<int>(text.size());
}

// Up to the first eight bytes of a key as one number (zeros after a shorter key).
std::uint64_t headOf(std::string_view key)
{
    std::uint64_t head = 0;
    std::memcpy(&head, key.data(), std::min(key.size(), sizeof head));
    return head;
}

} // namespace

bool KeyValueText::sortsBefore(const Entry& a, const Entry& b)
{
    // Most keys differ in their heads or lengths, so few comparisons look at bytes.
    if (a.head != b.head)
    {
        return a.head < b.head;
    }
    if (a.key.size() != b.key.size())
    {
        return a.key.size() < b.key.size();
    }
    const std::size_t skip = sizeof a.head;
    const int tail = a.key.size() <= skip ? 0
                                          : std::memcmp(a.key.data() + skip, b.key.data() + skip,
                                                        a.key.size() - skip);
    return tail != 0 ? tail < 0 : a.index < b.index;
}

KeyValueText::KeyValueText(std::string new_given)
    : text(std::move(new_given))
{
    const std::size_t kept = countKept(text);
    if (kept != text.size())
    {
        given = std::move(text);
        text = withoutWhiteSpace(given, kept);
    }
    const LogManager& log_manager = LogManager::getInstance();
    if (log_manager.getLogLevel() >= 25)
    {
        const long elements = std::count(text.begin(), text.end(), ',') + 1;
        log_manager.writeLog(25, "match(): number of elements allocated is %ld", elements);
    }
    // At most one pair per non-empty element: room for them all at once.
    entries.reserve(countElements(text));
    std::string_view rest = text;
    for (int item = 0;; item++)
    {
        std::string_view element = nextRun(rest, ',');
        if (element.empty())
        {
            break; // only commas were left
        }
        log_manager.writeLog(25, "\titem number %d", item);
        log_manager.writeLog(28, "\tp_element is '%.*s' (%p)", length(element), element.data(),
                             static_cast<const void*>(element.data()));
        const std::string_view key = nextRun(element, ':');
        if (key.empty())
        {
            break; // an element of colons only ends the parse
        }
        log_manager.writeLog(28, "\ttoken is '%.*s' (%p)", length(key), key.data(),
                             static_cast<const void*>(key.data()));
        log_manager.writeLog(25, "\tkey %.*s", length(key), key.data());
        const std::string_view value = nextRun(element, ':');
        log_manager.writeLog(25, "\tval %.*s", length(value), value.data());
        entries.push_back({headOf(key), key, value, entries.size()});
    }
    log_manager.writeLog(25, "match(): parsed.");
    if (log_manager.getLogLevel() >= 28)
    {
        for (const Entry& entry : entries) // still in text order
        {
            log_manager.writeLog(28, "\t%zu  %.*s : %.*s", entry.index, length(entry.key),
                                 entry.key.data(), length(entry.value), entry.value.data());
        }
    }
}

const KeyValueText::Entry* KeyValueText::find(const Entry& wanted) const
{
    if (!looked_up)
    {
        looked_up = true;
        const auto found =
            std::find_if(entries.begin(), entries.end(),
                         [&wanted](const Entry& entry)
                         { return entry.head == wanted.head && entry.key == wanted.key; });
        return found != entries.end() ? &*found : nullptr;
    }
    if (!sorted)
    {
        sorted = true;
        std::sort(entries.begin(), entries.end(),
                  [](const Entry& a, const Entry& b) { return sortsBefore(a, b); });
    }
    // Index 0: the key sorts before every equal one, so the first of them is found.
    const auto found =
        std::partition_point(entries.begin(), entries.end(),
                             [&wanted](const Entry& entry) { return sortsBefore(entry, wanted); });
    const bool known =
        found != entries.end() && found->head == wanted.head && found->key == wanted.key;
    return known ? &*found : nullptr;
}

std::string KeyValueText::getValue(std::string_view key) const
{
    const LogManager& log_manager = LogManager::getInstance();
    log_manager.writeLog(25, "match(): Looking for match '%.*s' among %zu items.", length(key),
                         key.data(), entries.size());
    const Entry* const p_found = find({headOf(key), key, {}, 0});
    if (log_manager.getLogLevel() >= 28)
    {
        // The comparisons a front-to-back search would make, with the keys found again in the
        // text, in its order.
        const std::size_t compared = p_found != nullptr ? p_found->index + 1 : entries.size();
        std::string_view rest = text;
        for (std::size_t i = 0; i < compared; i++)
        {
            const std::string_view listed = nextKey(rest);
            log_manager.writeLog(28, "match(): %zu: %.*s == %.*s?", i, length(listed),
                                 listed.data(), length(key), key.data());
        }
    }
    return p_found != nullptr ? std::string(p_found->value) : "";
}

std::vector<std::string_view> KeyValueText::getKeys() const
{
    std::vector<std::string_view> keys;
    keys.reserve(entries.size());
    std::string_view rest = text;
    while (keys.size() < entries.size())
    {
        keys.push_back(nextKey(rest));
    }
    return keys;
}

std::string_view KeyValueText::getGivenText() const
{
    return given.empty() ? text : given;
}

} // namespace vl
