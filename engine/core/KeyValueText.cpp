/// Parsing key-value text once and looking keys up in the parse.
#include "KeyValueText.h"

#include "LogManager.h"

#include <algorithm>
#include <cctype>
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
    first.reserve(pairs.size());
    for (std::size_t i = 0; i < pairs.size(); i++)
    {
        first.emplace_back(pairs[i].first, i);
    }
    // By key, then index: of equal keys the first pair comes first and alone survives unique.
    std::sort(first.begin(), first.end());
    const auto same_key = [](const auto& a, const auto& b) { return a.first == b.first; };
    first.erase(std::unique(first.begin(), first.end(), same_key), first.end());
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
    const auto found =
        std::lower_bound(first.begin(), first.end(), std::string_view(key),
                         [](const auto& entry, std::string_view k) { return entry.first < k; });
    const bool known = found != first.end() && found->first == key;
    const std::size_t index = known ? found->second : pairs.size();
    if (log_manager.getLogLevel() >= 28)
    {
        // The comparisons a front-to-back search would make.
        for (std::size_t i = 0; i < std::min(index + 1, pairs.size()); i++)
        {
            log_manager.writeLog(28, "match(): %zu: %.*s == %s?", i, length(pairs[i].first),
                                 pairs[i].first.data(), key.c_str());
        }
    }
    return known ? std::string(pairs[index].second) : "";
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
