/// Recording the input delivered to the game.
#include "InputRecorder.h"

#include "LogManager.h"

namespace vl
{

int InputRecorder::open(const std::string& file_name)
{
    close();
    file.open(file_name, std::ios::out | std::ios::trunc);
    file << "# Vellumar recorded input: frame F key ACTION KEY | frame F mouse ACTION [BUTTON] X Y"
            " | frame F quit\n";
    // The heading may still sit in the stream's buffer; flushing it here lets the check below
    // catch a failed open and a failed write alike.
    file.flush();
    if (!file)
    {
        LogManager::getInstance().writeLog(
            "InputRecorder::open(): Error! Cannot write input record file '%s'.",
            file_name.c_str());
        close();
        return -1;
    }
    name = file_name;
    return 0;
}

void InputRecorder::write(const InputRecord& record)
{
    // Without an open file the call does nothing, so callers need not ask first.
    if (!file.is_open())
    {
        return;
    }
    file << record.toLine() << '\n';
    file.flush();
    if (!file)
    {
        LogManager::getInstance().writeLog(
            "InputRecorder::write(): Warning! Cannot write to '%s'; recording stopped.",
            name.c_str());
        // Closing comes after the log call because it clears the name the message prints; later
        // writes then return at once.
        close();
    }
}

void InputRecorder::close()
{
    if (file.is_open())
    {
        file.close();
    }
    file.clear();
    name.clear();
}

bool InputRecorder::isOpen() const
{
    return file.is_open();
}

} // namespace vl
