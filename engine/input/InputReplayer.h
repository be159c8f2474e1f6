/// Reads recorded input back, frame by frame, so a session can be played again without a player.
#ifndef VL_INPUT_REPLAYER_H
#define VL_INPUT_REPLAYER_H

#include "InputRecord.h"

#include <fstream>
#include <string>

namespace vl
{

class InputReplayer
{
public:
    /// No file open.
    InputReplayer();

    /// Opens a regular file for reading; -1, with a log line saying why, when it cannot.
    int open(const std::string& file_name);

    /// The next record of the frame, in file order; false when the frame has no more. Lines
    /// that cannot be read, or that belong to a frame already past, are logged and skipped.
    /// Closes the file when it ends.
    bool next(int frame, InputRecord& record);

    /// Closes the file and forgets a record read ahead.
    void close();

    /// True from open() until the file has ended or been closed.
    bool isOpen() const;

    /// The file last opened.
    std::string getFileName() const;

private:
    bool readPending();
    bool readLine(std::string& line);

    std::ifstream file;
    std::string name;
    int line_number;  // of the last line read
    bool has_pending; // a record read ahead, waiting for its frame
    InputRecord pending;
    int pending_line; // the line number of the pending record
};

} // namespace vl

#endif
