/// The log file, its line prefixes and the level filter.
#include "LogManager.h"

#include "Clock.h"
#include "Config.h"
#include "LoopState.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace vl
{

// Writes each message as one line, to the log file while it is open and to stderr otherwise. The
// writeLog and logFailure functions all end in writeLine, which puts the prefix cached by
// linePrefix before the message; those taking a level apply the filter before they call it. The
// single instance starts with no file: startUp opens one, and shutDown or the destructor closes it
// through closeFiles.
LogManager::LogManager()
    : do_flush(false)
    , log_level(0)
    , log_time_string(true)
    , log_step_count(true)
    , p_f(nullptr)
{
    setType("LogManager");
}

LogManager::~LogManager()
{
    closeFiles();
}

LogManager& LogManager::getInstance()
{
    static LogManager log_manager;
    return log_manager;
}

int LogManager::startUp()
{
    if (isStarted())
    {
        return warnAlreadyStarted();
    }
    const char* p_env = std::getenv("VELLUMAR_LOG");
    const std::string filename = p_env != nullptr ? p_env : Config::getInstance().getLogFile();
    // Mode "w" empties a file left by an earlier run. If opening fails, p_f stays null, so the
    // warning below goes to stderr.
    p_f = std::fopen(filename.c_str(), "w");
    if (p_f == nullptr)
    {
        return logFailure("LogManager::startup(): Warning! Unable to open file '%s'.",
                          filename.c_str());
    }
    Manager::startUp();
    writeLog(5, "LogManager::startUp(): successfully started.");
    return 0;
}

void LogManager::shutDown()
{
    Manager::shutDown();
    // The file must still be open here, or this line would go to stderr; hence closeFiles comes
    // last.
    writeLog(5, "LogManager::shutDown(): successfully stopped.");
    closeFiles();
}

void LogManager::reset()
{
    // This reaches the overridden shutDown when the log is started, so the closing message is
    // still filtered by the old level and the settings change only afterwards.
    Manager::reset();
    do_flush = false;
    log_level = 0;
    log_time_string = true;
    log_step_count = true;
}

void LogManager::closeFiles()
{
    if (p_f != nullptr)
    {
        std::fclose(p_f);
        p_f = nullptr;
    }
    for (auto& entry : extra_files)
    {
        std::fclose(entry.second);
    }
    // Emptying the map, like nulling p_f, lets closeFiles run again, as it does when the
    // destructor follows shutDown, without closing a file twice.
    extra_files.clear();
}

int LogManager::writeLine(const char* fmt, va_list args) const
{
    std::FILE* p_out = p_f != nullptr ? p_f : stderr;
    // Both parts of the prefix in one formatted write ("%.0s" takes the time without writing it).
    static const char* const prefixes[2][2] = {{"", "%.0s%4d "}, {"%s ", "%s %4d "}};
    const char* const p_prefix = prefixes[log_time_string ? 1 : 0][log_step_count ? 1 : 0];
    bool failed = false;
    if (*p_prefix != '\0')
    {
        const std::string_view prefix = linePrefix(p_prefix, log_time_string ? getTimeString() : "",
                                                   LoopState::getInstance().step_count);
        failed |= std::fwrite(prefix.data(), 1, prefix.size(), p_out) != prefix.size();
    }
    // The result counts the message only, without prefix or newline: "abc" gives 3 whatever the
    // prefix settings.
    const int length = std::vfprintf(p_out, fmt, args);
    failed |= length < 0;
    failed |= std::fputc('\n', p_out) == EOF;
    if (do_flush)
    {
        failed |= std::fflush(p_out) == EOF;
    }
    return failed ? -1 : length;
}

std::string_view
LogManager::linePrefix(const char* p_format, const char* p_time, int step_count) const
{
    LinePrefix& prefix = line_prefix;
    // Formats are compared by address, which works because they come from writeLine's static
    // table. The cached format starts as null, so the first call always formats.
    if (p_format != prefix.p_format || step_count != prefix.step ||
        std::strncmp(p_time, prefix.time, sizeof prefix.time) != 0)
    {
        const int written =
            std::snprintf(prefix.text, sizeof prefix.text, p_format, p_time, step_count);
        // snprintf returns the length the full text would have had, so it is cut to what the
        // buffer holds: 70 becomes 63, and an error gives an empty prefix.
        prefix.length =
            written < 0 ? 0 : std::min(static_cast<std::size_t>(written), sizeof prefix.text - 1);
        prefix.p_format = p_format;
        std::snprintf(prefix.time, sizeof prefix.time, "%s", p_time);
        prefix.step = step_count;
    }
    return std::string_view(prefix.text, prefix.length);
}

int LogManager::writeLog(const char* fmt, ...) const
{
    va_list args;
    va_start(args, fmt);
    const int result = writeLine(fmt, args);
    va_end(args);
    return result;
}

int LogManager::writeLog(int level, const char* fmt, ...) const
{
    // At the initial level 0 a message of level 0 is written and one of level 1 is not.
    if (level > log_level)
    {
        return 0;
    }
    va_list args;
    va_start(args, fmt);
    const int result = writeLine(fmt, args);
    va_end(args);
    return result;
}

int logFailure(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    LogManager::getInstance().writeLine(fmt, args);
    va_end(args);
    return -1;
}

int logFailure(int level, const char* fmt, ...)
{
    const LogManager& log = LogManager::getInstance();
    if (level <= log.log_level)
    {
        va_list args;
        va_start(args, fmt);
        log.writeLine(fmt, args);
        va_end(args);
    }
    // A suppressed message still returns -1, so the caller's failure result doesn't depend on the
    // log level.
    return -1;
}

void LogManager::setFlush(bool new_do_flush)
{
    do_flush = new_do_flush;
}

void LogManager::setLogLevel(int new_level)
{
    log_level = new_level;
}

int LogManager::getLogLevel() const
{
    return log_level;
}

} // namespace vl
