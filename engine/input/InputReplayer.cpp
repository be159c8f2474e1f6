/// Replaying recorded input.
#include "InputReplayer.h"

#include "LogManager.h"

#include <filesystem>
#include <system_error>

namespace vl
{

namespace
{
// Longer lines are not recorded input; reading stops keeping characters beyond this.
const size_t MAX_LINE_LENGTH = 200;
} // namespace

InputReplayer::InputReplayer()
    : line_number(0)
    , has_pending(false)
    , pending_line(0)
{
}

int InputReplayer::open(const std::string& file_name)
{
    close();
    std::error_code error;
    // Only a regular file is sure to end; a device or pipe could stall the game forever.
    if (!std::filesystem::is_regular_file(file_name, error))
    {
        return logFailure(
            "InputReplayer::open(): Error! Input replay file '%s' %s.", file_name.c_str(),
            std::filesystem::exists(file_name, error) ? "is not a regular file" : "does not exist");
    }
    file.open(file_name, std::ios::in | std::ios::binary);
    if (!file.is_open())
    {
        return logFailure("InputReplayer::open(): Error! Cannot read input replay file '%s'.",
                          file_name.c_str());
    }
    // Set only on success and kept by close(), so a failed open leaves the previous name in place.
    name = file_name;
    return 0;
}

// Reads at most one record beyond the frame and holds it. With lines for frames 5, 5 and 8,
// next(5) gives two records, then reads the third and returns false; next(8) delivers it.
bool InputReplayer::next(int frame, InputRecord& record)
{
    while (has_pending || readPending())
    {
        if (pending.getFrame() > frame)
        {
            return false;
        }
        // Cleared before the frames are compared, so a late record is consumed too; left set, the
        // loop would meet it again forever.
        has_pending = false;
        if (pending.getFrame() == frame)
        {
            record = pending;
            return true;
        }
        LogManager::getInstance().writeLog(
            "InputReplayer::next(): Warning! '%s' line %d is for frame %d, already past (now %d); "
            "line skipped.",
            name.c_str(), pending_line, pending.getFrame(), frame);
    }
    return false;
}

bool InputReplayer::readPending()
{
    std::string line;
    while (readLine(line))
    {
        const size_t first = line.find_first_not_of(" \t\r");
        // Blank and '#' lines are skipped without a log line, but readLine() has counted them, so
        // reported line numbers match the file.
        if (first == std::string::npos || line[first] == '#')
        {
            continue;
        }
        const char* error = line.size() > MAX_LINE_LENGTH ? "line too long" : pending.parse(line);
        if (error == nullptr)
        {
            has_pending = true;
            pending_line = line_number;
            return true;
        }
        LogManager::getInstance().writeLog(
            "InputReplayer::next(): Warning! '%s' line %d cannot be read (%s); line skipped.",
            name.c_str(), line_number, error);
    }
    close();
    return false;
}

bool InputReplayer::readLine(std::string& line)
{
    line.clear();
    char c = 0;
    bool got_any = false;
    while (file.get(c))
    {
        got_any = true;
        if (c == '\n')
        {
            break;
        }
        // Keeps up to 201 characters, one past the limit, so readPending() can tell a longer line
        // from one of exactly 200. The rest is still read, so the next call starts on a new line.
        if (line.size() <= MAX_LINE_LENGTH)
        {
            line += c;
        }
    }
    // A last line without a line feed counts; an immediate end of file does not.
    if (got_any)
    {
        line_number++;
    }
    return got_any;
}

void InputReplayer::close()
{
    if (file.is_open())
    {
        file.close();
    }
    file.clear();
    line_number = 0;
    has_pending = false;
    pending_line = 0;
}

bool InputReplayer::isOpen() const
{
    // Stays true after the last record is delivered, until a further next() call meets the end of
    // the file.
    return file.is_open() || has_pending;
}

std::string InputReplayer::getFileName() const
{
    return name;
}

} // namespace vl
