/// Shell commands with their output and exit code.
#include "ProgramRunner.h"

#include <cstdio>
#include <sys/wait.h>

namespace vltest
{

int runProgram(const std::string& command, std::string& output)
{
    std::FILE* p_pipe = popen(command.c_str(), "r");
    if (p_pipe == nullptr)
    {
        return -1;
    }
    char buffer[256];
    while (std::fgets(buffer, sizeof(buffer), p_pipe) != nullptr)
    {
        output += buffer;
    }
    const int status = pclose(p_pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace vltest
