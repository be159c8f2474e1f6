/// Log file reading for tests.
#include "LogReader.h"

#include <cctype>
#include <fstream>

namespace vltest
{

namespace
{

// Splits log lines into prefix and message by scanning characters from the left. The prefix test,
// the frame number and the message text all rest on prefixLength, so a change to the log's format
// is followed there. Its result 0 means no prefix, which leaves such a line whole as its own
// message. Nothing is cached: each call that takes a path reads the file again.
bool isDigit(char c)
{
    // std::isdigit is undefined for negative values, which a plain char holding a non-ASCII byte
    // can be.
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Length of the line's time and frame-number prefix ("hh:mm:ss" or "(time error)", blanks,
// the number and one blank), or 0 when the line has none.
std::size_t prefixLength(const std::string& line)
{
    const std::string time_error = "(time error)";
    std::size_t i;
    // A line under eight characters gives a shorter piece, which the size check in isTimeOfDay
    // turns down before indexing.
    if (isTimeOfDay(line.substr(0, 8)))
    {
        i = 8;
    }
    else if (line.compare(0, time_error.size(), time_error) == 0)
    {
        i = time_error.size();
    }
    else
    {
        return 0;
    }
    const std::size_t blanks = i;
    while (i < line.size() && line[i] == ' ')
    {
        i++;
    }
    if (i == blanks)
    {
        return 0;
    }
    if (i < line.size() && line[i] == '-')
    {
        i++;
    }
    const std::size_t digits = i;
    while (i < line.size() && isDigit(line[i]))
    {
        i++;
    }
    if (i == digits || i >= line.size() || line[i] != ' ')
    {
        return 0;
    }
    // For "12:34:56   42 Hello" the time ends at 8, the blanks at 11 and the digits at 13, so the
    // message starts at 14.
    return i + 1;
}

} // namespace

std::vector<std::string> readLines(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream file(path);
    std::string line;
    // A file that cannot be opened fails the first read and gives an empty list, the same as an
    // empty file.
    while (std::getline(file, line))
    {
        lines.push_back(line);
    }
    return lines;
}

bool isTimeOfDay(const std::string& text)
{
    return text.size() == 8 && isDigit(text[0]) && isDigit(text[1]) && text[2] == ':' &&
           isDigit(text[3]) && isDigit(text[4]) && text[5] == ':' && isDigit(text[6]) &&
           isDigit(text[7]);
}

bool hasLogPrefix(const std::string& line)
{
    return prefixLength(line) > 0;
}

int logFrameNumber(const std::string& line)
{
    const std::size_t length = prefixLength(line);
    if (length == 0)
    {
        return -1;
    }
    // Walks back from the blank that ends the prefix: with length 14, start goes from 13 to 11 and
    // two characters, "42", are converted. A minus sign is kept, so a logged -1 looks like no
    // prefix here; hasLogPrefix tells them apart.
    std::size_t start = length - 1;
    while (start > 0 && line[start - 1] != ' ')
    {
        start--;
    }
    return std::stoi(line.substr(start, length - 1 - start));
}

std::string stripLogPrefix(const std::string& line)
{
    return line.substr(prefixLength(line));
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
