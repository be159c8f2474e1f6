/// Log file reading for tests.
#include "LogReader.h"

#include <fstream>
#include <regex>

namespace vltest
{

namespace
{
const std::regex LOG_PREFIX(R"(^(\d\d:\d\d:\d\d|\(time error\)) +-?\d+ )");
}

std::vector<std::string> readLines(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line))
    {
        lines.push_back(line);
    }
    return lines;
}

bool hasLogPrefix(const std::string& line)
{
    return std::regex_search(line, LOG_PREFIX);
}

std::string stripLogPrefix(const std::string& line)
{
    std::smatch prefix;
    if (std::regex_search(line, prefix, LOG_PREFIX))
    {
        return line.substr(prefix.length(0));
    }
    return line;
}

std::vector<std::string> readLogMessages(const std::string& path)
{
    std::vector<std::string> messages;
    for (const std::string& line : readLines(path))
    {
        messages.push_back(stripLogPrefix(line));
    }
    return messages;
}

} // namespace vltest
