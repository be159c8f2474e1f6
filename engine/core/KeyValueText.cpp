/// Parsing key-value text once and looking keys up in the parse.
#include "KeyValueText.h"

#include "LogManager.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>

namespace vl
{

namespace
{

std::string withoutWhiteSpace(const std::string& text)
{
    std::string result;
    result.reserve(text.size());
    for (char c : text)
    {
        if (!std::isspace(static_cast<unsigned char>(c)))
        {
            result.push_back(c);
        }
    }
    return result;
}

// The run of characters up to the next separator, skipping separators in front of it;
// rest keeps what follows the run.
std::string_view nextRun(std::string_view& rest, char separator)
{
    const std::size_t start = std::min(rest.find_first_not_of(separator), rest.size());
    const std::size_t end = std::min(rest.find(separator, start), rest.size());
    const std::string_view run = rest.substr(start, end - start);
    rest.remove_prefix(end);
    return run;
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

// Negative, zero or positive as key a sorts before, with or after key b: by length, then by
// head, then by the bytes after the head. Most keys differ in length or head, so few
// comparisons look at bytes.
int compareKeys(std::string_view a, std::uint64_t head_a, std::string_view b, std::uint64_t head_b)
{
    if (a.size() != b.size())
    {
        return a.size() < b.size() ? -1 : 1;
    }
    if (head_a != head_b)
    {
        return head_a < head_b ? -1 : 1;
    }
    return a.size() <= sizeof head_a ? 0 : a.substr(sizeof head_a).compare(b.substr(sizeof head_b));
}

} // namespace

KeyValueText::KeyValueText(const std::string& raw_text)
    : text(withoutWhiteSpace(raw_text))
{
    const LogManager& log_manager = LogManager::getInstance();
    if (log_manager.getLogLevel() >= 25)
    {
        const long elements = std::count(text.begin(), text.end(), ',') + 1;
        log_manager.writeLog(25, "match(): number of elements allocated is %ld", elements);
    }
    // At most one pair per non-empty element: room for them all at once.
    std::size_t elements = 0;
    for (std::size_t i = 0; i < text.size(); i++)
    {
        elements += text[i] != ',' && (i == 0 || text[i - 1] == ',') ? 1 : 0;
    }
    pairs.reserve(elements);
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
        pairs.emplace_back(key, value);
    }
    index.reserve(pairs.size());
    for (std::size_t i = 0; i < pairs.size(); i++)
    {
        index.push_back({headOf(pairs[i].first), i});
    }
    // By key, then by index: of equal keys the first pair comes first.
    std::sort(index.begin(), index.end(),
              [this](const Entry& a, const Entry& b)
              {
                  const int order =
                      compareKeys(pairs[a.index].first, a.head, pairs[b.index].first, b.head);
                  return order != 0 ? order < 0 : a.index < b.index;
              });
    log_manager.writeLog(25, "match(): parsed.");
    if (log_manager.getLogLevel() >= 28)
    {
        for (std::size_t i = 0; i < pairs.size(); i++)
        {
            const auto& [key, value] = pairs[i];
            log_manager.writeLog(28, "\t%zu  %.*s : %.*s", i, length(key), key.data(),
                                 length(value), value.data());
        }
    }
}

std::string KeyValueText::getValue(const std::string& key) const
{
    const LogManager& log_manager = LogManager::getInstance();
    log_manager.writeLog(25, "match(): Looking for match '%s' among %zu items.", key.c_str(),
                         pairs.size());
    const std::uint64_t head = headOf(key);
    const auto order = [this, &key, head](const Entry& entry)
    { return compareKeys(pairs[entry.index].first, entry.head, key, head); };
    const auto found = std::partition_point(
        index.begin(), index.end(), [&order](const Entry& entry) { return order(entry) < 0; });
    const bool known = found != index.end() && order(*found) == 0;
    const std::size_t at = known ? found->index : pairs.size();
    if (log_manager.getLogLevel() >= 28)
    {
        // The comparisons a front-to-back search would make.
        for (std::size_t i = 0; i < std::min(at + 1, pairs.size()); i++)
        {
            log_manager.writeLog(28, "match(): %zu: %.*s == %s?", i, length(pairs[i].first),
                                 pairs[i].first.data(), key.c_str());
        }
    }
    return known ? std::string(pairs[at].second) : "";
}

std::vector<std::string> KeyValueText::getKeys() const
{
    std::vector<std::string> keys;
    keys.reserve(pairs.size());
    for (const auto& pair : pairs)
    {
        keys.emplace_back(pair.first);
    }
    return keys;
}

} // namespace vl
