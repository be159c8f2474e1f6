/// The start-up failure line.
#include "StartUpReport.h"

#include "Config.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace
{

const char* const GAME_ERROR = "Error starting game manager!";
const char* const MANAGER_ERROR = "Error starting "; // "... display manager!" and the like

// A log line without its "hh:mm:ss" time and right-aligned frame number.
std::string message(const std::string& line)
{
    const std::size_t time_length = 9; // "hh:mm:ss "
    if (line.size() < time_length || line[2] != ':' || line[5] != ':')
    {
        return line;
    }
    std::size_t at = line.find_first_not_of(' ', time_length);
    while (at < line.size() && std::isdigit(static_cast<unsigned char>(line[at])) != 0)
    {
        at++;
    }
    return at < line.size() ? line.substr(at + 1) : "";
}

} // namespace

std::string startUpFailureLine(const std::string& log_path, bool log_written)
{
    std::error_code error;
    const std::string where = std::filesystem::absolute(log_path, error).string();
    if (!log_written)
    {
        return std::string(GAME_ERROR) + " (no log: '" + where + "' could not be written)";
    }
    // The part that failed writes its reason just before the start-up sequence's own line.
    std::ifstream in(log_path);
    std::string reason = GAME_ERROR;
    std::string previous;
    for (std::string line; std::getline(in, line);)
    {
        const std::string text = message(line);
        if (text.rfind(MANAGER_ERROR, 0) == 0)
        {
            reason = previous.find("::") != std::string::npos ? previous : text;
            break;
        }
        previous = text;
    }
    return reason + " (log: " + where + ")";
}

void reportStartUpFailure(bool log_written)
{
    const char* p_env = std::getenv("VELLUMAR_LOG");
    const std::string log_path = p_env != nullptr ? p_env : vl::Config::getInstance().getLogFile();
    std::fprintf(stderr, "vellumar-game: %s\n", startUpFailureLine(log_path, log_written).c_str());
}
