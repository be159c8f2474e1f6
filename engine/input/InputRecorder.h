/// Writes the input delivered to the game, one line per event, to a file that can be replayed.
#ifndef VL_INPUT_RECORDER_H
#define VL_INPUT_RECORDER_H

#include "InputRecord.h"

#include <fstream>
#include <string>

namespace vl
{

class InputRecorder
{
public:
    /// Creates (or empties) the file and writes its heading; -1, with a log line, when it cannot.
    int open(const std::string& file_name);

    /// Appends the line and flushes it, so a crash keeps the input that led to it.
    void write(const InputRecord& record);

    /// Closes the file, if open; isOpen tells whether one is being written.
    void close();
    bool isOpen() const;

private:
    std::ofstream file;
    std::string name;
};

} // namespace vl

#endif
