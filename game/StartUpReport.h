/// Why the game could not start, told on standard error as well as in the log: a player who
/// starts the game from a terminal should not have to find the log to learn the reason.
#ifndef START_UP_REPORT_H
#define START_UP_REPORT_H

#include <string>

/// One line: the failing part's own log message (or the start-up error itself when there is
/// none) and where the log is. `log_written` tells whether the log file was opened at all.
std::string startUpFailureLine(const std::string& log_path, bool log_written);

/// Writes that line for the configured log file to standard error. Called after
/// GameManager::shutDown(), when the log is complete.
void reportStartUpFailure(bool log_written);

#endif
