/// The key-value matcher and the state of its last parse.
#include "Match.h"

#include "LogManager.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>
#include <vector>

namespace vl
{

namespace
{

// The last parse: its text without white space, and the pairs as views into that text.
std::string match_text;
std::vector<std::pair<std::string_view, std::string_view>> match_pairs;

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

void parse(const std::string& raw_text)
{
    const LogManager& log_manager = LogManager::getInstance();
    match_pairs.clear();
    match_text = withoutWhiteSpace(raw_text);
    const long elements = std::count(match_text.begin(), match_text.end(), ',') + 1;
    log_manager.writeLog(25, "match(): number of elements allocated is %ld", elements);
    std::string_view rest = match_text;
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
        match_pairs.emplace_back(key, value);
    }
    log_manager.writeLog(25, "match(): parsed.");
    for (std::size_t i = 0; i < match_pairs.size(); i++)
    {
        const auto& [key, value] = match_pairs[i];
        log_manager.writeLog(28, "\t%zu  %.*s : %.*s", i, length(key), key.data(), length(value),
                             value.data());
    }
}

} // namespace

std::string match(std::string text, std::string key)
{
    const LogManager& log_manager = LogManager::getInstance();
    log_manager.writeLog(25, "match(\"%s\", \"%s\")", text.c_str(), key.c_str());
    if (!text.empty())
    {
        parse(text);
    }
    log_manager.writeLog(25, "match(): Looking for match '%s' among %zu items.", key.c_str(),
                         match_pairs.size());
    for (std::size_t i = 0; i < match_pairs.size(); i++)
    {
        const auto& [pair_key, value] = match_pairs[i];
        log_manager.writeLog(28, "match(): %zu: %.*s == %s?", i, length(pair_key), pair_key.data(),
                             key.c_str());
        if (pair_key == key)
        {
            return std::string(value);
        }
    }
    return "";
}

std::vector<std::string> matchKeys(std::string text)
{
    parse(text);
    std::vector<std::string> keys;
    keys.reserve(match_pairs.size());
    for (const auto& pair : match_pairs)
    {
        keys.emplace_back(pair.first);
    }
    return keys;
}

} // namespace vl
