/// Reads a log file back for assertions, with or without the time and frame prefixes.
#ifndef VL_TEST_LOG_READER_H
#define VL_TEST_LOG_READER_H

#include <string>
#include <vector>

namespace vltest
{

/// Every line of the file, as written.
std::vector<std::string> readLines(const std::string& path);

/// Whether the text is a time of day as the log writes it: "hh:mm:ss".
bool isTimeOfDay(const std::string& text);

/// Whether a line starts with the log's "hh:mm:ss" time and right-aligned frame number.
bool hasLogPrefix(const std::string& line);

/// The frame number in the line's prefix, or -1 when the line has no prefix.
int logFrameNumber(const std::string& line);

/// The message of a log line: the line without its time and frame prefixes.
std::string stripLogPrefix(const std::string& line);

/// The messages of every line of a log file.
std::vector<std::string> readLogMessages(const std::string& path);

} // namespace vltest

#endif
