/// The key-value matcher and the state of its last parse.
#include "Match.h"

#include "LogManager.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

namespace vl
{

namespace
{

// The pairs of the last parse, in text order.
std::vector<std::pair<std::string, std::string>> match_pairs;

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

// The non-empty runs of text between separators.
std::vector<std::string> splitSkippingEmpty(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= text.size())
    {
        std::size_t end = text.find(separator, start);
        if (end == std::string::npos)
        {
            end = text.size();
        }
        if (end > start)
        {
            parts.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return parts;
}

void parse(const std::string& raw_text)
{
    const LogManager& log_manager = LogManager::getInstance();
    const std::string text = withoutWhiteSpace(raw_text);
    match_pairs.clear();
    const long elements = std::count(text.begin(), text.end(), ',') + 1;
    log_manager.writeLog(25, "match(): number of elements allocated is %ld", elements);
    int item = 0;
    for (const std::string& element : splitSkippingEmpty(text, ','))
    {
        log_manager.writeLog(25, "\titem number %d", item);
        log_manager.writeLog(28, "\tp_element is '%s' (%p)", element.c_str(),
                             static_cast<const void*>(element.c_str()));
        const std::vector<std::string> parts = splitSkippingEmpty(element, ':');
        if (parts.empty())
        {
            break; // an element of colons only ends the parse
        }
        log_manager.writeLog(28, "\ttoken is '%s' (%p)", parts[0].c_str(),
                             static_cast<const void*>(parts[0].c_str()));
        const std::string value = parts.size() > 1 ? parts[1] : "";
        log_manager.writeLog(25, "\tkey %s", parts[0].c_str());
        log_manager.writeLog(25, "\tval %s", value.c_str());
        match_pairs.emplace_back(parts[0], value);
        item++;
    }
    log_manager.writeLog(25, "match(): parsed.");
    for (std::size_t i = 0; i < match_pairs.size(); i++)
    {
        log_manager.writeLog(28, "\t%zu  %s : %s", i, match_pairs[i].first.c_str(),
                             match_pairs[i].second.c_str());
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
        log_manager.writeLog(28, "match(): %zu: %s == %s?", i, match_pairs[i].first.c_str(),
                             key.c_str());
        if (match_pairs[i].first == key)
        {
            return match_pairs[i].second;
        }
    }
    return "";
}

} // namespace vl
