/// Writes the engine's and the game's messages, one line each, to the log file.
#ifndef VL_LOG_MANAGER_H
#define VL_LOG_MANAGER_H

#include "Manager.h"

#include <cstdarg>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>

namespace vl
{

class LogManager : public Manager
{
public:
    /// The one log manager.
    static LogManager& getInstance();
    ~LogManager() override;

    /// Opens the log file (VELLUMAR_LOG, else the configured one); 0, or -1 if it cannot.
    int startUp() override;

    /// Closes the log files.
    void shutDown() override;

    /// Stops the log and restores the constructed level, flushing and line prefixes.
    void reset() override;

    /// Always written; returns the message's length, or -1 when writing failed.
    int writeLog(const char* fmt, ...) const __attribute__((format(printf, 2, 3)));

    /// Written only when level is at most the log level; 0 when suppressed.
    int writeLog(int level, const char* fmt, ...) const __attribute__((format(printf, 3, 4)));

    /// Flushing after every line keeps the log whole when the game crashes.
    void setFlush(bool do_flush = true);

    /// The highest level of message written (lower levels are more important).
    void setLogLevel(int new_level);
    int getLogLevel() const;

private:
    friend int logFailure(const char* fmt, ...);
    friend int logFailure(int level, const char* fmt, ...);

    LogManager();
    LogManager(const LogManager&) = delete;
    void operator=(const LogManager&) = delete;

    /// A line's prefix as last formatted. The time and step count change at most once a second
    /// or a step, and many lines are written between: it is formatted again only then.
    struct LinePrefix
    {
        char text[64] = {};
        std::size_t length = 0;
        const char* p_format = nullptr;
        char time[32] = {};
        int step = 0;
    };

    int writeLine(const char* fmt, va_list args) const;
    /// The prefix format applied to the time and step count.
    std::string_view linePrefix(const char* p_format, const char* p_time, int step_count) const;
    void closeFiles();

    bool do_flush;
    int log_level;                                 // messages above this level are suppressed
    bool log_time_string;                          // prefix lines with the time of day
    bool log_step_count;                           // prefix lines with the frame number
    std::FILE* p_f;                                // the open log file, or null
    std::map<std::string, std::FILE*> extra_files; // further open log files
    mutable LinePrefix line_prefix;                // only a cache: writing a line stays const
};

/// Writes the line as writeLog does and returns -1, so that a failure path is one statement:
/// `return logFailure("Class::operation(): Error! ...", ...);`.
int logFailure(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

/// Writes the line as writeLog(level, ...) does and returns -1.
int logFailure(int level, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

} // namespace vl

#endif
