/// Runs a program through the shell for tests that check a whole process.
#ifndef VL_TEST_PROGRAM_RUNNER_H
#define VL_TEST_PROGRAM_RUNNER_H

#include <string>

namespace vltest
{

/// Runs the shell command, appends what it prints on standard output to output, and returns
/// its exit code (-1 when it could not be run or did not exit normally).
int runProgram(const std::string& command, std::string& output);

} // namespace vltest

#endif
