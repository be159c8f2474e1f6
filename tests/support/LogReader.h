/// Reads a log file back for assertions, with or without the time and frame prefixes.
#ifndef VL_TEST_LOG_READER_H
#define VL_TEST_LOG_READER_H

#include <string>
#include <vector>

namespace vltest
{

/// Every line of the file, as written.
std::vector<std::string> readLines(const std::string& path);

/// Whether a line starts with the log's "hh:mm:ss" time and right-aligned frame number.
bool hasLogPrefix(const std::string& line);

/// The message of a log line: the line without its time and frame prefixes.
std::string stripLogPrefix(const std::string& line);

/// The messages of every line of a log file.
std::vector<std::string> readLogMessages(const std::string& path);

} // namespace vltest

#endif
