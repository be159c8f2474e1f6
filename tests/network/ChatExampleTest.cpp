// The chat example run as two processes on 127.0.0.1: a server and a client that talk through it.
#include "EngineFixture.h"
#include "LogReader.h"
#include "NetworkTesting.h"
#include "Peer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Starts the chat example as child processes and checks their printed lines, exit codes and logs.
// A child's standard output comes through a pipe and gathers in one string, which both waiting
// methods extend and the tests compare as a whole. Each server is given port 0, so the system
// picks a free one; a test must read the "listening on port" line before it can start a client or
// connect a raw peer. Servers end by themselves after their last client leaves, so tests wait for
// clients first and then for the server.
extern char** environ;

namespace
{

// A program started with its own log and configuration, its standard output read by the test.
class ChildProcess
{
public:
    // Builds the argument and environment arrays before the fork, so that the child has only
    // simple system calls left to make. The first argument must be the program's path, since
    // execve does not search PATH.
    ChildProcess(const std::vector<std::string>& args,
                 const std::string& dir,
                 const std::string& log_name,
                 const std::string& config_name = "none.txt")
    {
        std::vector<std::string> env_text = {"VELLUMAR_CONFIG=" + dir + "/" + config_name,
                                             "VELLUMAR_LOG=" + dir + "/" + log_name};
        for (char** p_env = environ; *p_env != nullptr; p_env++)
        {
            // Drops inherited settings of the same family (9 is the length of the prefix), so the
            // two entries above are the only ones the program sees.
            if (std::strncmp(*p_env, "VELLUMAR_", 9) != 0)
            {
                env_text.emplace_back(*p_env);
            }
        }
        std::vector<char*> argv;
        for (const std::string& arg : args)
        {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        argv.push_back(nullptr);
        // The pointers refer into env_text, which must not grow from here on, as growing could
        // move its strings.
        std::vector<char*> envp;
        for (const std::string& entry : env_text)
        {
            envp.push_back(const_cast<char*>(entry.c_str()));
        }
        envp.push_back(nullptr);

        // If no pipe can be made, pid and output_fd stay -1 and the destructor has nothing to do.
        int out[2];
        if (pipe(out) == -1)
        {
            return;
        }
        pid = fork();
        if (pid == 0)
        {
            // The pipe takes the place of standard output, after which both original descriptors
            // are closed, leaving that as the child's one write end.
            dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            if (chdir(dir.c_str()) == 0)
            {
                execve(argv[0], argv.data(), envp.data());
            }
            // Reached only if the directory or the program could not be opened. _exit skips the
            // exit handlers and output buffers copied from the test process; the test sees exit
            // code 127.
            _exit(127);
        }
        ::close(out[1]);
        // The parent has given up its own write end just above; while it held one, reading would
        // never come to an end.
        output_fd = out[0];
    }

    // Stops a program that a failed check left running and reaps it. After a successful
    // waitForExit pid is -1, so nothing is killed.
    ~ChildProcess()
    {
        if (pid > 0)
        {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (output_fd != -1)
        {
            ::close(output_fd);
        }
    }

    /// Reads output until a line starts with prefix (at most five seconds); the rest of it.
    std::string waitForLine(const std::string& prefix)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline)
        {
            // Searches from the start on every pass and consumes nothing, so a line that arrived
            // during an earlier wait is still found.
            std::size_t start = 0;
            // Only lines closed by a newline count; otherwise a port number could be taken with
            // its last digits missing.
            for (std::size_t end; (end = output.find('\n', start)) != std::string::npos;
                 start = end + 1)
            {
                if (output.compare(start, prefix.size(), prefix) == 0)
                {
                    return output.substr(start + prefix.size(), end - start - prefix.size());
                }
            }
            if (!readSome(100))
            {
                break;
            }
        }
        return "";
    }

    /// Waits at most ten seconds for the program to end; its exit code, or -1.
    int waitForExit()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline)
        {
            // Reading while waiting keeps the pipe from filling up, which would block the program
            // before it could exit.
            readSome(10);
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid)
            {
                // Once reaped, the number may be given to another process, so the destructor must
                // not signal it.
                pid = -1;
                // Collects what was still in the pipe at exit; with a timeout of 0 this ends as
                // soon as nothing is ready.
                while (readSome(0))
                {
                }
                // A program ended by a signal gives -1, the same as one that ran out of time.
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
        }
        return -1;
    }

    void signal(int signal_number) const { kill(pid, signal_number); }

    std::string output;

private:
    // Adds what the program wrote within timeout_ms; false once its output has ended.
    bool readSome(int timeout_ms)
    {
        pollfd readable{output_fd, POLLIN, 0};
        if (poll(&readable, 1, timeout_ms) <= 0)
        {
            // Silence during a real wait means "not yet" and gives true; with a timeout of 0 it
            // gives false, which ends the draining loop in waitForExit.
            return timeout_ms > 0;
        }
        char chunk[4096];
        const ssize_t got = read(output_fd, chunk, sizeof(chunk));
        if (got > 0)
        {
            output.append(chunk, static_cast<std::size_t>(got));
        }
        return got > 0;
    }

    pid_t pid = -1;
    int output_fd = -1;
};

class ChatExampleTest : public vltest::EngineFixture
{
protected:
    // The log's lines that report an error.
    std::vector<std::string> errorsIn(const std::string& log_name) const
    {
        std::vector<std::string> errors;
        for (const std::string& message : vltest::readLogMessages(path(log_name)))
        {
            if (message.find("Error!") != std::string::npos)
            {
                errors.push_back(message);
            }
        }
        return errors;
    }
};

TEST_F(ChatExampleTest, AClientChatsThroughAServerInAnotherProcess)
{
    ChildProcess server({VL_CHAT_EXAMPLE, "server", "127.0.0.1", "0"}, dir, "server.log");
    const std::string port = server.waitForLine("listening on port ");
    ASSERT_FALSE(port.empty()) << server.output;

    ChildProcess client({VL_CHAT_EXAMPLE, "client", "127.0.0.1", port, "hello", "how are you"}, dir,
                        "client.log");
    // The client goes first: the server exits only after it has left.
    EXPECT_EQ(client.waitForExit(), 0);
    EXPECT_EQ(server.waitForExit(), 0);
    EXPECT_EQ(client.output, "welcome 0\n0: hello\n0: how are you\n");
    EXPECT_EQ(server.output,
              "listening on port " + port + "\njoined 0\n0: hello\n0: how are you\nleft 0\n");
    EXPECT_TRUE(errorsIn("server.log").empty());
    EXPECT_TRUE(errorsIn("client.log").empty());
}

// Socket indexes move down when an earlier connection closes; a client's name does not, so its
// own lines still come back under the name it was welcomed with.
TEST_F(ChatExampleTest, AClientKeepsItsNameWhenAnEarlierClientLeaves)
{
    ChildProcess server({VL_CHAT_EXAMPLE, "server", "127.0.0.1", "0"}, dir, "server.log");
    const std::string port = server.waitForLine("listening on port ");
    ASSERT_FALSE(port.empty());
    const auto pause = [] { std::this_thread::sleep_for(std::chrono::milliseconds(5)); };
    vltest::Peer first(std::stoi(port));
    // Waiting for the first welcome before connecting the second peer fixes which of them is
    // called 0.
    ASSERT_TRUE(first.readUntil(vltest::message("welcome 0").size(), pause));
    vltest::Peer second(std::stoi(port));
    const std::string welcome = vltest::message("welcome 1");
    ASSERT_TRUE(second.readUntil(welcome.size(), pause));
    first.close();
    // Makes sure the server has dealt with the departure before the second peer writes.
    ASSERT_EQ(server.waitForLine("left "), "0");

    ASSERT_TRUE(second.write(vltest::message("still here")));
    // The received bytes are kept from the start of the connection, so the welcome is part of the
    // comparison. A relayed line comes back as two messages, the name and then the text.
    const std::string expected =
        welcome + vltest::message("from 1") + vltest::message("still here");
    EXPECT_TRUE(second.readUntil(expected.size(), pause));
    EXPECT_EQ(second.received(), expected);
    second.close();
    EXPECT_EQ(server.waitForExit(), 0);
}

TEST_F(ChatExampleTest, AClientWithoutAServerFailsWithExitCodeOne)
{
    ChildProcess server({VL_CHAT_EXAMPLE, "server", "127.0.0.1", "0"}, dir, "server.log");
    const std::string port = server.waitForLine("listening on port ");
    ASSERT_FALSE(port.empty());
    // Once the server has gone, nobody listens on its port.
    ChildProcess first({VL_CHAT_EXAMPLE, "client", "127.0.0.1", port, "bye"}, dir, "first.log");
    ASSERT_EQ(first.waitForExit(), 0);
    ASSERT_EQ(server.waitForExit(), 0);

    ChildProcess late({VL_CHAT_EXAMPLE, "client", "127.0.0.1", port, "anyone?"}, dir, "late.log");
    EXPECT_EQ(late.waitForExit(), 1);
    EXPECT_FALSE(errorsIn("late.log").empty());
}

TEST_F(ChatExampleTest, ALineAsLongAsAMessageHoldsIsRelayedWhole)
{
    writeConfig("max_message_size:64,\n");
    struct Case
    {
        std::size_t length;
        int exit_code;
    };
    // The prefix takes 4 bytes, so 60 just fits and 61 is one too many. The longer line fails in
    // the client after its welcome, while the server still ends normally.
    for (const Case& c : {Case{60, 0}, Case{61, 1}}) // 60 bytes behind the prefix: 64
    {
        SCOPED_TRACE(c.length);
        ChildProcess server({VL_CHAT_EXAMPLE, "server", "127.0.0.1", "0"}, dir, "server.log",
                            "vl-config.txt");
        const std::string port = server.waitForLine("listening on port ");
        ASSERT_FALSE(port.empty());
        const std::string line(c.length, 'm');
        ChildProcess client({VL_CHAT_EXAMPLE, "client", "127.0.0.1", port, line}, dir, "client.log",
                            "vl-config.txt");
        EXPECT_EQ(client.waitForExit(), c.exit_code);
        EXPECT_EQ(server.waitForExit(), 0);
        EXPECT_EQ(client.output, "welcome 0\n" + (c.exit_code == 0 ? "0: " + line + "\n" : ""));
    }
    EXPECT_TRUE(errorsIn("server.log").empty());
}

TEST_F(ChatExampleTest, ARefusedClientExitsWithOne)
{
    writeConfig("max_sockets:1,\n");
    ChildProcess server({VL_CHAT_EXAMPLE, "server", "127.0.0.1", "0"}, dir, "server.log",
                        "vl-config.txt");
    const std::string port = server.waitForLine("listening on port ");
    ASSERT_FALSE(port.empty());
    vltest::Peer holder(std::stoi(port)); // takes the one place
    ASSERT_TRUE(holder.isConnected());
    ChildProcess client({VL_CHAT_EXAMPLE, "client", "127.0.0.1", port, "let me in"}, dir,
                        "client.log", "vl-config.txt");
    EXPECT_EQ(client.waitForExit(), 1);
    // Not even a welcome is printed, which shows that the client was turned away before it joined.
    EXPECT_EQ(client.output, "");
    holder.close();
    EXPECT_EQ(server.waitForExit(), 0);
    EXPECT_FALSE(vltest::readLogMessages(path("server.log")).empty());
}

TEST_F(ChatExampleTest, SigtermEndsTheServerWithItsLogWritten)
{
    ChildProcess server({VL_CHAT_EXAMPLE, "server", "127.0.0.1", "0"}, dir, "server.log");
    // Waits until the server is listening, so the signal does not arrive during its start-up.
    ASSERT_FALSE(server.waitForLine("listening on port ").empty());
    server.signal(SIGTERM);
    EXPECT_EQ(server.waitForExit(), 0);
    // Read after the exit, when the closing lines have been written. SIGTERM is signal 15.
    const std::vector<std::string> log = vltest::readLogMessages(path("server.log"));
    EXPECT_NE(std::find(log.begin(), log.end(), "SignalStop: stopping on signal 15."), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "** Game engine stopped **"), log.end());
}

} // namespace
