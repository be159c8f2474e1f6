// The log: where lines go, their prefixes, the level filter and the results of writeLog and
// logFailure.
#include "LogManager.h"

#include "Config.h"
#include "EngineFixture.h"
#include "LogReader.h"
#include "LoopState.h"

#include <gtest/gtest.h>

namespace
{

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

// Runs the log manager by itself and compares what it returns with what reaches the file or
// standard error. The tests share one log manager, so each sets the level, the flush mode and the
// environment before the calls that depend on them. A log left running is stopped before the base
// class cleans up. Most tests compare message texts; those about prefixes read the raw lines.
class LogManagerTest : public vltest::EngineFixture
{
protected:
    void TearDown() override
    {
        // Stopping a log that is not running writes a warning, so tests that stopped it themselves
        // skip this.
        if (log.isStarted())
        {
            log.shutDown();
        }
        EngineFixture::TearDown();
    }

    vl::LogManager& log = vl::LogManager::getInstance();
};

TEST_F(LogManagerTest, BeforeStartUpLinesGoToStandardErrorWithBothPrefixes)
{
    CaptureStderr();
    const int result = log.writeLog("hello %d", 42);
    const std::string err = GetCapturedStderr();
    // The length of "hello 42": neither the prefixes nor the line end count.
    EXPECT_EQ(result, 8);
    EXPECT_TRUE(vltest::isTimeOfDay(err.substr(0, 8))) << err;
    EXPECT_EQ(err.substr(8), "    0 hello 42\n");
}

// A message is written when its level is not above the log level, and the form without a level is
// written whatever the log level is. So at level 5 a message of level 5 appears and one of level 6
// does not.
TEST_F(LogManagerTest, LevelFilterAndResults)
{
    struct Case
    {
        int log_level;
        int message_level; // -1: the unleveled form
        bool written;
    };
    const Case cases[] = {
        {0, -1, true}, {0, 0, true}, {0, 1, false}, {0, 30, false},
        {5, -1, true}, {5, 5, true}, {5, 6, false}, {30, 30, true},
    };
    ASSERT_EQ(log.startUp(), 0);
    std::vector<std::string> expected_lines;
    for (const Case& c : cases)
    {
        SCOPED_TRACE("log level " + std::to_string(c.log_level) + ", message level " +
                     std::to_string(c.message_level));
        log.setLogLevel(c.log_level);
        EXPECT_EQ(log.getLogLevel(), c.log_level);
        // Gives each case its own text. Adding 1 turns the unleveled -1 into 0, so log level 5
        // yields "m5-0", "m5-6" and "m5-7".
        const std::string text =
            "m" + std::to_string(c.log_level) + "-" + std::to_string(c.message_level + 1);
        const int result = c.message_level < 0 ? log.writeLog("%s", text.c_str())
                                               : log.writeLog(c.message_level, "%s", text.c_str());
        EXPECT_EQ(result, c.written ? static_cast<int>(text.size()) : 0);
        // A failure path's line follows the same filter, and its result is always -1.
        const std::string failure = text + " failed";
        // The result is -1 even when the filter drops the line, so a caller can return it directly
        // as its own failure.
        EXPECT_EQ(c.message_level < 0 ? vl::logFailure("%s", failure.c_str())
                                      : vl::logFailure(c.message_level, "%s", failure.c_str()),
                  -1);
        if (c.written)
        {
            // Two lines for each case that is written, in the order of the calls above.
            expected_lines.push_back(text);
            expected_lines.push_back(failure);
        }
    }
    EXPECT_EQ(logMessages(), expected_lines);
}

TEST_F(LogManagerTest, EveryLineCarriesTimeAndFramePrefixes)
{
    ASSERT_EQ(log.startUp(), 0);
    // Zero is also the result for a line the filter drops, so the result alone does not tell the
    // two apart.
    EXPECT_EQ(log.writeLog("%s", ""), 0); // an empty message: only the prefixes
    EXPECT_EQ(log.writeLog("%s and %c", "text", '!'), 10);
    log.shutDown();
    const std::vector<std::string> lines = vltest::readLines(logPath());
    ASSERT_EQ(lines.size(), 2u);
    for (const std::string& line : lines)
    {
        EXPECT_TRUE(vltest::isTimeOfDay(line.substr(0, 8))) << line;
    }
    // The prefix keeps its trailing space even when no message follows.
    EXPECT_EQ(lines[0].substr(8), "    0 ");
    EXPECT_EQ(lines[1].substr(8), "    0 text and !");
}

TEST_F(LogManagerTest, EachLineCarriesTheStepCountOfItsOwnTime)
{
    ASSERT_EQ(log.startUp(), 0);
    // A reference into the shared loop state, so the test can set the step without running a game
    // loop.
    int& step_count = vl::LoopState::getInstance().step_count;
    // Repeats, a return to 0 and a negative step would expose a prefix kept from an earlier line.
    // The number is padded to four places after a space: 7 becomes "    7", while 123456 is wider
    // and is written in full.
    const int steps[] = {0, 7, 7, 123456, 0, -3};
    for (const int step : steps)
    {
        step_count = step;
        log.writeLog("at %d", step);
    }
    // The loop state outlives this test, so the count is put back for whatever logs next.
    step_count = 0;
    log.shutDown();
    const std::vector<std::string> lines = vltest::readLines(logPath());
    const std::vector<std::string> expected = {"    0 at 0",        "    7 at 7", "    7 at 7",
                                               " 123456 at 123456", "    0 at 0", "   -3 at -3"};
    // Must hold before the loop, which uses the same index for both lists.
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); i++)
    {
        EXPECT_EQ(lines[i].substr(8), expected[i]);
    }
}

// As the log never started, its own warning takes the route to standard error.
TEST_F(LogManagerTest, UnopenableFileFailsStartUpWithAWarningOnStandardError)
{
    const std::string bad = path("missing-dir/x.log");
    setenv("VELLUMAR_LOG", bad.c_str(), 1);
    CaptureStderr();
    EXPECT_EQ(log.startUp(), -1);
    const std::string err = GetCapturedStderr();
    EXPECT_FALSE(log.isStarted());
    EXPECT_NE(err.find("LogManager::startup(): Warning! Unable to open file '" + bad + "'."),
              std::string::npos)
        << err;
}

TEST_F(LogManagerTest, LogFileFromEnvironmentOrConfiguration)
{
    // With the variable gone, the logfile setting alone decides where the lines go.
    unsetenv("VELLUMAR_LOG");
    vl::Config::getInstance().loadConfig("logfile:" + path("configured.log") + ",");
    ASSERT_EQ(log.startUp(), 0);
    log.writeLog("into the configured file");
    log.shutDown();
    EXPECT_EQ(vltest::readLogMessages(path("configured.log")),
              std::vector<std::string>{"into the configured file"});
}

// Opening the file again would empty it, so finding "before" shows that the second call left the
// open file alone.
TEST_F(LogManagerTest, SecondStartUpWarnsAndKeepsTheFile)
{
    ASSERT_EQ(log.startUp(), 0);
    log.writeLog("before");
    EXPECT_EQ(log.startUp(), -1);
    log.writeLog("after");
    EXPECT_EQ(logMessages(), (std::vector<std::string>{
                                 "before",
                                 "LogManager::startup(): Warning! LogManager already started.",
                                 "after",
                             }));
}

TEST_F(LogManagerTest, RestartTruncatesAndStoppedLogWritesToStandardError)
{
    // Set before startUp, because the start message is dropped at the default level 0.
    log.setLogLevel(5);
    ASSERT_EQ(log.startUp(), 0);
    log.writeLog("first run");
    log.shutDown();
    // The stop message is written before the file closes, which makes it the last line.
    EXPECT_EQ(logMessages(), (std::vector<std::string>{
                                 "LogManager::startUp(): successfully started.",
                                 "first run",
                                 "LogManager::shutDown(): successfully stopped.",
                             }));

    CaptureStderr();
    log.writeLog("while stopped");
    EXPECT_NE(GetCapturedStderr().find("while stopped"), std::string::npos);

    ASSERT_EQ(log.startUp(), 0);
    log.writeLog("second run");
    // Neither the first run nor the line written while stopped is here: the start emptied the
    // file, and the other line never went to it.
    EXPECT_EQ(logMessages(), (std::vector<std::string>{
                                 "LogManager::startUp(): successfully started.",
                                 "second run",
                             }));
}

TEST_F(LogManagerTest, FailedWriteGivesMinusOne)
{
    // On Linux this device opens normally but fails each write as if the disk were full.
    setenv("VELLUMAR_LOG", "/dev/full", 1);
    ASSERT_EQ(log.startUp(), 0);
    // Without flushing, the line would wait in the stream's buffer and the failure would not show
    // up in the result.
    log.setFlush();
    EXPECT_EQ(log.writeLog("cannot be stored"), -1);
    EXPECT_EQ(log.writeLog(0, "nor this"), -1);
    // A dropped line does not touch the file, so the result is 0 and not the write error.
    EXPECT_EQ(log.writeLog(1, "suppressed"), 0);
}

TEST_F(LogManagerTest, ResetStopsTheLogAndRestoresTheLevelAndBufferedWriting)
{
    log.setLogLevel(7);
    log.setFlush();
    ASSERT_EQ(log.startUp(), 0);
    // Called while the log runs, so it has to stop the log as well as restore the settings.
    log.reset();
    EXPECT_FALSE(log.isStarted());
    EXPECT_EQ(log.getLogLevel(), 0);

    // Not flushed: the line stays in the stream's buffer until the log closes.
    ASSERT_EQ(log.startUp(), 0);
    log.writeLog("buffered");
    // Had reset() left flushing on, the line would already be in the file here.
    EXPECT_TRUE(vltest::readLines(logPath()).empty());
    log.shutDown();
    EXPECT_EQ(vltest::readLogMessages(logPath()), std::vector<std::string>{"buffered"});
}

TEST_F(LogManagerTest, ShutDownWhenNotStartedWarnsAtLevelOne)
{
    // The warning has level 1, so the default level 0 would hide it. With no file open, it goes to
    // standard error.
    log.setLogLevel(1);
    CaptureStderr();
    log.shutDown();
    EXPECT_NE(GetCapturedStderr().find("Manager::shutDown(): Warning! LogManager not started."),
              std::string::npos);
}

} // namespace
